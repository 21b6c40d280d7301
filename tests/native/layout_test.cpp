// Columns, widths, rows, the offset column and the line map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid_document.h"
#include "expect_error.h"

namespace {

using grid_test::HexEditorWindow;
using grid_test::LoadDocument;

class Layout : public HexEditorWindow {
 protected:
  // Gathers the width of every column in order, so a whole row of widths can be compared in one
  // check.
  std::vector<int> Widths() const {
    std::vector<int> widths;
    for (int col = 0; col < hex.ColCount(); ++col) widths.push_back(hex.ColWidths(col));
    return widths;
  }
};

TEST_F(Layout, ColumnWidthsOfSixteenBytesInGroupsOfTwo) {
  Load(16);
  std::vector<int> expected{36, 9};
  for (int group = 0; group < 8; ++group) expected.insert(expected.end(), {9, 9, 9, 18});
  expected.insert(expected.end(), 17, 9);
  EXPECT_EQ(Widths(), expected);
  // In this editor CharWidth, RowHeight, OffsetChars and LineMap are read directly as fields
  // rather than through accessor calls.
  EXPECT_EQ(hex.CharWidth, 9);
  EXPECT_EQ(hex.RowHeight, 18);
  EXPECT_EQ(hex.DefaultRowHeight(), 18);
  EXPECT_EQ(hex.FixedCols(), 2);
  EXPECT_EQ(hex.FixedRows(), 0);
}

TEST_F(Layout, EmptyDocumentHasOneRowAndAOneLineMap) {
  Load(0);
  EXPECT_EQ(hex.RowCount(), 1);
  EXPECT_EQ(hex.ColCount(), 51);
  EXPECT_EQ(hex.OffsetChars, 4);
  EXPECT_EQ(hex.LineMap, (std::vector<int>{0, 16}));
}

TEST_F(Layout, RowsHoldBytesPerLineBytesEach) {
  struct Case {
    int size, rows;
  };
  constexpr Case cases[] = {{1, 1}, {16, 1}, {17, 2}, {33, 3}, {100, 7}};
  for (const auto& c : cases) {
    // Each size gets its own editor at the default of 16 bytes per line, so no earlier document
    // affects the row count.
    THeadlessHost otherHost;
    THexEditor other(otherHost);
    LoadDocument(other, c.size);
    EXPECT_EQ(other.RowCount(), c.rows) << c.size << " bytes";
  }
}

TEST_F(Layout, OffsetColumnFitsTheLastLineStart) {
  struct Case {
    TOffsetDisplayStyle style;
    int bytesPerLine;
    int size;  // the last line starts at (size - 1) rounded down to a line
    int offsetChars;
  };
  // The octal form of 0 is "00", so a 1-byte document needs 5 characters. An unknown style value
  // of 7 gets the same width as octal.
  constexpr Case cases[] = {
      {odHex, 16, 0, 4},                                // 0x0:
      {odHex, 16, 497, 6},                              // last line at 0x1F0
      {odDec, 8, 1001, 5},                              // last line at 1000
      {odOctal, 16, 1, 5},                              // octal text of 0 is 00
      {odOctal, 16, 4097, 9},                           // last line at 4096, octal 010000
      {odNone, 16, 4097, 0},                            // no offsets
      {static_cast<TOffsetDisplayStyle>(7), 16, 1, 5},  // unknown styles count as octal
  };
  for (const auto& c : cases) {
    THeadlessHost otherHost;
    THexEditor other(otherHost);
    other.SetBytesPerLine(c.bytesPerLine);
    other.SetOffsetDisplay(c.style);
    LoadDocument(other, c.size);
    EXPECT_EQ(other.OffsetChars, c.offsetChars) << static_cast<int>(c.style) << " size " << c.size;
    EXPECT_EQ(other.ColWidths(0), c.offsetChars * 9);
  }
}

TEST_F(Layout, OffsetDisplayRecomputesTheOffsetColumn) {
  Load(300);  // last line at 0x120 = 288
  EXPECT_EQ(hex.OffsetChars, 6);
  host.ClearRecords();
  hex.SetOffsetDisplay(odDec);
  EXPECT_EQ(hex.OffsetChars, 4);
  EXPECT_EQ(hex.ColWidths(0), 36);
  EXPECT_GT(host.WholeInvalidations, 0);
}

TEST_F(Layout, BytesPerColumnPicksTheDoubleWidthColumns) {
  Load(16);
  const auto doubleColumns = [&] {
    std::vector<int> cols;
    for (int col = 2; col <= 33; ++col)
      if (hex.ColWidths(col) == 18) cols.push_back(col);
    return cols;
  };
  hex.SetBytesPerColumn(1);
  EXPECT_EQ(doubleColumns(), (std::vector<int>{3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}));
  hex.SetBytesPerColumn(16);
  EXPECT_EQ(doubleColumns(), (std::vector<int>{33}));
  hex.SetBytesPerColumn(17);
  EXPECT_EQ(doubleColumns(), std::vector<int>{});
  ExpectError([&] { hex.SetBytesPerColumn(0); }, "Invalid BytesPerColumn argument");
  EXPECT_EQ(hex.BytesPerColumn(), 17);
}

TEST_F(Layout, HiddenMarkerColumnHasNoWidth) {
  Load(16);
  hex.SetShowMarkerColumn(false);
  EXPECT_EQ(hex.ColWidths(1), 0);
  EXPECT_EQ(hex.CellRect(2, 0).Left, 36) << "the hex pane moves up to the offset column";
  hex.SetShowMarkerColumn(true);
  EXPECT_EQ(hex.ColWidths(1), 9);
}

TEST_F(Layout, TwoHundredFiftySixBytesPerLine) {
  Load(1000);
  hex.SetBytesPerLine(256);
  EXPECT_EQ(hex.ColCount(), 771);
  EXPECT_EQ(hex.RowCount(), 4);
  EXPECT_EQ(hex.ColWidths(513), 18) << "last hex column ends a group";
  EXPECT_EQ(hex.ColWidths(514), 9) << "gap";
  EXPECT_EQ(hex.ColWidths(770), 9) << "last character column";
}

TEST_F(Layout, ShortFirstLineShiftsTheLineMap) {
  Load(20);
  hex.VariableLineLength = true;
  hex.SetLineLength(0, 8);
  ASSERT_GE(hex.LineMap.size(), 4u);
  EXPECT_EQ(std::vector<int>(hex.LineMap.begin(), hex.LineMap.begin() + 4), (std::vector<int>{0, 8, 24, 40}));
  EXPECT_EQ(hex.LineStart(1), 8);
  EXPECT_EQ(hex.LineLength(0), 8);
  EXPECT_EQ(hex.LineLength(1), 16);
  EXPECT_EQ(hex.RowCount(), 2) << "20 bytes: 8 on the first line, 12 on the second";

  struct Cell {
    int col, row;
    bool pastEnd;
  };
  // Columns 17 and 42 hold byte 7 and are inside the line, while columns 18 and 43 hold byte 8 and
  // are past it. The gap column 34 counts as past the end, but the offset and marker columns never
  // do. Row 1, column 33 (byte 23) counts as inside even though the data ends at byte 19, because
  // only the line's length is checked.
  constexpr Cell cells[] = {{17, 0, false}, {18, 0, true}, {42, 0, false}, {43, 0, true},
                            {34, 0, true},  {0, 0, false}, {1, 0, false},  {33, 1, false}};
  for (const auto& c : cells) EXPECT_EQ(hex.IsPastLineEnd(c.col, c.row), c.pastEnd) << c.col << "," << c.row;
}

TEST_F(Layout, LinesPastTheMapAreCreatedFullLength) {
  Load(100);
  hex.VariableLineLength = true;
  hex.SetLineLength(2, 3);
  EXPECT_EQ(hex.LineStart(3), 35);
  EXPECT_EQ(hex.LineStart(9), 131) << "the map grows on demand";
  EXPECT_EQ(hex.RowCount(), 8) << "lines of 16, 16, 3, 16, 16, 16, 16 hold 99 bytes; the 100th needs an eighth";
}

TEST_F(Layout, LineBeforeTheFirstIsOutsideTheLineMap) {
  Load(40);
  hex.VariableLineLength = true;
  hex.SetLineLength(0, 8);
  const auto map = hex.LineMap;
  // Negative line numbers raise a list-index error that names the number, and the map is left
  // unchanged.
  for (int line : {-1, -2, -1000}) {
    const std::string error = "List index out of bounds (" + std::to_string(line) + ")";
    ExpectError([&] { hex.LineStart(line); }, error, "LineStart");
    ExpectError([&] { hex.LineLength(line); }, error, "LineLength");
  }
  EXPECT_EQ(hex.LineMap, map);
  EXPECT_EQ(hex.LineStart(0), 0);
  EXPECT_EQ(hex.LineLength(0), 8);
}

TEST_F(Layout, LineLengthOutsideOneToBytesPerLineIsRefused) {
  Load(40);
  for (int bad : {0, 17, -1}) {
    ExpectError([&] { hex.SetLineLength(0, bad); }, "Invalid Line Length argument", std::to_string(bad));
  }
  EXPECT_EQ(hex.LineMap[1], 16);
}

TEST_F(Layout, FixedLinesMeasureEachLineLengthAgainstBytesPerLine) {
  Load(40);
  // With fixed line lengths, LineStart ignores the map and keeps 16-byte lines.
  hex.SetLineLength(0, 8);
  hex.SetLineLength(0, 8);
  EXPECT_EQ(hex.LineMap[1], 0);
  EXPECT_EQ(hex.LineStart(1), 16) << "the map is not in use";
}

TEST_F(Layout, UpdateGridSizeDropsMarksPastTheEndAndTheReadWindow) {
  Load(40);
  // 60 change marks are set on a 40-byte document, a window is loaded, and the file shrinks to 30
  // bytes. UpdateGridSize trims the marks to 30, drops the window, and leaves 2 rows (16 + 14
  // bytes).
  hex.ChangedBytes.assign(60, true);
  hex.LoadWindow(0);
  ASSERT_NE(hex.WindowStart, -1);
  hex.WorkingFile->SetSize(30);
  hex.UpdateGridSize();
  EXPECT_EQ(hex.ChangedBytes.size(), 30u);
  EXPECT_EQ(hex.WindowStart, -1);
  EXPECT_EQ(hex.DataSize(), 30);
  EXPECT_EQ(hex.RowCount(), 2);
}

TEST(IntToOctal, OctalDigitsWithALeadingZero) {
  // The octal text always starts with a zero, so 0 becomes "00" and 511 becomes "0777".
  EXPECT_EQ(IntToOctal(0), "00");
  EXPECT_EQ(IntToOctal(8), "010");
  EXPECT_EQ(IntToOctal(511), "0777");
  EXPECT_EQ(IntToOctal(4096), "010000");
}

}  // namespace
