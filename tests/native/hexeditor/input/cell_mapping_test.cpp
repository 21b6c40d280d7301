// Cells and byte positions, both ways, in both panes.
#include <gtest/gtest.h>

#include <vector>

#include "hexeditor_fixture.h"

namespace {


class CellMapping : public HexEditorWindow {};

TEST_F(CellMapping, SixteenBytesPerLine) {
  Load(100);
  struct Case {
    int col, row, position;
    bool charField;
  };
  constexpr Case cases[] = {
      {12, 3, 53, false}, {13, 3, 53, false}, {40, 3, 53, true},
      {34, 0, 16, false},  // the gap: the first byte of the next row
      {0, 0, 0, false},    // the offset column: the byte before the row, clamped
      {0, 2, 31, false},  {1, 2, 32, false},  {50, 6, 111, true},  // past the data: not clamped
  };
  for (const auto& c : cases) {
    hex.PositionOfCell(c.charField ? 2 : 40, 0);  // CharField set the other way first
    EXPECT_EQ(hex.PositionOfCell(c.col, c.row), c.position) << c.col << "," << c.row;
    EXPECT_EQ(hex.CharField(), c.charField) << c.col << "," << c.row;
  }
  hex.PositionOfCell(40, 0);
  EXPECT_EQ(hex.CellOfPosition(53, false), (TGridCoord{12, 3}));
  EXPECT_EQ(hex.CellOfPosition(53, true), (TGridCoord{40, 3}));
  EXPECT_TRUE(hex.CharField()) << "CellOfPosition leaves CharField alone";

  bool inCharPane = true;
  EXPECT_EQ(hex.TwinColumn(13, inCharPane), 40);
  EXPECT_FALSE(inCharPane);
  EXPECT_EQ(hex.TwinColumn(40, inCharPane), 12);
  EXPECT_TRUE(inCharPane);
  EXPECT_EQ(hex.TwinColumn(34), 51) << "the gap's twin lies one past the last column";
  EXPECT_EQ(hex.CellRect(51, 0), TRect{});
}

TEST_F(CellMapping, EmptyDocument) {
  Load(0);
  EXPECT_EQ(hex.CellOfPosition(-1, false), (TGridCoord{2, 0}));
  EXPECT_EQ(hex.CellOfPosition(-1, true), (TGridCoord{2, 0}));
  EXPECT_EQ(hex.CellOfPosition(0, false), (TGridCoord{2, 0}));
  EXPECT_EQ(hex.PositionOfCell(2, 0), 0);
  EXPECT_EQ(hex.CaretPosition(), 0);
}

TEST_F(CellMapping, LineOfANegativePosition) {
  Load(40);
  EXPECT_EQ(hex.LineOfPosition(-1), 0);
  hex.SetVariableLineLength(true);
  hex.SetLineLength(0, 5);
  EXPECT_EQ(hex.LineOfPosition(-1), -1);
}

TEST_F(CellMapping, VariableLines) {
  Load(40);
  hex.SetVariableLineLength(true);
  hex.SetLineLength(0, 5);  // rows start at 0, 5, 21, 37
  EXPECT_EQ(hex.LineOfPosition(4), 0);
  EXPECT_EQ(hex.LineOfPosition(5), 1);
  EXPECT_EQ(hex.LineOfPosition(36), 2);
  EXPECT_EQ(hex.LineOfPosition(37), 3);
  EXPECT_EQ(hex.LineOfPosition(1000), hex.RowCount() - 1) << "beyond the data: the last row";
  EXPECT_EQ(hex.CellOfPosition(7, false), (TGridCoord{6, 1}));
  EXPECT_EQ(hex.CellOfPosition(7, true), (TGridCoord{37, 1}));
  EXPECT_EQ(hex.PositionOfCell(11, 0), 4);
}

TEST_F(CellMapping, CaretPositionStaysInsideTheDocument) {
  Load(40);
  hex.SetVariableLineLength(true);
  for (int line = 0; line < 3; ++line) hex.SetLineLength(line, 1);  // rows start at 0, 1, 2, 3, 19, 35
  Click(10, 5);  // byte 39, the last
  EXPECT_EQ(hex.CaretPosition(), 39);
  // Lines go back to full length under the caret: its cell now lies past the data.
  hex.SetVariableLineLength(false);
  ASSERT_EQ(Caret(), (TGridCoord{10, 5}));
  EXPECT_EQ(hex.PositionOfCell(10, 5), 84);
  EXPECT_EQ(hex.CaretPosition(), 39);
  EXPECT_FALSE(hex.CharField());
}

TEST_F(CellMapping, SwapNibblesChangesNoMapping) {
  Load(40);
  hex.SetSwapNibbles(true);
  EXPECT_EQ(hex.PositionOfCell(13, 1), 21);
  EXPECT_EQ(hex.CellOfPosition(21, false), (TGridCoord{12, 1}));
}

// The layout's mapping, as the control hands it on: for every byte both
// directions agree and PositionOfCell reports the pane in CharField.
TEST_F(CellMapping, BothDirectionsAgreeAndSetCharField) {
  for (bool variableLines : {false, true}) {
    Load(60);
    if (variableLines) {
      hex.SetVariableLineLength(true);
      hex.SetLineLength(0, 5);
      hex.SetLineLength(2, 3);
    }
    for (int position = 0; position < 60; ++position)
      for (bool charPane : {false, true}) {
        const TGridCoord cell = hex.CellOfPosition(position, charPane);
        EXPECT_EQ(hex.PositionOfCell(cell.X, cell.Y), position) << position << (charPane ? " char" : " hex");
        EXPECT_EQ(hex.CharField(), charPane) << position;
        EXPECT_EQ(hex.LineOfPosition(position), cell.Y) << position;
        EXPECT_EQ(hex.TwinColumn(hex.TwinColumn(cell.X)), cell.X) << position;
      }
  }
}

// CharField answers for the cell last given to PositionOfCell, or for the
// caret's cell once the caret moved: the control's own work (painting every
// cell, recording an edit, selecting) maps cells without touching it.
TEST_F(CellMapping, CharFieldFollowsTheCaretAndPositionOfCellOnly) {
  Load(64);
  Click(40, 1);  // byte 21, character pane
  EXPECT_TRUE(hex.CharField());
  hex.PositionOfCell(12, 0);
  EXPECT_FALSE(hex.CharField());
  host.Paint();
  hex.ChangeByte(hex.GetMemory(21), 0x41, 21, 1);
  hex.SetSelEnd(30);
  EXPECT_EQ(hex.CaretPosition(), 21);
  EXPECT_FALSE(hex.CharField()) << "still the cell PositionOfCell was given";
  host.PressKey(vk::Left);
  EXPECT_TRUE(hex.CharField()) << "the caret moved, in the character pane";
  hex.PositionOfCell(12, 0);
  hex.SetSelStart(3);
  EXPECT_EQ(Caret(), hex.CellOfPosition(3, true)) << "in the caret's pane, whatever CharField said";
  EXPECT_TRUE(hex.CharField());
}

}  // namespace
