// The rules every change of the current cell passes: only cells that show
// data, the end-of-data redirect, the gap, short rows, the selection, the
// mirror cells and the caret.
#include <gtest/gtest.h>

#include <vector>

#include "hexeditor_fixture.h"

namespace {


class CellRules : public HexEditorWindow {};

TEST_F(CellRules, EmptyDocumentAcceptsOnlyTheFirstHexCell) {
  Load(0);
  Click(10, 0);
  EXPECT_EQ(Caret(), (TGridCoord{2, 0}));
  Click(40, 0);
  EXPECT_EQ(Caret(), (TGridCoord{2, 0}));

  host.ProcessMessages();
  host.ClearRecords();
  host.CaretPos = {-7, -7};
  hex.MoveColRow(2, 0, true, true);
  // The grid repaints its current cell; the rules add nothing to it.
  for (const TRect& rect : host.InvalidatedRects) EXPECT_EQ(rect, hex.CellRect(2, 0));
  EXPECT_EQ(host.CaretPos, (TPoint{-7, -7}));
  EXPECT_EQ(host.PendingMessages(), 0u) << "the selection was not touched";
  EXPECT_THROW(hex.SetSelStart(0), Exception);
}

TEST_F(CellRules, MovePastTheDataLandsOnTheLastByte) {
  Load(40);
  Click(30, 1);             // byte 30
  host.PressKey(vk::Down);  // (30, 2) would be byte 46
  EXPECT_EQ(Caret(), (TGridCoord{16, 2}));
  EXPECT_EQ(hex.CaretPosition(), 39);
  EXPECT_TRUE(THexEditor::SelectCellGuard);
}

TEST_F(CellRules, RedirectKeepsThePaneTheCaretWasIn) {
  Load(40);
  struct Case {
    TGridCoord from, clicked, landed;
  };
  constexpr Case cases[] = {
      {{20, 0}, {50, 2}, {16, 2}},  // hex caret, click past the data in the character pane
      {{40, 0}, {30, 2}, {42, 2}},  // character caret, click past the data in the hex pane
      {{40, 0}, {49, 2}, {42, 2}},
  };
  for (const auto& c : cases) {
    Click(c.from.X, c.from.Y);
    Click(c.clicked.X, c.clicked.Y);
    EXPECT_EQ(Caret(), c.landed) << c.clicked.X << "," << c.clicked.Y;
  }
}

TEST_F(CellRules, DragPastTheDataSelectsToTheLastByte) {
  Load(40);
  Drag({{10, 2}, {30, 2}});
  EXPECT_EQ(Caret(), (TGridCoord{16, 2}));
  EXPECT_EQ(hex.SelStart(), 36);
  EXPECT_EQ(hex.SelEnd(), 39);
}

TEST_F(CellRules, RedirectClearsTheSelectionUnlessShiftIsHeld) {
  Load(40);
  Drag({{26, 1}, {30, 1}});  // bytes 28 to 30
  ASSERT_EQ(hex.SelLength(), 3);
  ASSERT_TRUE(hex.Selecting());
  host.PressKey(vk::Down);
  EXPECT_EQ(Caret(), (TGridCoord{16, 2}));
  EXPECT_EQ(hex.SelAnchor(), -1) << "cleared before the redirect, so the redirect does not extend";
  EXPECT_FALSE(hex.Selecting());

  Drag({{26, 1}, {30, 1}});
  host.PressKey(vk::Shift);
  host.PressKey(vk::Down);
  host.ReleaseKey(vk::Shift);
  EXPECT_EQ(Caret(), (TGridCoord{16, 2}));
  EXPECT_EQ(hex.SelStart(), 28);
  EXPECT_EQ(hex.SelEnd(), 39);
}

TEST_F(CellRules, GapColumnSendsTheMouseToTheLastHexColumn) {
  Load(64);
  Click(34, 1);
  EXPECT_EQ(Caret(), (TGridCoord{33, 1}));
  Drag({{20, 1}, {34, 1}});
  EXPECT_EQ(Caret(), (TGridCoord{33, 1}));
  EXPECT_EQ(hex.SelStart(), 25);
  EXPECT_EQ(hex.SelEnd(), 31);
}

TEST_F(CellRules, GapColumnRefusesMovesWithoutTheMouse) {
  Load(64);
  Click(35, 1);
  hex.MoveColRow(34, 1, true, true);  // a one-column Left from the character pane
  EXPECT_EQ(Caret(), (TGridCoord{35, 1}));
}

TEST_F(CellRules, GapOfAFullLastRowIsPastTheData) {
  Load(64);
  Click(20, 3);
  Click(34, 3);
  EXPECT_EQ(Caret(), (TGridCoord{32, 3})) << "the last byte, hex pane";
  Click(40, 3);
  Click(34, 3);
  EXPECT_EQ(Caret(), (TGridCoord{50, 3})) << "the last byte, character pane";
}

TEST_F(CellRules, ShortRowsRefuseEveryCellPastTheirEnd) {
  Load(40);
  hex.SetVariableLineLength(true);
  hex.SetLineLength(0, 5);
  Click(8, 0);
  ASSERT_EQ(Caret(), (TGridCoord{8, 0}));
  for (const TGridCoord refused : {TGridCoord{34, 0}, TGridCoord{12, 0}, TGridCoord{20, 0}, TGridCoord{40, 0}}) {
    Click(refused.X, refused.Y);
    EXPECT_EQ(Caret(), (TGridCoord{8, 0})) << refused.X;
  }
  Click(11, 0);
  EXPECT_EQ(Caret(), (TGridCoord{11, 0}));
  Click(39, 0);
  EXPECT_EQ(Caret(), (TGridCoord{39, 0}));
  EXPECT_EQ(hex.CaretPosition(), 4);
}

TEST_F(CellRules, MirrorCellsOfTheOldAndNewCaretByteAreRepainted) {
  Load(64);
  Click(12, 0);  // byte 5
  host.ClearRecords();
  hex.MoveColRow(15, 1, true, true);  // byte 22, second column
  ASSERT_GE(host.InvalidatedRects.size(), 2u);
  EXPECT_EQ(host.InvalidatedRects[0], hex.CellRect(40, 0));
  EXPECT_EQ(host.InvalidatedRects[1], hex.CellRect(41, 1));
  EXPECT_EQ(host.WholeInvalidations, 0);
}

TEST_F(CellRules, CaretGoesToTheNewCellOfTheFocusedControl) {
  Load(64);
  Click(12, 0);
  ASSERT_TRUE(host.Focused());
  EXPECT_EQ(host.CaretPos, (TPoint{hex.CellRect(12, 0).Left, hex.CellRect(12, 0).Top}));
  hex.MoveColRow(41, 2, true, true);
  EXPECT_EQ(host.CaretPos, (TPoint{hex.CellRect(41, 2).Left, hex.CellRect(41, 2).Top}));

  // Without the focus the caret is another window's: it is left alone.
  host.SetFocused(false);
  host.CaretPos = {-7, -7};
  hex.MoveColRow(20, 3, true, true);
  EXPECT_EQ(Caret(), (TGridCoord{20, 3}));
  EXPECT_EQ(host.CaretPos, (TPoint{-7, -7}));
}

// A host whose key state fails on request.
class TFailingKeysHost : public THeadlessHost {
 public:
  using THeadlessHost::THeadlessHost;
  bool Fail = false;
  bool KeyIsDown(int virtualKey) const override {
    if (Fail) throw Exception("key state unavailable");
    return THeadlessHost::KeyIsDown(virtualKey);
  }
};

TEST(CellRulesGuard, RestoredWhenTheRulesFail) {
  TFailingKeysHost host(kRoomyClient);
  THexEditor hex(host);
  LoadDocument(hex, 40);
  host.Fail = true;
  EXPECT_THROW(hex.MoveColRow(4, 0, true, true), Exception);
  EXPECT_TRUE(THexEditor::SelectCellGuard);
  host.Fail = false;
  // The rules still apply to the next move.
  hex.MoveColRow(30, 2, true, true);
  EXPECT_EQ(hex.Col(), 16);
  EXPECT_EQ(hex.Row(), 2);
}

}  // namespace
