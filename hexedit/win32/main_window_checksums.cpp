// The Checksums command of the main window.
#include "hexedit/checksums.h"
#include "hexedit/win32/checksum_dialog.h"
#include "hexedit/win32/main_window.h"
#include "hexedit/window_texts.h"
#include "platform/win32/message_dialog.h"

// Computes checksums as busy work over the range ChecksumRangeOf picks. An exception clears the
// progress text and is reported; a stop leaves a status note; only a finished run opens the result
// dialog.
void TMainWindow::ShowChecksums() {
  THexEditor& editor = *FEditor;
  TChecksumOutcome outcome;
  try {
    FUi->RunBusy("Computing checksums", [&](const TKeepGoing& keepGoing) {
      outcome = ComputeChecksums(editor, ChecksumRangeOf(editor), DefaultChecksumPiece, keepGoing);
    });
  } catch (const std::exception& error) {
    FUi->ShowStatus({});
    ShowMessageDialog(std::string(ProgramTitle), std::string("Cannot compute the checksums: ") + error.what(),
                      IDI_EXCLAMATION);
    return;
  }
  if (outcome.Status == TChecksumStatus::Cancelled) {
    FUi->ShowStatus("Checksums stopped.");
    return;
  }
  FUi->ShowStatus({});
  ShowChecksumDialog(FHandle, outcome);
}
