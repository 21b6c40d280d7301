#include "hexedit/window_texts.h"

#include <gtest/gtest.h>

#include "hexeditor_fixture.h"

namespace {

struct TCaptionCase {
  const char* FileName;
  bool Modified;
  bool ReadOnly;
  const char* Caption;
};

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
  EXPECT_EQ(StatusTexts(sized).Size, "Size: 0x1234 (4660)");
  EXPECT_EQ(UndoCommandText(true, "Byte changed"), "&Undo Byte changed");
  EXPECT_EQ(UndoCommandText(false, "No Undo"), "&Undo");
}

class WindowTextsOnControl : public HexEditorWindow {};

TEST_F(WindowTextsOnControl, StateIsReadFromTheControl) {
  Load(64);
  hex.SetSelStart(20);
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

}  // namespace
