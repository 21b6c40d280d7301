// Long work of the main window on its own thread: searches and checksums.
#include <chrono>

#include "hexedit/win32/main_window.h"
#include "platform/scope_exit.h"
#include "platform/win32/application.h"

using namespace std::chrono_literals;

namespace {

// Short work shows no progress at all.
constexpr auto ProgressDelay = 500ms;

}  // namespace

void TMainWindow::RunBusy(const std::string& activity, const std::function<void(const TKeepGoing&)>& work) {
  FSearching = true;
  Application.SetScreenCursor(crHourGlass);
  const TScopeExit ended{[this] {
    FSearching = false;
    Application.SetScreenCursor(crDefault);
  }};
  FCancelSearch = false;
  const auto started = std::chrono::steady_clock::now();
  work([&](double done) {
    if (std::chrono::steady_clock::now() - started > ProgressDelay)
      ShowStatus(activity + "... " + std::to_string(static_cast<int>(done * 100)) + "% (Esc stops)");
    if (Application.ProcessMessagesWhileBusy()) FCancelSearch = true;
    return !FCancelSearch;
  });
}
