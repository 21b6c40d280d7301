/*
 * Tests the texts the main window derives from the editor. These are the caption, built from a
 * file name with its modified and read-only flags; the status bar texts and Undo menu text, built
 * from a TEditorState; and that state as read from the control. A table of the program's commands
 * then checks that UndoDescriptionOf names each edit in the user's words, through undo and redo,
 * in insert and overwrite mode alike.
 */
#include "hexedit/window_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hexedit/byte_pattern.h"
#include "hexedit/clipboard_commands.h"
#include "hexedit/editing_commands.h"
#include "hexedit/find_commands.h"
#include "hexedit/replace.h"
#include "hexeditor_fixture.h"
#include "recording_program_ui.h"

namespace {

struct TCaptionCase {
  const char* FileName;
  bool Modified;
  bool ReadOnly;
  const char* Caption;
};

// The name is whatever follows the last slash or backslash, and the star for changes comes before
// the read-only mark.
constexpr TCaptionCase CaptionCases[] = {
    {"C:\\data\\file.bin", false, false, "file.bin - Hex Editor"},
    {"C:\\data\\file.bin", true, false, "file.bin* - Hex Editor"},
    {"/home/me/rom.gb", false, true, "rom.gb [read-only] - Hex Editor"},
    {"C:\\a/b\\c.exe", true, true, "c.exe* [read-only] - Hex Editor"},
    {"Untitled", false, false, "Untitled - Hex Editor"},
};

TEST(WindowTexts, CaptionShowsTheFileNameItsChangesAndWhetherItIsReadOnly) {
  for (const TCaptionCase& c : CaptionCases)
    EXPECT_EQ(WindowCaption(c.FileName, c.Modified, c.ReadOnly), c.Caption) << c.FileName;
}

struct TStatusCase {
  TEditorState State;
  TStatusTexts Texts;
};

// Both ends of a selection print in hex and decimal, and the count includes both ends, so 0x10 to
// 0x1F is 16 bytes; a one-byte selection says byte, not bytes.
const TStatusCase StatusCases[] = {
    {{31, -1, -1, 0, false, false, false, "No Undo"},
     {"Offset: 0x1F (31)", "No selection", "Overwrite", "", "No Undo"}},
    {{16, 16, 31, 16, true, true, true, "Byte changed"},
     {"Offset: 0x10 (16)", "Selected: 0x10 (16) - 0x1F (31), 16 bytes", "Insert", "Modified", "Undo: Byte changed"}},
    {{5, 5, 5, 1, false, false, false, "No Undo"},
     {"Offset: 0x5 (5)", "Selected: 0x5 (5) - 0x5 (5), 1 byte", "Overwrite", "", "No Undo"}},
    // In insert mode a drag back onto its anchor selects nothing.
    {{7, 7, 6, 0, true, false, false, "No Undo"}, {"Offset: 0x7 (7)", "No selection", "Insert", "", "No Undo"}},
};

TEST(WindowTexts, StatusBarShowsCaretSelectionModeModifiedAndUndo) {
  for (const TStatusCase& c : StatusCases) {
    const TStatusTexts texts = StatusTexts(c.State);
    EXPECT_EQ(texts.Caret, c.Texts.Caret);
    EXPECT_EQ(texts.Selection, c.Texts.Selection);
    EXPECT_EQ(texts.Mode, c.Texts.Mode);
    EXPECT_EQ(texts.Modified, c.Texts.Modified);
    EXPECT_EQ(texts.Undo, c.Texts.Undo);
  }
  TEditorState sized;
  sized.Size = 0x1234;
  // Size prints hex then decimal: 0x1234 is 4660.
  EXPECT_EQ(StatusTexts(sized).Size, "Size: 0x1234 (4660)");
  // The ampersand marks the access key; with nothing to undo, the description is left off.
  EXPECT_EQ(UndoCommandText(true, "Byte changed"), "&Undo Byte changed");
  EXPECT_EQ(UndoCommandText(false, "No Undo"), "&Undo");
}

class WindowTextsOnControl : public HexEditorWindow {};

TEST_F(WindowTextsOnControl, StateIsReadFromTheControl) {
  Load(64);
  hex.SetSelStart(20);
  // SelEnd is inclusive, so 20 to 35 is 16 bytes.
  hex.SetSelEnd(35);
  const TEditorState state = ReadEditorState(hex);
  EXPECT_EQ(state.Caret, 20);
  EXPECT_EQ(state.SelStart, 20);
  EXPECT_EQ(state.SelEnd, 35);
  EXPECT_EQ(state.SelLength, 16);
  EXPECT_EQ(state.Size, 64);
  EXPECT_FALSE(state.Modified);
  EXPECT_FALSE(state.CanUndo);
  EXPECT_EQ(state.UndoDescription, "No Undo");
  EXPECT_EQ(state.InsertMode, hex.InsertModeActive());
  UseInsertMode();
  EXPECT_TRUE(ReadEditorState(hex).InsertMode);
}

// What Undo says after each of the program's commands, in the user's words.
struct TUndoNameCase {
  const char* Name;
  void (*Make)(THexEditor& hex, TFindCommands& find);
};

const std::vector<std::uint8_t> Star = {'*'};

// Built field by field: MinGW's GCC 12 takes a nested designated temporary
// for uninitialised.
TReplaceOptions TextReplace(const std::string& what, const std::string& with) {
  TReplaceOptions options;
  options.Find.Text = what;
  options.With = with;
  return options;
}

// Each entry makes one of the program's edits on the twelve-byte xxabyyabzzab, where ab sits at 2,
// 6 and 10.
const TUndoNameCase UndoNameCases[] = {
    {"Paste", [](THexEditor& hex, TFindCommands&) { PasteBytes(hex, Star.data(), 1); }},
    {"Fill",
     [](THexEditor& hex, TFindCommands&) {
       hex.SelectRange(2, 5);
       EXPECT_EQ(FillSelection(hex, Star), "");
     }},
    {"Insert Bytes", [](THexEditor& hex, TFindCommands&) { EXPECT_EQ(InsertPattern(hex, 3, Star), ""); }},
    {"Delete",
     [](THexEditor& hex, TFindCommands&) {
       hex.SelectRange(2, 3);
       hex.DeleteSelection();
     }},
    {"Replace",
     [](THexEditor&, TFindCommands& find) {
       // The first press finds the match, the second replaces it.
       find.Act(TextReplace("ab", "AB"), TReplaceAction::Replace);
       find.Act(TextReplace("ab", "AB"), TReplaceAction::Replace);
     }},
    {"Replace All",
     [](THexEditor&, TFindCommands& find) { find.Act(TextReplace("ab", "ABC"), TReplaceAction::ReplaceAll); }},
    // Written in parts, one step each: every part says it.
    {"Replace All",
     [](THexEditor& hex, TFindCommands&) {
       EXPECT_EQ(ReplaceMatches(hex, {2, 6, 10}, 2, {'Q'}, 4), 3);
     }},
};

TEST_F(WindowTextsOnControl, UndoNamesTheProgramsStepsInTheUsersWordsInBothModes) {
  for (const bool insertMode : {false, true}) {
    for (const TUndoNameCase& c : UndoNameCases) {
      SCOPED_TRACE(::testing::Message() << c.Name << (insertMode ? " in insert mode" : " in overwrite mode"));
      // A fresh document and a fresh recording UI for each case, so each edit starts from one
      // typing step.
      LoadDocument(hex, std::string_view("xxabyyabzzab"));
      hex.SetAllowInsertMode(true);
      hex.SetInsertMode(insertMode);
      TRecordingProgramUi ui;
      TFindCommands find{hex, ui};
      // Typed keys are the control's own steps: named by the program, not by the control's kind.
      host.TypeChar('4');
      ASSERT_EQ(hex.UndoCount(), 1);
      EXPECT_EQ(UndoDescriptionOf(hex), "Typing");
      // The control's own description and the program's name for the newest journal entry's kind
      // must agree.
      EXPECT_EQ(hex.UndoDescription(), UndoDescriptionOf(hex.Document().UndoJournal()->Newest().Header.Kind));

      c.Make(hex, find);
      // The command must add at least one step on top of the typing.
      ASSERT_GT(hex.UndoCount(), 1);
      const TEditorState state = ReadEditorState(hex);
      EXPECT_EQ(state.UndoDescription, c.Name);
      EXPECT_EQ(StatusTexts(state).Undo, std::string("Undo: ") + c.Name);
      EXPECT_EQ(UndoCommandText(CanUndoEdit(hex), UndoDescriptionOf(hex)), std::string("&Undo ") + c.Name);

      // Undo shows the step before; Redo brings the name back with the step.
      ASSERT_TRUE(hex.Undo());
      // If only the typing step remains after one undo, it is named Typing; a command written in
      // several steps leaves its earlier ones, still named for the command.
      EXPECT_EQ(UndoDescriptionOf(hex), hex.UndoCount() == 1 ? "Typing" : c.Name);
      ASSERT_TRUE(hex.Redo());
      EXPECT_EQ(UndoDescriptionOf(hex), c.Name);
      // The name ends with the command: the next key is typing again.
      hex.SetSelStart(0);
      host.TypeChar('5');
      EXPECT_EQ(UndoDescriptionOf(hex), "Typing");
      // Undo until it fails; with every step undone, the text is No Undo.
      while (hex.Undo()) {
      }
      EXPECT_EQ(UndoDescriptionOf(hex), "No Undo");
    }
  }
}

TEST_F(WindowTextsOnControl, DeletingByKeyIsDelete) {
  Load(16);
  UseInsertMode();
  hex.SetSelStart(4);
  // Backspace in insert mode removes a byte: the program names it Delete, while the control's own
  // description stays Byte(s) removed.
  host.PressKey(vk::Back);
  ASSERT_EQ(hex.UndoCount(), 1);
  EXPECT_EQ(UndoDescriptionOf(hex), "Delete");
  EXPECT_EQ(hex.UndoDescription(), "Byte(s) removed");
}

}  // namespace
