// The Checksums command of the main window: the work runs on this thread in
// pieces, with progress on the status bar and Esc to stop, like a search.
#include <chrono>

#include "hexedit/checksums.h"
#include "hexedit/win32/checksum_dialog.h"
#include "hexedit/win32/main_window.h"
#include "hexedit/window_texts.h"
#include "platform/scope_exit.h"
#include "platform/types.h"
#include "platform/win32/application.h"
#include "platform/win32/message_dialog.h"

using namespace std::chrono_literals;

namespace {

// Short work shows no progress at all.
constexpr auto ChecksumProgressDelay = 500ms;

}  // namespace

void TMainWindow::ShowChecksums() {
  THexEditor& editor = *FEditor;
  TChecksumOutcome outcome;
  try {
    FSearching = true;
    Application.SetScreenCursor(crHourGlass);
    const TScopeExit ended{[this] {
      FSearching = false;
      Application.SetScreenCursor(crDefault);
    }};
    FCancelSearch = false;
    const auto started = std::chrono::steady_clock::now();
    outcome = ComputeChecksums(editor, ChecksumRangeOf(editor), DefaultChecksumPiece, [&](double done) {
      if (std::chrono::steady_clock::now() - started > ChecksumProgressDelay)
        ShowStatus("Computing checksums... " + std::to_string(static_cast<int>(done * 100)) + "% (Esc stops)");
      if (Application.ProcessMessagesWhileBusy()) FCancelSearch = true;
      return !FCancelSearch;
    });
  } catch (const std::exception& error) {
    ShowStatus({});
    ShowMessageDialog(std::string(ProgramTitle), std::string("Cannot compute the checksums: ") + error.what(),
                      IDI_EXCLAMATION);
    return;
  }
  if (outcome.Status == TChecksumStatus::Cancelled) {
    ShowStatus("Checksums stopped.");
    return;
  }
  ShowStatus({});
  ShowChecksumDialog(FHandle, outcome);
}
