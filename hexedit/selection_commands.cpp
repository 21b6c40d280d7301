/*
 * Three commands that share one path. Each first refuses when the control cannot take the edit
 * (Fill and InsertBytes only), then asks through FUi.AskForm with a checker that returns an error
 * text, where empty means acceptable. It then parses the accepted input again with the same
 * function and acts on FEditor, reporting on the status bar. Because the checker and the action
 * share one parser per field (BlockOf, PatternOf, ParseInsertCount), what the form accepted is
 * what gets applied.
 */
#include "hexedit/selection_commands.h"

#include <string>

#include "hexedit/ansi_text.h"
#include "hexedit/byte_pattern.h"
#include "hexedit/goto_offset.h"
#include "hexedit/select_block.h"
#include "hexeditor/hexeditor.h"

namespace {

constexpr char PatternNote[] = "Hex bytes (\"00\", \"DE AD\") or text, repeated.";

// Text is written as the ANSI characters the character sets start from; a
// character the ANSI page lacks is refused, never replaced by a look-alike.
TSearchPattern PatternOf(const std::string& typed, bool asText, TTranslationType translation) {
  if (!asText) return ParseBytePattern(typed, TPatternKind::pkHexBytes, translation);
  const TAnsiText ansi = AnsiFromUtf8(typed);
  // A failed conversion gives a pattern with no bytes and the conversion's error, which the form's
  // checker then shows.
  if (!ansi.Valid()) return TSearchPattern{{}, ansi.Error};
  return ParseBytePattern(ansi.Text, TPatternKind::pkText, translation);
}

TBlockSize BlockSizeOf(const TFormInput& input) {
  // SecondChosen is the second choice, "End (last byte)"; otherwise the second line is read as a
  // length.
  return input.SecondChosen ? TBlockSize::bsEnd : TBlockSize::bsLength;
}

TBlockRange BlockOf(const TFormInput& input, int dataSize) {
  return ParseSelectBlock(input.Lines.at(0), input.Lines.at(1), BlockSizeOf(input), dataSize);
}

// For example, 1 gives "1 byte", while 0 or 16 give "0 bytes" or "16 bytes".
std::string BytesText(int count) { return std::to_string(count) + (count == 1 ? " byte" : " bytes"); }

}  // namespace

void TSelectionCommands::SelectBlock() {
  // With a selection, its start and length are offered; without one, the caret's offset and a
  // length of 1, which is the caret's byte.
  const bool selected = FEditor.SelLength() > 0;
  const int start = selected ? FEditor.SelStart() : FEditor.CaretPosition();
  const TFormQuestion question{.Title = "Select Block",
                               .Labels = {"&Start:", "Length &or end:"},
                               .FirstChoice = "&Length",
                               .SecondChoice = "&End (last byte)",
                               .ChoiceAfter = 1,
                               .Note = "Hex after 0x or $, or decimal.",
                               .OkCaption = "Select"};
  // Both numbers are offered in hex, and false picks the Length choice to match the length in the
  // second line.
  const TFormInput initial{
      {HexNumber(static_cast<unsigned>(start)), HexNumber(static_cast<unsigned>(selected ? FEditor.SelLength() : 1))},
      false};
  const auto typed = FUi.AskForm(question, initial,
                                 [this](const TFormInput& input) { return BlockOf(input, FEditor.DataSize()).Error; });
  if (!typed) return;
  // Parsed again with the document's size at this moment, and Valid is tested before anything is
  // selected.
  const TBlockRange block = BlockOf(*typed, FEditor.DataSize());
  if (!block.Valid) return FUi.Tell(TNotice::Refusal, block.Error);
  // SelectRange takes the last byte included: for example, Start 0x10 and Count 4 give End 0x13.
  FEditor.SelectRange(block.Start, block.End());
  FUi.ShowStatus("Selected " + BytesText(block.Count) + " from " + OffsetText(block.Start) + ".");
}

void TSelectionCommands::Fill() {
  // Checked before asking, so the user is never asked for a pattern that cannot be applied.
  if (const std::string refusal = FillRefusal(FEditor); !refusal.empty()) return FUi.Tell(TNotice::Refusal, refusal);
  const TFormQuestion question{.Title = "Fill Selection",
                               .Labels = {"&Pattern:"},
                               .FirstChoice = "&Hex bytes",
                               .SecondChoice = "&Text",
                               .ChoiceAfter = 0,
                               .Note = PatternNote,
                               .OkCaption = "Fill"};
  const auto typed = FUi.AskForm(question, FLastFill, [this](const TFormInput& input) {
    return PatternOf(input.Lines.at(0), input.SecondChosen, FEditor.Translation()).Error;
  });
  if (!typed) return;
  // Stored before the fill runs, so a refused fill still offers the same input next time.
  FLastFill = *typed;
  // The selection's length is read before the fill so the message can report it.
  const int count = FEditor.SelLength();
  const TSearchPattern pattern = PatternOf(typed->Lines.at(0), typed->SecondChosen, FEditor.Translation());
  if (const std::string refusal = FillSelection(FEditor, pattern.Bytes); !refusal.empty())
    return FUi.Tell(TNotice::Refusal, refusal);
  FUi.ShowStatus("Filled " + BytesText(count) + ".");
}

void TSelectionCommands::InsertBytes() {
  if (const std::string refusal = InsertRefusal(FEditor); !refusal.empty()) return FUi.Tell(TNotice::Refusal, refusal);
  const TFormQuestion question{.Title = "Insert Bytes",
                               .Labels = {"&Count:", "&Pattern:"},
                               .FirstChoice = "&Hex bytes",
                               .SecondChoice = "&Text",
                               .ChoiceAfter = 1,
                               .Note = PatternNote,
                               .OkCaption = "Insert"};
  const auto typed = FUi.AskForm(question, FLastInsert, [this](const TFormInput& input) {
    // The count is checked first; the pattern's error shows only once the count parses.
    if (std::string error = ParseInsertCount(input.Lines.at(0)).Error; !error.empty()) return error;
    return PatternOf(input.Lines.at(1), input.SecondChosen, FEditor.Translation()).Error;
  });
  if (!typed) return;
  // Stored before inserting, so a refused insertion still offers the same input again.
  FLastInsert = *typed;
  const int count = ParseInsertCount(typed->Lines.at(0)).Value;
  // Read before InsertPattern runs, so the message names the offset where the insertion began.
  const int at = FEditor.CaretPosition();
  const TSearchPattern pattern = PatternOf(typed->Lines.at(1), typed->SecondChosen, FEditor.Translation());
  if (const std::string refusal = InsertPattern(FEditor, count, pattern.Bytes); !refusal.empty())
    return FUi.Tell(TNotice::Refusal, refusal);
  FUi.ShowStatus("Inserted " + BytesText(count) + " at " + OffsetText(at) + ".");
}
