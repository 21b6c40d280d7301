// Select Block, Fill Selection and Insert Bytes as the user meets them: the
// question each asks and what it offers, the answers it refuses and why,
// what it does to the document in each editing mode and what it says.
#include "hexedit/selection_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_fixture.h"
#include "editing_modes.h"
#include "recording_program_ui.h"

namespace {

// Pairs the editor with a recording UI. Queued answers are handed to the forms in order, and every
// form shown is kept along with what it offered, each refusal and each status line.
class SelectionCommands : public EditingWindow {
 protected:
  void UseMode(bool insertMode) {
    // The document holds bytes 0 to 39, the same as Counting() builds, so the content can be
    // checked against Counting() later.
    Load(40);
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(insertMode);
    ASSERT_EQ(hex.InsertModeActive(), insertMode);
  }
  static Bytes8 Counting() {
    Bytes8 bytes(40);
    for (int i = 0; i < 40; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return bytes;
  }
  void Answer(std::vector<std::string> lines, bool secondChosen = false) {
    // Each queued answer is used by one form. secondChosen picks the second choice, which makes
    // the number a last byte in Select Block and makes the pattern text in Fill.
    ui.FormAnswers.push_back({std::move(lines), secondChosen});
  }
  // This gives the offer made by the most recent form, or an empty input when no form was shown.
  TFormInput Offered() const { return ui.Forms.empty() ? TFormInput{} : ui.Forms.back().Offered; }

  TRecordingProgramUi ui;
  // ui is declared before commands so that it already exists when commands is built from hex and
  // ui.
  TSelectionCommands commands{hex, ui};
};

TEST_F(SelectionCommands, SelectBlockOffersWhereTheUserIsAndSelectsExactlyTheBlockInBothModes) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(ModeName(insertMode));
    UseMode(insertMode);
    hex.SetSelStart(5);
    Answer({"0x10", "8"});
    commands.SelectBlock();
    ASSERT_EQ(ui.Forms.size(), 1u);
    EXPECT_EQ(ui.Forms.back().Question.Title, "Select Block");
    // With only the caret at 5, the form offers that one byte as start 0x5 and length 0x1. The
    // answer of 0x10 and 8 then selects bytes 16 to 23 inclusive.
    EXPECT_EQ(Offered(), (TFormInput{{"0x5", "0x1"}, false})) << "the caret's byte";
    EXPECT_EQ(hex.SelStart(), 16);
    EXPECT_EQ(hex.SelEnd(), 23);
    EXPECT_EQ(hex.SelLength(), 8);
    EXPECT_EQ(ui.Status, "Selected 8 bytes from 0x10 (16).");

    // With bytes selected it offers them; the second number may be the last byte.
    Answer({"2", "$5"}, true);
    commands.SelectBlock();
    // The previous selection is offered as a length, even though the last answer chose an end.
    // With start 2 and last byte 5 the new block is 4 bytes.
    EXPECT_EQ(Offered(), (TFormInput{{"0x10", "0x8"}, false}));
    EXPECT_EQ(hex.SelStart(), 2);
    EXPECT_EQ(hex.SelLength(), 4);
    EXPECT_EQ(ui.Status, "Selected 4 bytes from 0x2 (2).");
    EXPECT_FALSE(hex.Modified());
    EXPECT_TRUE(ui.Told.empty());
    // Clearing the recorder lets the next mode's check that exactly one form was shown hold again.
    ui = {};
  }
}

TEST_F(SelectionCommands, SelectBlockRefusesABlockOutsideTheDocumentUntilOneFitsOrTheUserCancels) {
  hex.SetSelStart(5);
  Answer({"0x30", "1"});
  // The start 0x30 (48) is past the last byte 39, and 41 bytes from 0 run past a 40-byte document.
  // The form is asked again after each refusal, and the third answer selects byte 39.
  Answer({"0", "41"});
  Answer({"39", "1"});
  commands.SelectBlock();
  ASSERT_EQ(ui.FormRefusals.size(), 2u);
  EXPECT_EQ(ui.FormRefusals[0], "The start 0x30 lies beyond the end of the document. The last byte is at 0x27 (39).");
  EXPECT_NE(ui.FormRefusals[1].find("runs past the end of the document"), std::string::npos) << ui.FormRefusals[1];
  EXPECT_EQ(hex.SelStart(), 39);
  EXPECT_EQ(hex.SelLength(), 1);

  // Cancelled: nothing moves and nothing is said.
  const TState before = State();
  ui.Status.clear();
  // Only a bad start is queued. Once it is refused no answer is left, and the form is cancelled,
  // as happens at the second InsertBytes below.
  Answer({"x", "1"});
  commands.SelectBlock();
  EXPECT_EQ(State(), before);
  EXPECT_EQ(ui.Status, "");
  EXPECT_TRUE(ui.Told.empty());
}

TEST_F(SelectionCommands, FillWritesThePatternOverTheSelectionInBothModesAsOneUndoStep) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(ModeName(insertMode));
    // Each mode from a fresh start: nothing typed before.
    TSelectionCommands selection{hex, ui};
    UseMode(insertMode);
    hex.SelectRange(10, 17);
    Answer({"AB cd"});
    selection.Fill();
    EXPECT_EQ(Offered(), (TFormInput{{"00"}, false})) << "the first time";
    Bytes8 expected = Counting();
    // The hex pattern AB CD repeats from the selection's start at 10, so even offsets get AB and
    // odd ones get CD.
    for (int i = 10; i <= 17; ++i) expected[static_cast<std::size_t>(i)] = i % 2 == 0 ? 0xAB : 0xCD;
    EXPECT_EQ(Content(), expected);
    EXPECT_EQ(hex.SelStart(), 10) << "the filled bytes stay selected";
    EXPECT_EQ(hex.SelLength(), 8);
    EXPECT_EQ(ui.Status, "Filled 8 bytes.");
    EXPECT_EQ(hex.UndoCount(), 1);
    EXPECT_EQ(hex.UndoDescription(), "Fill");

    // Text goes through the character set; the last answer is offered again.
    Answer({"xyz"}, true);
    selection.Fill();
    EXPECT_EQ(Offered(), (TFormInput{{"AB cd"}, false}));
    // The text "xyz" repeats and is cut at the selection's end, leaving "xyzxyzxy" over 8 bytes.
    // The size stays 40 in both modes.
    EXPECT_EQ(hex.GetBytes(10, 8), (Bytes8{'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y'}));
    EXPECT_EQ(hex.DataSize(), 40);
    ASSERT_TRUE(hex.Undo());
    // Each Fill is its own undo step, so two Undos bring back the counting bytes.
    ASSERT_TRUE(hex.Undo());
    EXPECT_EQ(Content(), Counting());
    EXPECT_TRUE(ui.Told.empty());
    ui = {};
  }
}

TEST_F(SelectionCommands, FillWithoutSelectedBytesIsRefusedBeforeAnythingIsAsked) {
  // Only the caret is placed, so no bytes are selected.
  hex.SetSelStart(7);
  const TState before = State();
  commands.Fill();
  EXPECT_TRUE(ui.Forms.empty());
  ASSERT_EQ(ui.Told.size(), 1u);
  EXPECT_EQ(ui.Told[0].Kind, TNotice::Refusal);
  EXPECT_EQ(ui.Told[0].Text, "Select the bytes to fill first.");
  EXPECT_EQ(State(), before);
}

TEST_F(SelectionCommands, FillRefusesAPatternItCannotWriteAndChangesNothingWhenCancelled) {
  hex.SetTranslation(ttASCII);
  hex.SelectRange(3, 6);
  const TState before = State();
  Answer({"0g"});
  Answer({" "});
  Answer({"\xC3\xA9"}, true);  // é: no byte in 7-bit ASCII
  // Each of the three answers is refused in turn, and with the queue then empty the form is
  // cancelled, which leaves the state and the status untouched.
  commands.Fill();
  ASSERT_EQ(ui.FormRefusals.size(), 3u);
  EXPECT_NE(ui.FormRefusals[0].find("\"0g\" is not a hex byte"), std::string::npos) << ui.FormRefusals[0];
  EXPECT_EQ(ui.FormRefusals[1], "Type the bytes to write.");
  // Position 1 is the first character of the typed text.
  EXPECT_EQ(ui.FormRefusals[2], "The character \"\xC3\xA9\" at position 1 has no byte in 7-bit ASCII.");
  EXPECT_EQ(State(), before);
  EXPECT_EQ(ui.Status, "");
}

TEST_F(SelectionCommands, InsertBytesPutsThePatternBeforeTheCaretInBothModesAsOneUndoStep) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(ModeName(insertMode));
    // Each mode from a fresh start: nothing typed before.
    TSelectionCommands selection{hex, ui};
    UseMode(insertMode);
    hex.SetSelStart(12);
    Answer({"0", "01 02"});  // refused: at least one byte
    Answer({"5", "01 02"});
    selection.InsertBytes();
    // The first offer is a decimal count of 16 and the pattern 00.
    EXPECT_EQ(Offered(), (TFormInput{{"16", "00"}, false})) << "the first time";
    EXPECT_EQ(ui.FormRefusals, std::vector<std::string>{"Insert at least one byte."});
    // The pattern 01 02 repeats to make five bytes, which go in at the caret 12 even in overwrite
    // mode. The rest of the document is kept after them.
    EXPECT_EQ(Content(), Spliced(Counting(), 12, 0, {1, 2, 1, 2, 1}));
    EXPECT_EQ(hex.SelStart(), 12) << "the new bytes are selected";
    // SelEnd is inclusive, so 12..16 covers the five new bytes.
    EXPECT_EQ(hex.SelEnd(), 16);
    EXPECT_EQ(ui.Status, "Inserted 5 bytes at 0xC (12).");
    EXPECT_EQ(hex.UndoCount(), 1);
    EXPECT_EQ(hex.UndoDescription(), "Insert Bytes");

    // Cancelled the next time: the last answer was offered and nothing changed.
    const TState before = State();
    // No answer is queued, so the form is cancelled after offering the last answer.
    selection.InsertBytes();
    EXPECT_EQ(Offered(), (TFormInput{{"5", "01 02"}, false}));
    EXPECT_EQ(State(), before);
    ASSERT_TRUE(hex.Undo());
    EXPECT_EQ(Content(), Counting());
    EXPECT_TRUE(ui.Told.empty());
    ui = {};
  }
}

TEST_F(SelectionCommands, InsertBytesIsRefusedBeforeAnythingIsAskedWhereTheSizeIsFixed) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(ModeName(insertMode));
    UseMode(insertMode);
    hex.SetNoSizeChange(true);
    hex.SetSelStart(4);
    const TState before = State();
    // With the size fixed, the refusal comes before any form is shown, in both modes, and it
    // reaches the user as a notice of kind Refusal.
    commands.InsertBytes();
    EXPECT_TRUE(ui.Forms.empty());
    ASSERT_EQ(ui.Told.size(), 1u);
    EXPECT_EQ(ui.Told[0].Kind, TNotice::Refusal);
    EXPECT_EQ(ui.Told[0].Text, "The size of this document is fixed: bytes cannot be inserted.");
    EXPECT_EQ(State(), before);
    hex.SetNoSizeChange(false);
    ui = {};
  }
}

}  // namespace
