// Cells and byte positions, both ways, in both panes.
#include <gtest/gtest.h>

#include <vector>

#include "grid_document.h"

namespace {

using grid_test::HexEditorWindow;
using grid_test::LoadDocument;

class CellMapping : public HexEditorWindow {};

TEST_F(CellMapping, SixteenBytesPerLine) {
  Load(100);
  struct Case {
    int col, row, position;
    bool charField;
  };
  // Per these values, with 16 bytes per line the hex pairs run from column 2 to 33, the gap is 34
  // and characters are 35 to 50. For example, (12,3) is row 3's start 48 plus (12-2)/2 = 5, giving
  // 53, and (40,3) is 48 + 40 - 35 = 53. On row 2, column 1 gives 32 because (1-2)/2 truncates to
  // 0, while column 0 gives 31.
  constexpr Case cases[] = {
      {12, 3, 53, false}, {13, 3, 53, false}, {40, 3, 53, true},
      {34, 0, 16, false},  // the gap: the first byte of the next row
      {0, 0, 0, false},    // the offset column: the byte before the row, clamped
      {0, 2, 31, false},  {1, 2, 32, false},  {50, 6, 111, true},  // past the data: not clamped
  };
  for (const auto& c : cases) {
    // Starting from the opposite pane shows that PositionOfCell sets CharField for every cell
    // rather than leaving it as it was.
    hex.CharField = !c.charField;
    EXPECT_EQ(hex.PositionOfCell(c.col, c.row), c.position) << c.col << "," << c.row;
    EXPECT_EQ(hex.CharField, c.charField) << c.col << "," << c.row;
  }
  hex.CharField = true;
  EXPECT_EQ(hex.CellOfPosition(53, false), (TGridCoord{12, 3}));
  EXPECT_EQ(hex.CellOfPosition(53, true), (TGridCoord{40, 3}));
  EXPECT_TRUE(hex.CharField) << "CellOfPosition leaves CharField alone";

  // TwinColumn sets its bool argument to whether the column passed in lies in the character pane:
  // false for hex column 13, true for character column 40.
  bool inCharPane = true;
  EXPECT_EQ(hex.TwinColumn(13, inCharPane), 40);
  EXPECT_FALSE(inCharPane);
  EXPECT_EQ(hex.TwinColumn(40, inCharPane), 12);
  EXPECT_TRUE(inCharPane);
  EXPECT_EQ(hex.TwinColumn(34), 51) << "the gap's twin lies one past the last column";
  // Column 51 lies past the grid, so CellRect gives an empty rectangle.
  EXPECT_EQ(hex.CellRect(51, 0), TRect{});
}

TEST_F(CellMapping, EmptyDocument) {
  Load(0);
  // With no bytes, positions -1 and 0 map to the first hex cell (2,0), even when the character
  // pane is asked for.
  EXPECT_EQ(hex.CellOfPosition(-1, false), (TGridCoord{2, 0}));
  EXPECT_EQ(hex.CellOfPosition(-1, true), (TGridCoord{2, 0}));
  EXPECT_EQ(hex.CellOfPosition(0, false), (TGridCoord{2, 0}));
  EXPECT_EQ(hex.PositionOfCell(2, 0), 0);
  EXPECT_EQ(hex.CaretPosition(), 0);
}

TEST_F(CellMapping, LineOfANegativePosition) {
  Load(40);
  EXPECT_EQ(hex.LineOfPosition(-1), 0);
  // Once line lengths vary, LineOfPosition no longer clamps: -1 gives row -1, where the fixed
  // layout gave 0.
  hex.VariableLineLength = true;
  hex.SetLineLength(0, 5);
  EXPECT_EQ(hex.LineOfPosition(-1), -1);
}

TEST_F(CellMapping, VariableLines) {
  Load(40);
  hex.VariableLineLength = true;
  hex.SetLineLength(0, 5);  // rows start at 0, 5, 21, 37
  EXPECT_EQ(hex.LineOfPosition(4), 0);
  EXPECT_EQ(hex.LineOfPosition(5), 1);
  EXPECT_EQ(hex.LineOfPosition(36), 2);
  EXPECT_EQ(hex.LineOfPosition(37), 3);
  EXPECT_EQ(hex.LineOfPosition(1000), hex.RowCount() - 1) << "beyond the data: the last row";
  // Row 1 begins at 5, so byte 7 is its third byte: hex column 2 + 2*2 = 6, character column 35 +
  // 2 = 37.
  EXPECT_EQ(hex.CellOfPosition(7, false), (TGridCoord{6, 1}));
  EXPECT_EQ(hex.CellOfPosition(7, true), (TGridCoord{37, 1}));
  // Column 11 is the second column of byte 4, the last of row 0's five bytes.
  EXPECT_EQ(hex.PositionOfCell(11, 0), 4);
}

TEST_F(CellMapping, CaretPositionStaysInsideTheDocument) {
  Load(40);
  Click(16, 2);  // byte 39, the last
  EXPECT_EQ(hex.CaretPosition(), 39);
  // The document shrinks under the caret: its cell now lies past the data.
  hex.WorkingFile->SetSize(20);
  // The caret's row 2 no longer exists for 20 bytes, so the caret is expected on row 1, the last
  // row, in the same column.
  hex.UpdateGridSize();
  ASSERT_EQ(Caret(), (TGridCoord{16, 1}));
  // 16 + (16-2)/2 = 23 lies past the 20 bytes; CaretPosition clamps this to the last byte, 19.
  EXPECT_EQ(hex.PositionOfCell(16, 1), 23);
  EXPECT_EQ(hex.CaretPosition(), 19);
}

TEST_F(CellMapping, SwapNibblesChangesNoMapping) {
  Load(40);
  hex.SetSwapNibbles(true);
  // Cell 13 of row 1 is byte 16 + 5 = 21 whether or not nibbles are swapped, and that byte maps
  // back to the pair's first column, 12.
  EXPECT_EQ(hex.PositionOfCell(13, 1), 21);
  EXPECT_EQ(hex.CellOfPosition(21, false), (TGridCoord{12, 1}));
}

// For every byte of a few documents: both directions agree in both panes.
struct Document {
  const char* name;
  int bytesPerLine;
  int size;
  std::vector<int> lineLengths;  // empty: fixed line length
};

// The set covers the narrowest width, an odd width, a width past 255, and two lists of variable
// line lengths.
const Document kDocuments[] = {
    {"16 per line, 40 bytes", 16, 40, {}},
    {"16 per line, 100 bytes", 16, 100, {}},
    {"1 per line", 1, 5, {}},
    {"7 per line", 7, 50, {}},
    {"256 per line", 256, 600, {}},
    {"lines of 5, 16, 3", 16, 60, {5, 16, 3}},
    {"lines of 1, 8, 2, 7", 8, 30, {1, 8, 2, 7}},
};

TEST(CellMappingAgreement, BothDirectionsAgreeForEveryByte) {
  for (const Document& document : kDocuments) {
    SCOPED_TRACE(document.name);
    THeadlessHost host;
    THexEditor hex(host);
    hex.SetBytesPerLine(document.bytesPerLine);
    LoadDocument(hex, document.size);
    if (!document.lineLengths.empty()) {
      hex.VariableLineLength = true;
      for (std::size_t line = 0; line < document.lineLengths.size(); ++line)
        hex.SetLineLength(static_cast<int>(line), document.lineLengths[line]);
    }
    // Hex columns start at 2 and take two per byte, so the gap follows the last pair: 7 bytes per
    // line put it at 16.
    const int gap = 2 * document.bytesPerLine + 2;

    for (int position = 0; position < document.size; ++position) {
      for (bool charPane : {false, true}) {
        const TGridCoord cell = hex.CellOfPosition(position, charPane);
        ASSERT_LT(cell.X, hex.ColCount()) << position;
        ASSERT_LT(cell.Y, hex.RowCount()) << position;
        EXPECT_EQ(hex.PositionOfCell(cell.X, cell.Y), position) << position << (charPane ? " char" : " hex");
        // Mapping a cell back sets CharField to the pane the cell was taken from.
        EXPECT_EQ(hex.CharField, charPane) << position;
        EXPECT_EQ(hex.LineOfPosition(position), cell.Y) << position;
        EXPECT_FALSE(hex.IsPastLineEnd(cell.X, cell.Y)) << position;
        EXPECT_NE(cell.X, gap) << position;
      }
      const TGridCoord first = hex.CellOfPosition(position, false);
      // Both columns of a hex pair name the same byte.
      EXPECT_EQ(hex.PositionOfCell(first.X + 1, first.Y), position) << "second hex column of " << position;
      // From the second hex column, TwinColumn reaches the byte's character column, and applied
      // again it returns the pair's first column.
      EXPECT_EQ(hex.TwinColumn(first.X + 1), hex.CellOfPosition(position, true).X) << position;
      EXPECT_EQ(hex.TwinColumn(hex.TwinColumn(first.X + 1)), first.X) << position;
    }

    // Every hex cell that shows a byte of its row maps back to that byte's
    // first column in the same row.
    for (int row = 0; row < hex.RowCount(); ++row) {
      for (int col = 2; col < gap; ++col) {
        // Short variable lines leave hex cells with no byte, and the last row can run past the
        // data.
        if (hex.IsPastLineEnd(col, row)) continue;
        const int position = hex.PositionOfCell(col, row);
        if (position >= document.size) continue;
        // Hex pairs start at the even column 2, so subtracting col % 2 gives the pair's first
        // column; for example, 13 becomes 12.
        EXPECT_EQ(hex.CellOfPosition(position, false), (TGridCoord{col - (col % 2), row})) << col << "," << row;
      }
    }
  }
}

}  // namespace
