#include "hexedit/win32/command_dialogs.h"

#include "hexedit/checksums.h"
#include "hexedit/goto_offset.h"
#include "hexedit/win32/checksum_dialog.h"
#include "hexedit/win32/dialogs.h"

void TCommandDialogs::Find() {
  const auto options = AskFind(FParts.Owner, FParts.Find.LastFind().value_or(TFindOptions{}), FindOptionsError);
  if (options) FParts.Find.Search(*options, TSearchDirection::Forward);
}

void TCommandDialogs::FindAll() {
  const auto options =
      AskFind(FParts.Owner, FParts.Find.LastFind().value_or(TFindOptions{}), FindOptionsError, L"Find All");
  if (options) FParts.Find.FindAll(*options);
}

void TCommandDialogs::FindNext() {
  if (!FParts.Find.FindNext()) Find();
}

void TCommandDialogs::FindPrevious() {
  if (!FParts.Find.FindPrevious()) Find();
}

void TCommandDialogs::Replace() {
  FParts.Find.Remember(AskReplace(FParts.Owner, FParts.Find.ReplaceDefaults(), ReplaceOptionsError,
                                  [this](const TReplaceOptions& options, TReplaceAction action) {
                                    FParts.Find.Act(options, action);
                                    FActions.Refresh();
                                  }));
}

void TCommandDialogs::GoTo() {
  THexEditor& editor = FParts.Editor;
  const int caret = editor.CaretPosition();
  const auto typed = AskLine(
      FParts.Owner, "Go To", "&Offset (0x1F, $1F, 31, +N, -N or end-N):", HexNumber(static_cast<unsigned>(caret)),
      [&](const std::string& text) { return ParseGoToOffset(text, editor.DataSize(), caret).Error; });
  if (!typed) return;
  editor.SetSelStart(ParseGoToOffset(*typed, editor.DataSize(), caret).Value);
}

void TCommandDialogs::AskBytesPerLine() {
  const auto typed = AskLine(FParts.Owner, "Bytes per Line",
                             "&Bytes per line (1 to 256):", std::to_string(FParts.Editor.BytesPerLine()),
                             [](const std::string& text) { return ParseBytesPerLine(text).Error; });
  if (typed) FParts.Editor.SetBytesPerLine(ParseBytesPerLine(*typed).Value);
}

void TCommandDialogs::ShowChecksums() {
  THexEditor& editor = FParts.Editor;
  TChecksumOutcome outcome;
  try {
    FParts.Ui.RunBusy("Computing checksums", [&](const TKeepGoing& keepGoing) {
      outcome = ComputeChecksums(editor, ChecksumRangeOf(editor), DefaultChecksumPiece, keepGoing);
    });
  } catch (const std::exception& error) {
    FParts.Ui.ShowStatus({});
    return FParts.Ui.Tell(TNotice::Refusal, std::string("Cannot compute the checksums: ") + error.what());
  }
  if (outcome.Status == TChecksumStatus::Cancelled) {
    FParts.Ui.ShowStatus("Checksums stopped.");
    return;
  }
  FParts.Ui.ShowStatus({});
  ShowChecksumDialog(FParts.Owner, outcome);
}
