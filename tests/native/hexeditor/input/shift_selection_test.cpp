// Selecting with Shift as every editor does: a click with Shift held
// extends the selection from the caret, and the moving keys with Shift
// select also when Ctrl went down before Shift (so the Shift key alone armed
// nothing). 100 bytes, 16 per line: byte k of a row has its hex columns at
// 2k + 2 and 2k + 3 and its character column at 35 + k.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "expect_error.h"
#include "keys_fixture.h"

namespace {

constexpr TShiftState Ctrl = TShiftState::Ctrl;
constexpr TShiftState Shift = TShiftState::Shift;

class ShiftSelection : public KeysWindow {
 protected:
  ShiftSelection() { Load(100); }

  TGridCoord HexCell(int position) { return hex.CellOfPosition(position, false); }
  TGridCoord CharCell(int position) { return hex.CellOfPosition(position, true); }

  // A click with Shift held down around it, as the window system reports it.
  void ShiftClick(TGridCoord cell) {
    host.SetKeyDown(vk::Shift, true);
    Click(cell.X, cell.Y);
    host.SetKeyDown(vk::Shift, false);
  }

  void ExpectSelection(int start, int end, int anchor) {
    EXPECT_EQ(hex.SelStart(), start);
    EXPECT_EQ(hex.SelEnd(), end);
    EXPECT_EQ(hex.SelAnchor(), anchor);
  }
};

struct ShiftClickCase {
  const char* name;
  bool insertMode;
  bool charPane;
  int caret, clicked;
  int start, end, anchor;
};

constexpr ShiftClickCase kShiftClicks[] = {
    {"overwrite, hex, forward", false, false, 5, 40, 5, 40, 5},
    {"overwrite, hex, backward", false, false, 40, 5, 5, 40, 40},
    {"overwrite, chars, forward", false, true, 5, 40, 5, 40, 5},
    {"overwrite, chars, backward", false, true, 40, 5, 5, 40, 40},
    {"insert, hex, forward", true, false, 5, 40, 5, 39, 5},
    {"insert, chars, backward", true, true, 40, 5, 5, 39, 39},
    {"to the last byte", false, false, 0, 99, 0, 99, 0},
};

TEST_F(ShiftSelection, ShiftClickSelectsFromTheCaretToTheClickedByte) {
  for (const ShiftClickCase& c : kShiftClicks) {
    SCOPED_TRACE(c.name);
    hex.SetAllowInsertMode(c.insertMode);
    hex.SetInsertMode(c.insertMode);
    const TGridCoord caret = c.charPane ? CharCell(c.caret) : HexCell(c.caret);
    Click(caret.X, caret.Y);
    Press(vk::Left);  // a plain move: nothing armed, nothing selected
    Press(vk::Right);
    ASSERT_FALSE(hex.Selecting());
    ASSERT_EQ(hex.CaretPosition(), c.caret);
    ShiftClick(c.charPane ? CharCell(c.clicked) : HexCell(c.clicked));
    ExpectSelection(c.start, c.end, c.anchor);
    EXPECT_EQ(hex.CaretPosition(), c.clicked);
    EXPECT_EQ(hex.CharField(), c.charPane);
  }
}

TEST_F(ShiftSelection, ShiftClickExtendsAnExistingSelectionFromItsAnchor) {
  Drag({HexCell(10), {HexCell(10).X + 1, HexCell(10).Y}, HexCell(11), HexCell(12)});
  ExpectSelection(10, 12, 10);
  // The Shift key goes down on its own first, as a hand does.
  host.PressKey(vk::Shift);
  Click(HexCell(50).X, HexCell(50).Y);
  ExpectSelection(10, 50, 10);
  Click(HexCell(3).X, HexCell(3).Y);
  ExpectSelection(3, 10, 10);
  host.ReleaseKey(vk::Shift);
  EXPECT_EQ(hex.CaretPosition(), 3);
  // A later plain click starts afresh.
  Click(HexCell(70).X, HexCell(70).Y);
  ExpectSelection(-1, -1, -1);
  EXPECT_TRUE(hex.Selecting());
}

TEST_F(ShiftSelection, ShiftClickExtendsASelectionMadeInCode) {
  hex.SetSelStart(20);
  hex.SetSelEnd(25);
  ASSERT_FALSE(hex.Selecting());
  ShiftClick(CharCell(60));
  ExpectSelection(20, 60, 20);
}

TEST_F(ShiftSelection, DraggingOnAfterAShiftClickKeepsExtending) {
  Place(HexCell(8));
  host.SetKeyDown(vk::Shift, true);
  host.PressMouse(TMouseButton::mbLeft, CenterOf(hex, HexCell(30).X, HexCell(30).Y));
  host.SetKeyDown(vk::Shift, false);
  host.MoveMouse(CenterOf(hex, HexCell(31).X + 1, HexCell(31).Y));
  host.MoveMouse(CenterOf(hex, HexCell(32).X, HexCell(32).Y));
  host.ReleaseMouse(TMouseButton::mbLeft, CenterOf(hex, HexCell(32).X, HexCell(32).Y));
  ExpectSelection(8, 32, 8);
}

TEST_F(ShiftSelection, ClicksWithoutShiftAndRightClicksKeepTheirWays) {
  hex.SetSelStart(20);
  hex.SetSelEnd(25);
  // Right button with Shift: the selection stays, as without Shift.
  host.SetKeyDown(vk::Shift, true);
  host.PressMouse(TMouseButton::mbRight, CenterOf(hex, HexCell(60).X, HexCell(60).Y));
  host.ReleaseMouse(TMouseButton::mbRight, CenterOf(hex, HexCell(60).X, HexCell(60).Y));
  host.SetKeyDown(vk::Shift, false);
  ExpectSelection(20, 25, 20);
  // A double click with Shift selects nothing and arms nothing.
  const TPoint at = CenterOf(hex, HexCell(70).X, HexCell(70).Y);
  host.SetKeyDown(vk::Shift, true);
  host.PressMouse(TMouseButton::mbLeft, at, /*doubleClick=*/true);
  host.ReleaseMouse(TMouseButton::mbLeft, at);
  host.SetKeyDown(vk::Shift, false);
  ExpectSelection(-1, -1, -1);
  EXPECT_FALSE(hex.Selecting());
}

struct ToTheEndsCase {
  const char* name;
  bool insertMode;
  bool charPane;
  int caret;
  int key;
  int start, end, anchor;
  int caretAfter;
};

constexpr ToTheEndsCase kToTheEnds[] = {
    {"Ctrl+Shift+Home, hex", false, false, 37, vk::Home, 0, 37, 37, 0},
    {"Ctrl+Shift+End, hex", false, false, 37, vk::End, 37, 99, 37, 99},
    {"Ctrl+Shift+Home, chars", false, true, 37, vk::Home, 0, 37, 37, 0},
    {"Ctrl+Shift+End, chars", false, true, 37, vk::End, 37, 99, 37, 99},
    {"Ctrl+Shift+Home, insert", true, false, 37, vk::Home, 0, 36, 36, 0},
    {"Ctrl+Shift+End, insert", true, false, 37, vk::End, 37, 98, 37, 99},
};

TEST_F(ShiftSelection, CtrlShiftHomeAndEndSelectToTheEnds) {
  for (const ToTheEndsCase& c : kToTheEnds) {
    SCOPED_TRACE(c.name);
    hex.SetAllowInsertMode(c.insertMode);
    hex.SetInsertMode(c.insertMode);
    Place(c.charPane ? CharCell(c.caret) : HexCell(c.caret));
    Press(vk::Left);
    Press(vk::Right);
    ASSERT_EQ(hex.CaretPosition(), c.caret);
    ASSERT_EQ(hex.SelLength(), 0);
    // Ctrl goes down first: the Shift key alone then arms nothing.
    host.SetKeyDown(vk::Control, true);
    EXPECT_EQ(host.PressKey(vk::Shift), vk::Shift);
    EXPECT_EQ(host.PressKey(c.key), 0);
    host.ReleaseKey(c.key);
    host.ReleaseKey(vk::Shift);
    host.SetKeyDown(vk::Control, false);
    ExpectSelection(c.start, c.end, c.anchor);
    EXPECT_EQ(hex.CaretPosition(), c.caretAfter);
    EXPECT_EQ(hex.CharField(), c.charPane);
    // A plain move away from the end ends it.
    Press(c.key == vk::Home ? vk::Right : vk::Left);
    EXPECT_EQ(hex.SelLength(), 0);
  }
}

TEST_F(ShiftSelection, CtrlShiftEndThenCtrlShiftHomeTurnsAroundTheAnchor) {
  Place(HexCell(50));
  Press(vk::End, Ctrl | Shift);
  ExpectSelection(50, 99, 50);
  Press(vk::Home, Ctrl | Shift);
  ExpectSelection(0, 50, 50);
}

TEST_F(ShiftSelection, ShiftWithTheOtherMovingKeysSelectsWithoutTheShiftKeyOfItsOwn) {
  struct TCase {
    const char* name;
    int key;
    TShiftState modifiers;
    int start, end;
  };
  // From byte 37 (row 2); 16 rows of room, so a page is more than the document.
  constexpr TCase kCases[] = {
      {"Shift+Right", vk::Right, Shift, 37, 37},  // the second column of the same byte
      {"Shift+Down", vk::Down, Shift, 37, 53},
      {"Shift+Up", vk::Up, Shift, 21, 37},
      {"Shift+Home", vk::Home, Shift, 32, 37},
      {"Shift+End", vk::End, Shift, 37, 47},
      {"Ctrl+Shift+Right", vk::Right, Ctrl | Shift, 37, 47},
  };
  for (const TCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Place(HexCell(37));
    Press(vk::Left);
    Press(vk::Right);
    ASSERT_EQ(hex.SelLength(), 0);
    Press(c.key, c.modifiers);
    EXPECT_EQ(hex.SelStart(), c.start);
    EXPECT_EQ(hex.SelEnd(), c.end);
  }
}

TEST_F(ShiftSelection, CtrlShiftWithKeysTheControlLeavesArmsNothing) {
  Place(HexCell(37));
  Press(vk::Left);
  Press(vk::Right);
  // Ctrl+Shift+digit sets a marker; Ctrl+Shift+Down is the grid's own.
  Press('3', Ctrl | Shift);
  Press(vk::Down, Ctrl | Shift);
  EXPECT_FALSE(hex.Selecting());
  EXPECT_EQ(hex.SelLength(), 0);
  EXPECT_EQ(hex.Markers()[3], 2);
}

TEST_F(ShiftSelection, SelectRangeSelectsBothEndsInEitherMode) {
  for (const bool insertMode : {false, true}) {
    SCOPED_TRACE(insertMode ? "insert" : "overwrite");
    hex.SetAllowInsertMode(insertMode);
    hex.SetInsertMode(insertMode);
    Place(CharCell(70));
    hex.SelectRange(20, 99);
    ExpectSelection(20, 99, 20);
    EXPECT_EQ(hex.SelLength(), 80);
    EXPECT_EQ(hex.CaretPosition(), 20);
    EXPECT_TRUE(hex.CharField()) << "the caret keeps its pane";
    hex.SelectRange(0, 0);
    ExpectSelection(0, 0, 0);
    // Shift+End afterwards extends from the caret, as after a click.
    Press(vk::End, Shift);
    EXPECT_EQ(hex.SelStart(), 0);
    EXPECT_EQ(hex.SelEnd(), insertMode ? 14 : 15);
  }
}

TEST_F(ShiftSelection, SelectRangeOutsideTheDocumentChangesNothing) {
  hex.SelectRange(3, 6);
  for (const auto& [first, last] : {std::pair{-1, 5}, std::pair{5, 100}, std::pair{6, 5}, std::pair{100, 100}}) {
    ExpectError([&] { hex.SelectRange(first, last); }, "Invalid SelectRange",
                std::to_string(first) + ".." + std::to_string(last));
    ExpectSelection(3, 6, 3);
    EXPECT_EQ(hex.CaretPosition(), 3);
  }
}

}  // namespace
