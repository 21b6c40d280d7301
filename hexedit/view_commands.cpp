/*
 * Three view commands. Go To and the bytes per line each ask through FUi.AskForm with a checker
 * that runs the same parser the action runs again afterwards, so only an input that parses without
 * error reaches the control. Checksums runs as cancellable busy work.
 */
#include "hexedit/view_commands.h"

#include <exception>
#include <string>

#include "hexedit/checksums.h"
#include "hexedit/goto_offset.h"
#include "hexeditor/hexeditor.h"

void TViewCommands::GoTo() {
  // Captured once, so the checker and the final parse resolve +N and -N against the same base.
  const int caret = FEditor.CaretPosition();
  const TFormQuestion question{
      .Title = "Go To", .Labels = {"&Offset:"}, .Note = "0x1F, $1F, 31, +N, -N or end-N.", .OkCaption = "Go"};
  const auto offsetOf = [&](const TFormInput& input) {
    return ParseGoToOffset(input.Lines.at(0), FEditor.DataSize(), caret);
  };
  const auto typed = FUi.AskForm(question, {{HexNumber(static_cast<unsigned>(caret))}, false},
                                 [&](const TFormInput& input) { return offsetOf(input).Error; });
  // The accepted text is parsed again, and its offset is where the caret goes.
  if (typed) FEditor.SetSelStart(offsetOf(*typed).Value);
}

void TViewCommands::AskBytesPerLine() {
  const TFormQuestion question{.Title = "Bytes per Line", .Labels = {"&Bytes per line:"}, .Note = "1 to 256."};
  const auto typed = FUi.AskForm(question, {{std::to_string(FEditor.BytesPerLine())}, false},
                                 [](const TFormInput& input) { return ParseBytesPerLine(input.Lines.at(0)).Error; });
  if (typed) FEditor.SetBytesPerLine(ParseBytesPerLine(typed->Lines.at(0)).Value);
}

void TViewCommands::ShowChecksums() {
  TChecksumOutcome outcome;
  try {
    // RunBusy hands the work a keepGoing check so it can stop; an exception is reported as a
    // failure.
    FUi.RunBusy("Computing checksums", [&](const TKeepGoing& keepGoing) {
      outcome = ComputeChecksums(FEditor, ChecksumRangeOf(FEditor), DefaultChecksumPiece, keepGoing);
    });
  } catch (const std::exception& error) {
    return FUi.Tell(TNotice::Failure, std::string("Cannot compute the checksums: ") + error.what());
  }
  // A stopped run only leaves a note on the status bar; no dialog opens.
  if (outcome.Status == TChecksumStatus::Cancelled) return FUi.ShowStatus("Checksums stopped.");
  FUi.ShowChecksums(outcome);
}
