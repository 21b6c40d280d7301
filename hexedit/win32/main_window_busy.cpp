// Long work of the main window on its own thread: searches and checksums.
#include <chrono>

#include "hexedit/win32/main_window.h"
#include "platform/scope_exit.h"
#include "platform/win32/application.h"

using namespace std::chrono_literals;

namespace {

// Short work shows no progress at all.
constexpr auto ProgressDelay = 500ms;
// Redrawing the status bar costs more than a step of work: a few times a second at most.
constexpr auto ProgressInterval = 250ms;

}  // namespace

void TMainWindow::RunBusy(const std::string& activity, const std::function<void(const TKeepGoing&)>& work) {
  FSearching = true;
  Application.SetScreenCursor(crHourGlass);
  const auto started = std::chrono::steady_clock::now();
  auto shown = started;
  bool progressShown = false;
  // The progress text goes with the work, however it ends; the command then shows its own.
  const TScopeExit ended{[this, &progressShown] {
    FSearching = false;
    Application.SetScreenCursor(crDefault);
    if (progressShown) ShowStatus({});
  }};
  FCancelSearch = false;
  work([&](double done) {
    const auto now = std::chrono::steady_clock::now();
    if (now - started > ProgressDelay && now - shown > ProgressInterval) {
      shown = now;
      progressShown = true;
      ShowStatus(activity + "... " + std::to_string(static_cast<int>(done * 100)) + "% (Esc stops)");
    }
    if (Application.ProcessMessagesWhileBusy()) FCancelSearch = true;
    return !FCancelSearch;
  });
}
