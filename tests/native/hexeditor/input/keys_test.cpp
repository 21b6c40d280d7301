// The control's keys: navigation by nibbles, lines and pages, the twin
// pane, markers, Shift to select, the Insert key and deleting.
// With 16 bytes per line byte k of a row has its hex columns at 2k + 2 and
// 2k + 3 and its character column at 35 + k.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "keys_fixture.h"

namespace {

// Short aliases so that the key tables fit one case per line.
constexpr TShiftState None = TShiftState::None;
constexpr TShiftState Ctrl = TShiftState::Ctrl;
constexpr TShiftState Shift = TShiftState::Shift;
constexpr int KeyT = 'T';
// A key the control does not take, used to show that untaken keys reach OnKeyDown.
constexpr int KeyF5 = 0x74;

// Rows are 18 pixels high: a client area of 4 rows shows exactly 4.
constexpr int kRowPixels = 18;

// Reuses the KeysWindow fixture, whose Press returns the key left after handling: 0 means the
// control took it.
class Keys : public KeysWindow {};

// from is placed with Place and checked before the key. to is the cell expected afterwards.
struct KeyCase {
  const char* name;
  TGridCoord from;
  int key;
  TShiftState modifiers;
  TGridCoord to;
};

// 100 bytes: rows 0 to 5 full, row 6 holds bytes 96 to 99.
TEST_F(Keys, EachKeyOfTheTableMovesTheCaretAndIsTaken) {
  // Row 6 holds 4 bytes, so its last hex cells are 8 and 9 and its last character is 38. End there
  // stops at 8, not at 32. Left from (2, 1) reaches byte 15's second column, 33. Tab from either
  // column of byte 5 goes to 35 + 5 = 40, and Shift+Tab and Ctrl+T switch panes just as Tab does.
  Load(100);
  constexpr KeyCase kCases[] = {
      {"Home in the hex pane", {13, 2}, vk::Home, None, {2, 2}},
      {"Home in the character pane", {40, 2}, vk::Home, None, {35, 2}},
      {"Ctrl+Home in the character pane", {40, 2}, vk::Home, Ctrl, {35, 0}},
      {"End in the hex pane", {13, 2}, vk::End, None, {32, 2}},
      {"End in the character pane", {36, 1}, vk::End, None, {50, 1}},
      {"End on the short last row", {4, 6}, vk::End, None, {8, 6}},
      {"Ctrl+End in the hex pane", {12, 2}, vk::End, Ctrl, {8, 6}},
      {"Ctrl+End in the character pane", {36, 1}, vk::End, Ctrl, {38, 6}},
      {"Left from a row's first byte to the second column before it", {2, 1}, vk::Left, None, {33, 0}},
      {"Right from a row's last byte to the next row", {33, 0}, vk::Right, None, {2, 1}},
      {"Right to the second column", {12, 0}, vk::Right, None, {13, 0}},
      {"Left to the first column", {13, 0}, vk::Left, None, {12, 0}},
      {"Left on the first byte stays", {2, 0}, vk::Left, None, {2, 0}},
      {"Right on the last byte's second column stays", {9, 6}, vk::Right, None, {9, 6}},
      {"Left in the character pane across a row", {35, 1}, vk::Left, None, {50, 0}},
      {"Right in the character pane across a row", {50, 0}, vk::Right, None, {35, 1}},
      {"Right on the last character stays", {38, 6}, vk::Right, None, {38, 6}},
      {"Ctrl+Right to the row's last character, from the hex pane", {4, 1}, vk::Right, Ctrl, {50, 1}},
      {"Ctrl+Right on the short last row: the last byte, in its pane", {4, 6}, vk::Right, Ctrl, {8, 6}},
      {"Up keeps the column", {13, 2}, vk::Up, None, {13, 1}},
      {"Down keeps the column", {13, 2}, vk::Down, None, {13, 3}},
      {"Up on the first row stays", {13, 0}, vk::Up, None, {13, 0}},
      {"Down on the last row stays", {4, 6}, vk::Down, None, {4, 6}},
      {"Tab from the first hex column", {12, 0}, vk::Tab, None, {40, 0}},
      {"Tab from the second hex column", {13, 0}, vk::Tab, None, {40, 0}},
      {"Tab from the character pane", {40, 3}, vk::Tab, None, {12, 3}},
      {"Shift+Tab", {13, 0}, vk::Tab, Shift, {40, 0}},
      {"Ctrl+T", {40, 0}, KeyT, Ctrl, {12, 0}},
  };
  // The cases share one editor. Place resets the caret each time, so a case does not depend on
  // where the previous one ended.
  for (const KeyCase& c : kCases) {
    Place(c.from);
    ASSERT_EQ(Caret(), c.from) << c.name;
    EXPECT_EQ(Press(c.key, c.modifiers), 0) << c.name;
    EXPECT_EQ(Caret(), c.to) << c.name;
  }
}

// Swapping changes only which nibble a column edits. Right from byte 15's first column (32) still
// goes 33, then (2, 1), (3, 1) and (4, 1).
TEST_F(Keys, NibbleStepsGoByColumnsAlsoWithSwappedNibbles) {
  Load(40);
  hex.SetSwapNibbles(true);
  Place({32, 0});
  const std::vector<TGridCoord> expected = {{33, 0}, {2, 1}, {3, 1}, {4, 1}};
  for (const TGridCoord& cell : expected) {
    Press(vk::Right);
    EXPECT_EQ(Caret(), cell);
  }
  // Walks the expected cells backwards, skipping the last one where the caret already is, so Left
  // retraces (3, 1), (2, 1), (33, 0) and (32, 0).
  for (auto cell = expected.rbegin() + 1; cell != expected.rend(); ++cell) {
    Press(vk::Left);
    EXPECT_EQ(Caret(), *cell);
  }
}

struct PageCase {
  const char* name;
  int visibleRows;
  int topRow;
  TGridCoord from;
  int key;
  TShiftState modifiers;
  int topRowAfter;
  TGridCoord to;
};

// A page is one row less than the visible rows. With 4 visible rows, PageUp from row 5 with top 2
// goes to row 2, and the top is clamped from -1 to 0. PageDown from row 5 with top 3 would reach
// row 8, past the data, so it lands on byte 99 at (8, 6). With one visible row the page is 0 and
// nothing moves.
TEST_F(Keys, PageKeysStepByAPageLessOneRow) {
  Load(100);
  constexpr PageCase kCases[] = {
      {"PageUp", 4, 2, {12, 5}, vk::Prior, None, 0, {12, 2}},
      {"PageDown from the top", 4, 0, {12, 0}, vk::Next, None, 3, {12, 3}},
      {"PageDown past the data lands on the last byte", 4, 3, {12, 5}, vk::Next, None, 3, {8, 6}},
      {"Ctrl+PageDown to the last fully visible row", 4, 1, {12, 1}, vk::Next, Ctrl, 1, {12, 4}},
      {"Ctrl+PageUp to the first visible row", 4, 2, {12, 5}, vk::Prior, Ctrl, 2, {12, 2}},
      {"PageUp with one visible row", 1, 3, {12, 3}, vk::Prior, None, 3, {12, 3}},
      {"PageDown with one visible row", 1, 3, {12, 3}, vk::Next, None, 3, {12, 3}},
  };
  for (const PageCase& c : kCases) {
    // The client height is visibleRows * 18. ClientResized makes the editor recount its visible
    // rows, and the assertion confirms the count before the key.
    host.SetClientRect(TRect{0, 0, kRoomyClient.Right, c.visibleRows * kRowPixels});
    hex.ClientResized();
    ASSERT_EQ(hex.VisibleRowCount(), c.visibleRows) << c.name;
    Place(c.from);
    // The top row is set after Place and checked, so each case starts from its own scroll
    // position.
    hex.SetTopRow(c.topRow);
    ASSERT_EQ(hex.TopRow(), c.topRow) << c.name;
    EXPECT_EQ(Press(c.key, c.modifiers), 0) << c.name;
    EXPECT_EQ(hex.TopRow(), c.topRowAfter) << c.name;
    EXPECT_EQ(Caret(), c.to) << c.name;
  }
}

// Rows of 5, 16 and 3 bytes.
TEST_F(Keys, UpAndDownFollowIndividualLineLengths) {
  // With rows of 5, 16 and 3 bytes, the row ends are at columns 11, 33 and 7. Up and Down from a
  // row's end go to the other row's end instead of keeping the column. A column past a shorter
  // row's end is pulled back to that row's last cell: (20, 1) goes down to (7, 2).
  Load(24);
  hex.SetVariableLineLength(true);
  hex.SetLineLength(0, 5);
  hex.SetLineLength(1, 16);
  hex.SetLineLength(2, 3);
  ASSERT_EQ(hex.RowCount(), 3);
  constexpr KeyCase kCases[] = {
      {"from a row's end to the next row's end", {11, 0}, vk::Down, None, {33, 1}},
      {"from a full row's end to a short row's end", {33, 1}, vk::Down, None, {7, 2}},
      {"pulled back to a shorter row's last cell", {20, 1}, vk::Down, None, {7, 2}},
      {"up from a row's end", {7, 2}, vk::Up, None, {33, 1}},
      {"up from a full row's end", {33, 1}, vk::Up, None, {11, 0}},
      {"up, pulled back", {20, 1}, vk::Up, None, {11, 0}},
      {"inside both rows, the column stays", {6, 1}, vk::Up, None, {6, 0}},
      {"the character pane's row end", {39, 0}, vk::Down, None, {50, 1}},
  };
  for (const KeyCase& c : kCases) {
    Place(c.from);
    ASSERT_EQ(Caret(), c.from) << c.name;
    EXPECT_EQ(Press(c.key, c.modifiers), 0) << c.name;
    EXPECT_EQ(Caret(), c.to) << c.name;
  }
}

// Only keys the control leaves untaken reach OnKeyDown, once each. Ctrl+'3' is a marker jump and
// is taken, while Shift+'3' alone is not.
TEST_F(Keys, KeysTheControlDoesNotTakeReachOnKeyDownAndTheGrid) {
  Load(100);
  std::vector<std::uint16_t> heard;
  hex.OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { heard.push_back(key); };
  struct Case {
    int key;
    TShiftState modifiers;
    bool taken;
  };
  constexpr Case kCases[] = {{vk::Right, None, true}, {vk::Tab, None, true},   {vk::Left, Ctrl, false},
                             {vk::Up, Ctrl, false},   {vk::Down, Ctrl, false}, {vk::Tab, Ctrl, false},
                             {KeyF5, None, false},    {'3', Shift, false},     {'3', Ctrl, true}};
  for (const Case& c : kCases) {
    Place({12, 2});
    heard.clear();
    const std::uint16_t left = Press(c.key, c.modifiers);
    EXPECT_EQ(left == 0, c.taken) << c.key;
    EXPECT_EQ(heard,
              c.taken ? std::vector<std::uint16_t>{} : std::vector<std::uint16_t>{static_cast<std::uint16_t>(c.key)})
        << c.key;
  }
  // The grid's own handling of what reaches it: Ctrl+Left one column left.
  Place({12, 2});
  // Ctrl+Left is not taken, so the grid's default moves one column, from 12 to 11, instead of by
  // bytes.
  Press(vk::Left, Ctrl);
  EXPECT_EQ(Caret(), (TGridCoord{11, 2}));
}

// In the empty document, (2, 0) is the only cell the rules accept. Tab and Ctrl+T are still taken
// but cannot switch panes.
TEST_F(Keys, TabInAnEmptyDocumentIsTakenAndMovesNothing) {
  ASSERT_EQ(hex.DataSize(), 0);
  for (const auto& [key, modifiers] : {std::pair{vk::Tab, None}, std::pair{KeyT, Ctrl}}) {
    EXPECT_EQ(Press(key, modifiers), 0);
    EXPECT_EQ(Caret(), (TGridCoord{2, 0}));
  }
}

// Shift+Ctrl+digit stores the caret's row, here 7, under that digit. The paint shows the digit in
// column 1 of that row.
TEST_F(Keys, MarkersAreSetAndJumpedToWithTheDigitKeys) {
  Load(200);
  Place({20, 7});
  EXPECT_EQ(Press('3', Shift | Ctrl), 0);
  EXPECT_EQ(hex.GetMarker(3), 7);
  EXPECT_EQ(hex.MarkerOfRow(7), 3);
  host.ClearRecords();
  host.Paint();
  const TRect markerCell = hex.CellRect(1, 7);
  const auto drawn = std::find_if(host.Canvas.Texts.begin(), host.Canvas.Texts.end(),
                                  [&](const auto& text) { return text.Rect == markerCell; });
  ASSERT_NE(drawn, host.Canvas.Texts.end());
  EXPECT_EQ(drawn->Text, "3") << "the marker column shows the marker";

  // A jump ends the selection and lands on the first hex column, whatever the pane.
  Place({40, 1});
  // The caret on byte 21's character becomes the selection start, so SetSelEnd(0x24) leaves a
  // non-empty selection for the jump to end.
  hex.SetSelEnd(0x24);
  ASSERT_GT(hex.SelLength(), 0);
  EXPECT_EQ(Press('3', Ctrl), 0);
  EXPECT_EQ(Caret(), (TGridCoord{2, 7}));
  EXPECT_EQ(hex.SelAnchor(), -1);

  // An unset marker stands for the caret's own row.
  Place({40, 4});
  // Marker 5 was never set, so the jump stays on row 4 but still moves to its first hex column.
  EXPECT_EQ(Press('5', Ctrl), 0);
  EXPECT_EQ(Caret(), (TGridCoord{2, 4}));
}

// 200 bytes fill 12 full rows plus one row of 8, giving rows 0 to 12. Rows 13, 50 and -7 fall
// outside that range, so the jump is ignored and the stored row is kept.
TEST_F(Keys, AJumpToAMarkerRowThatNoLongerExistsLeavesCaretAndMarker) {
  Load(200);
  ASSERT_EQ(hex.RowCount(), 13);
  for (const int row : {13, 50, -7}) {
    hex.SetMarker(4, row);
    Place({12, 2});
    EXPECT_EQ(Press('4', Ctrl), 0) << row;
    EXPECT_EQ(Caret(), (TGridCoord{12, 2})) << row;
    EXPECT_EQ(hex.Markers()[4], row) << row;
  }
}

// After SetSelStart(5) and SetSelEnd(7), the caret stays on byte 5 at (12, 0). Two Rights reach
// (14, 0), byte 6, and Down reaches (14, 1), byte 22. The new selection therefore spans 5 to 22.
TEST_F(Keys, ShiftAloneArmsSelectingAndWithCtrlDoesNot) {
  Load(40);
  hex.SetSelStart(5);
  hex.SetSelEnd(7);
  EXPECT_EQ(host.PressKey(vk::Shift), 0);
  EXPECT_TRUE(hex.Selecting());
  EXPECT_EQ(hex.SelAnchor(), -1) << "a new selection starts at the caret";
  host.PressKey(vk::Right);
  host.PressKey(vk::Right);
  host.PressKey(vk::Down);
  host.ReleaseKey(vk::Shift);
  EXPECT_EQ(Caret(), (TGridCoord{14, 1}));
  EXPECT_EQ(hex.SelStart(), 5);
  EXPECT_EQ(hex.SelEnd(), 22);

  // Left without Shift ends selecting. With Control held, Shift is handed on untaken and does not
  // arm selecting.
  Press(vk::Left);
  EXPECT_FALSE(hex.Selecting());
  host.SetKeyDown(vk::Control, true);
  EXPECT_EQ(host.PressKey(vk::Shift), vk::Shift) << "not taken: it goes on to the grid";
  host.ReleaseKey(vk::Shift);
  host.SetKeyDown(vk::Control, false);
  EXPECT_FALSE(hex.Selecting());
}

struct InsertKeyCase {
  bool allowInsertMode;
  bool autoCaretMode;
};

// The Insert key and ToggleInsertMode behave alike. InsertMode flips even when insert mode is not
// allowed, but InsertModeActive follows the allowance. The left-line caret needs both the
// allowance and autoCaretMode.
TEST_F(Keys, InsertFlipsTheModeAndDropsTheChangeMarks) {
  Load(40);
  std::vector<std::uint16_t> heard;
  hex.OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { heard.push_back(key); };
  // The Insert key, and the same switch for a program's menu.
  const std::function<void()> switches[] = {[&] { EXPECT_EQ(Press(vk::Insert), 0); },
                                            [&] { hex.ToggleInsertMode(); }};
  constexpr InsertKeyCase kCases[] = {{true, true}, {false, true}, {true, false}};
  for (const auto& flip : switches) {
    for (const InsertKeyCase& c : kCases) {
      const std::string name = std::to_string(c.allowInsertMode) + std::to_string(c.autoCaretMode);
      hex.SetAllowInsertMode(c.allowInsertMode);
      hex.SetAutoCaretMode(c.autoCaretMode);
      // Each case flips twice, so it must begin and end in overwrite mode.
      ASSERT_FALSE(hex.InsertMode());
      // Marks byte 5 as changed before each first flip, so every case can check that the flip
      // drops the marks.
      hex.ChangeByte(hex.GetMemory(5), static_cast<std::uint8_t>(hex.GetMemory(5) + 1), 5, 0);
      ASSERT_TRUE(hex.IsByteChanged(5));

      flip();
      EXPECT_TRUE(hex.InsertMode()) << name;
      EXPECT_EQ(hex.InsertModeActive(), c.allowInsertMode) << name;
      EXPECT_TRUE(hex.ChangedBytes().empty()) << name << ": the marks are dropped, allowed or not";
      EXPECT_EQ(hex.CaretStyle(), c.allowInsertMode && c.autoCaretMode ? csLeftLine : csFull) << name;

      flip();
      EXPECT_FALSE(hex.InsertMode()) << name;
      EXPECT_EQ(hex.CaretStyle(), csFull) << name;
    }
  }
  EXPECT_TRUE(heard.empty()) << "Insert never reaches OnKeyDown";
}

// removedAt and removedCount give the range cut out of the 40 counting bytes. A count of 0 expects
// the document unchanged and no undo step.
struct DeleteCase {
  const char* name;
  bool insertMode;
  bool noSizeChange;
  int selectFrom, selectTo;  // -1: nothing selected
  TGridCoord caret;
  int key;
  TShiftState modifiers;
  int removedAt, removedCount;
  TGridCoord caretAfter;
};

// 40 bytes: rows 0 and 1 full, row 2 holds bytes 32 to 39.
TEST_F(Keys, BackspaceAndDeleteInBothModes) {
  // Caret (22, 0) is byte 10. Backspace in insert mode removes byte 9 and lands on its first
  // column, 20. Delete on byte 39 at (16, 2) leaves the caret on byte 38 at 14. In overwrite mode
  // Backspace only steps one column left and stops at a row's first cell.
  constexpr DeleteCase kCases[] = {
      {"insert: Backspace deletes the byte before the caret",
       true,
       false,
       -1,
       -1,
       {22, 0},
       vk::Back,
       None,
       9,
       1,
       {20, 0}},
      {"insert: Backspace on the first byte deletes nothing",
       true,
       false,
       -1,
       -1,
       {2, 0},
       vk::Back,
       None,
       0,
       0,
       {2, 0}},
      {"insert: Backspace deletes only the selection", true, false, 5, 7, {12, 0}, vk::Back, None, 5, 3, {12, 0}},
      {"insert: Delete deletes the byte under the caret",
       true,
       false,
       -1,
       -1,
       {22, 0},
       vk::Delete,
       None,
       10,
       1,
       {22, 0}},
      {"insert: Delete on the last byte", true, false, -1, -1, {16, 2}, vk::Delete, None, 39, 1, {14, 2}},
      {"insert: Delete deletes the selection", true, false, 5, 7, {12, 0}, vk::Delete, None, 5, 3, {12, 0}},
      {"overwrite: Backspace moves one column left", false, false, -1, -1, {22, 0}, vk::Back, None, 0, 0, {21, 0}},
      {"overwrite: Backspace does not wrap to the row before",
       false,
       false,
       -1,
       -1,
       {2, 1},
       vk::Back,
       None,
       0,
       0,
       {2, 1}},
      {"overwrite: Delete deletes nothing and clears the selection",
       false,
       false,
       5,
       7,
       {12, 0},
       vk::Delete,
       None,
       0,
       0,
       {12, 0}},
      {"overwrite: Ctrl+Delete deletes the byte under the caret",
       false,
       false,
       -1,
       -1,
       {22, 0},
       vk::Delete,
       Ctrl,
       10,
       1,
       {22, 0}},
      {"overwrite: Ctrl+Delete deletes the selection", false, false, 5, 7, {12, 0}, vk::Delete, Ctrl, 5, 3, {12, 0}},
      {"NoSizeChange: Ctrl+Delete deletes nothing", false, true, -1, -1, {22, 0}, vk::Delete, Ctrl, 0, 0, {22, 0}},
  };
  // Each case gets a fresh editor so that undo counts start at zero.
  for (const DeleteCase& c : kCases) {
    THeadlessHost caseHost(kRoomyClient);
    THexEditor editor(caseHost);
    caseHost.CreateHandle(editor);
    LoadDocument(editor, 40);
    // Setting a selection puts the caret on its first byte: (12, 0) for byte 5, which the
    // assertion checks.
    if (c.selectFrom >= 0) {
      editor.SetSelStart(c.selectFrom);
      editor.SetSelEnd(c.selectTo);
    } else {
      editor.MoveColRow(c.caret.X, c.caret.Y, true, true);
    }
    ASSERT_EQ((TGridCoord{editor.Col(), editor.Row()}), c.caret) << c.name;
    editor.SetNoSizeChange(c.noSizeChange);
    if (c.insertMode) {
      editor.SetAllowInsertMode(true);
      caseHost.PressKey(vk::Insert);
      caseHost.ReleaseKey(vk::Insert);
      ASSERT_TRUE(editor.InsertModeActive()) << c.name;
    }

    // Ctrl is simulated by holding the Control key state for the one press, then released so it
    // cannot affect later cases.
    if (HasFlag(c.modifiers, TShiftState::Ctrl)) caseHost.SetKeyDown(vk::Control, true);
    caseHost.PressKey(c.key);
    caseHost.SetKeyDown(vk::Control, false);

    EXPECT_EQ(editor.GetBytes(0, editor.DataSize()), Spliced(CountingBytes(40), c.removedAt, c.removedCount, {}))
        << c.name;
    // Deleting a three-byte selection still counts as a single undo step.
    EXPECT_EQ(editor.UndoCount(), c.removedCount > 0 ? 1 : 0) << c.name << ": one key, one undo step";
    EXPECT_EQ((TGridCoord{editor.Col(), editor.Row()}), c.caretAfter) << c.name;
    EXPECT_EQ(editor.SelAnchor(), -1) << c.name;
  }
}

}  // namespace

// A drag that ends back on its first byte in insert mode leaves an anchor
// and a selection of no bytes: Ctrl+Delete then has nothing to delete, and
// must leave neither an undo step nor a modified document.
TEST_F(Keys, CtrlDeleteBesideASelectionOfNoBytesChangesNothing) {
  Load(40);
  EnterInsertMode();
  // Columns 23 and 27 are the second columns of bytes 10 and 12. The drag returns to byte 10, so
  // the anchor stays set and the selection has no bytes.
  Drag({{23, 0}, {27, 0}, {23, 0}});
  ASSERT_NE(hex.SelAnchor(), -1);
  ASSERT_EQ(hex.SelLength(), 0);
  EXPECT_EQ(Press(vk::Delete, TShiftState::Ctrl), 0) << "the key is taken";
  EXPECT_EQ(hex.DataSize(), 40);
  // Neither an undo step nor a modified flag may come from a deletion that removed nothing.
  EXPECT_FALSE(hex.CanUndo());
  EXPECT_FALSE(hex.Modified());
}
