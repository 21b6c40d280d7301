// The selection dialogs: Select Block, Fill Selection and Insert Bytes. The dialogs check what was typed; the portable
// side (hexedit/select_block.*, hexedit/byte_pattern.*) reads it and edits.
#include <optional>
#include <string>

#include "hexedit/ansi_text.h"
#include "hexedit/byte_pattern.h"
#include "hexedit/goto_offset.h"
#include "hexedit/select_block.h"
#include "hexedit/win32/command_dialogs.h"
#include "hexedit/win32/form_dialog.h"
#include "hexedit/window_texts.h"
#include "platform/win32/message_dialog.h"

namespace {

// What was typed last, offered again.
TFormInput LastFill{{"00"}, false};
// Starts with a count line and a pattern line; false selects the first choice, hex bytes.
TFormInput LastInsert{{"16", "00"}, false};

constexpr std::string_view PatternNote = "Hex bytes (\"00\", \"DE AD\") or text, repeated.";

// Text is written as the ANSI characters the character sets start from; a
// character the ANSI page lacks is refused, never replaced by a look-alike.
TSearchPattern PatternOf(const std::string& typed, bool asText, TTranslationType translation) {
  // Hex mode parses the typed text directly. Text mode first converts it to ANSI and, if that
  // fails, returns the conversion's error with no bytes.
  if (!asText) return ParseBytePattern(typed, TPatternKind::pkHexBytes, translation);
  const TAnsiText ansi = AnsiFromUtf8(typed);
  if (!ansi.Valid()) return TSearchPattern{{}, ansi.Error};
  return ParseBytePattern(ansi.Text, TPatternKind::pkText, translation);
}

// The second choice means the second line is the offset of the last byte; the first choice means
// it is a length.
TBlockSize BlockSizeOf(const TFormInput& input) {
  return input.SecondChosen ? TBlockSize::bsEnd : TBlockSize::bsLength;
}

// Only exactly one takes the singular: "1 byte", but "0 bytes" and "2 bytes".
std::string BytesText(int count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

void Explain(const std::string& why) { ShowMessageDialog(std::string(ProgramTitle), why, IDI_EXCLAMATION); }

}  // namespace

// The validator runs ParseSelectBlock on each attempt, so the dialog closes only on input it
// accepts.
void TCommandDialogs::SelectBlock() {
  THexEditor& editor = FParts.Editor;
  const bool selected = editor.SelLength() > 0;
  // With no selection, the caret is offered as the start with a length of 1.
  const int start = selected ? editor.SelStart() : editor.CaretPosition();
  const TFormDialog form{.Title = "Select Block",
                         .Labels = {"&Start:", "Length &or end:"},
                         .FirstChoice = "&Length",
                         .SecondChoice = "&End (last byte)",
                         .ChoiceAfter = 1,
                         .Note = "Hex after 0x or $, or decimal.",
                         .OkCaption = "Select"};
  // Both fields are shown in hex through HexNumber, whatever form the user typed last time.
  const TFormInput initial{
      {HexNumber(static_cast<unsigned>(start)), HexNumber(static_cast<unsigned>(selected ? editor.SelLength() : 1))},
      false};
  const auto typed = AskForm(FParts.Owner, form, initial, [&](const TFormInput& input) {
    return ParseSelectBlock(input.Lines[0], input.Lines[1], BlockSizeOf(input), editor.DataSize()).Error;
  });
  // Cancel leaves the selection as it was.
  if (!typed) return;
  // The parse runs again because the validator returned only the error; the input was accepted
  // against the same data size, so the range fits.
  const TBlockRange block = ParseSelectBlock(typed->Lines[0], typed->Lines[1], BlockSizeOf(*typed), editor.DataSize());
  editor.SelectRange(block.Start, block.End());
  FParts.Ui.ShowStatus("Selected " + BytesText(block.Count) + " from " + OffsetText(block.Start) + ".");
}

void TCommandDialogs::FillSelection() {
  THexEditor& editor = FParts.Editor;
  // A refusal from FillRefusal is explained and no dialog opens.
  if (const std::string refusal = FillRefusal(editor); !refusal.empty()) return Explain(refusal);
  const TFormDialog form{.Title = "Fill Selection",
                         .Labels = {"&Pattern:"},
                         .FirstChoice = "&Hex bytes",
                         .SecondChoice = "&Text",
                         .ChoiceAfter = 0,
                         .Note = std::string(PatternNote),
                         .OkCaption = "Fill"};
  const auto typed = AskForm(FParts.Owner, form, LastFill, [&](const TFormInput& input) {
    return PatternOf(input.Lines[0], input.SecondChosen, editor.Translation()).Error;
  });
  if (!typed) return;
  // The input is remembered only on OK, so a cancelled dialog keeps offering the previous input.
  LastFill = *typed;
  // The count is taken before the fill, for the status text.
  const int count = editor.SelLength();
  // This is the same conversion the validator already accepted, now kept for its bytes.
  const TSearchPattern pattern = PatternOf(typed->Lines[0], typed->SecondChosen, editor.Translation());
  // FillSelection may still refuse; in that case the reason is shown and no status text appears.
  if (const std::string refusal = ::FillSelection(editor, pattern.Bytes); !refusal.empty()) return Explain(refusal);
  FParts.Ui.ShowStatus("Filled " + BytesText(count) + ".");
}

void TCommandDialogs::InsertBytes() {
  THexEditor& editor = FParts.Editor;
  if (const std::string refusal = InsertRefusal(editor); !refusal.empty()) return Explain(refusal);
  const TFormDialog form{.Title = "Insert Bytes",
                         .Labels = {"&Count:", "&Pattern:"},
                         .FirstChoice = "&Hex bytes",
                         .SecondChoice = "&Text",
                         .ChoiceAfter = 1,
                         .Note = std::string(PatternNote),
                         .OkCaption = "Insert"};
  const auto typed = AskForm(FParts.Owner, form, LastInsert, [&](const TFormInput& input) {
    // The count is checked before the pattern, so when both are wrong the count's message is the
    // one shown.
    if (std::string error = ParseInsertCount(input.Lines[0]).Error; !error.empty()) return error;
    return PatternOf(input.Lines[1], input.SecondChosen, editor.Translation()).Error;
  });
  if (!typed) return;
  // As with Fill, the input is remembered only after OK.
  LastInsert = *typed;
  const int count = ParseInsertCount(typed->Lines[0]).Value;
  // The caret is read before inserting, so the status reports where the bytes went.
  const int at = editor.CaretPosition();
  const TSearchPattern pattern = PatternOf(typed->Lines[1], typed->SecondChosen, editor.Translation());
  // A refusal from InsertPattern is shown instead of the status text.
  if (const std::string refusal = InsertPattern(editor, count, pattern.Bytes); !refusal.empty())
    return Explain(refusal);
  FParts.Ui.ShowStatus("Inserted " + BytesText(count) + " at " + OffsetText(at) + ".");
}
