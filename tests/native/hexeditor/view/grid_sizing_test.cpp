// The grid laid out for the control's layout: column widths from the font,
// rows from the document, the offset column, and relayout on changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_error.h"
#include "hexeditor_fixture.h"

namespace {

class Layout : public HexEditorWindow {
 protected:
  std::vector<int> Widths() const {
    std::vector<int> widths;
    for (int col = 0; col < hex.ColCount(); ++col) widths.push_back(hex.ColWidths(col));
    return widths;
  }
};

// Traces the default grid: the offset column is 4 characters of 9 pixels (36), and the marker
// column is one character (9). The 16 bytes are 32 digit columns in 8 groups of two bytes, and the
// digit that ends each group is doubled to 18. A gap column and 16 character columns, all 9 wide,
// come last, for 2 + 32 + 17 = 51 columns.
TEST_F(Layout, ColumnWidthsOfSixteenBytesInGroupsOfTwo) {
  Load(16);
  std::vector<int> expected{36, 9};
  for (int group = 0; group < 8; ++group) expected.insert(expected.end(), {9, 9, 9, 18});
  expected.insert(expected.end(), 17, 9);
  EXPECT_EQ(Widths(), expected);
  EXPECT_EQ(hex.CharWidth(), 9);
  EXPECT_EQ(hex.RowHeight(), 18);
  EXPECT_EQ(hex.DefaultRowHeight(), 18);
  EXPECT_EQ(hex.FixedCols(), 2);
  EXPECT_EQ(hex.FixedRows(), 0);
}

TEST_F(Layout, EmptyDocumentHasOneRowAndAOneLineMap) {
  Load(0);
  EXPECT_EQ(hex.RowCount(), 1);
  EXPECT_EQ(hex.ColCount(), 51);
  EXPECT_EQ(hex.OffsetChars(), 4);
  EXPECT_EQ(hex.LineMap(), (std::vector<int>{0, 16}));
}

TEST_F(Layout, RowsFollowTheDocumentsSize) {
  struct Case {
    int size, rows;
  };
  // Rows are the size divided by 16, rounded up. For example 17 bytes give 2 rows, and 100 bytes
  // give 7 rows, because 6 full lines hold only 96.
  constexpr Case cases[] = {{1, 1}, {16, 1}, {17, 2}, {33, 3}, {100, 7}};
  for (const auto& c : cases) {
    Load(c.size);
    EXPECT_EQ(hex.RowCount(), c.rows) << c.size << " bytes";
  }
}

TEST_F(Layout, OffsetColumnFitsTheLastLineStart) {
  struct Case {
    TOffsetDisplayStyle style;
    int bytesPerLine;
    int size;  // the last line starts at (size - 1) rounded down to a line
    int offsetChars;
  };
  // Worked cases: 497 bytes end at byte 496, which starts its line as 0x1F0, so "0x1F0:" is 6
  // characters. With 8 bytes per line, 1001 bytes end at 1000, which is a line start, so "1000:"
  // is 5 characters.
  constexpr Case cases[] = {
      {odHex, 16, 0, 4},       // 0x0:
      {odHex, 16, 497, 6},     // last line at 0x1F0
      {odDec, 8, 1001, 5},     // last line at 1000
      {odOctal, 16, 4097, 9},  // last line at 4096, octal 010000
      {odNone, 16, 4097, 0},   // no offsets
  };
  for (const auto& c : cases) {
    // Each case builds its own host and editor so that bytes per line and offset style are set
    // before the document loads, with no state left from the previous case.
    THeadlessHost otherHost;
    THexEditor other(otherHost);
    other.SetBytesPerLine(c.bytesPerLine);
    other.SetOffsetDisplay(c.style);
    LoadDocument(other, c.size);
    EXPECT_EQ(other.OffsetChars(), c.offsetChars) << static_cast<int>(c.style) << " size " << c.size;
    // The offset column is OffsetChars characters of the 9-pixel font.
    EXPECT_EQ(other.ColWidths(0), c.offsetChars * 9);
  }
}

TEST_F(Layout, OffsetDisplayRecomputesTheOffsetColumn) {
  Load(300);  // last line at 0x120 = 288
  EXPECT_EQ(hex.OffsetChars(), 6);
  // Records are cleared so that the invalidation count below comes only from the style change.
  // "0x120:" (6 characters) becomes "288:" (4 characters, 36 pixels).
  host.ClearRecords();
  hex.SetOffsetDisplay(odDec);
  EXPECT_EQ(hex.OffsetChars(), 4);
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
  // A group of one byte ends at every byte's second digit, so every odd column from 3 to 33 is
  // doubled. A group of 16 ends only at column 33. A group of 17 never ends inside a 16-byte line,
  // so no column is doubled. An argument of 0 raises an error and leaves 17 in place.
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
  // With a zero-width marker column, the first hex digit starts right after the 36-pixel offset
  // column.
  EXPECT_EQ(hex.ColWidths(1), 0);
  EXPECT_EQ(hex.CellRect(2, 0).Left, 36) << "the hex pane moves up to the offset column";
  hex.SetShowMarkerColumn(true);
  EXPECT_EQ(hex.ColWidths(1), 9);
}

TEST_F(Layout, TwoHundredFiftySixBytesPerLine) {
  Load(1000);
  // There are 2 + 512 hex + 1 gap + 256 character columns, 771 in all. 1000 bytes need 4 rows
  // because 3 full lines hold only 768. Column 513 is the last hex digit (2 + 511).
  hex.SetBytesPerLine(256);
  EXPECT_EQ(hex.ColCount(), 771);
  EXPECT_EQ(hex.RowCount(), 4);
  EXPECT_EQ(hex.ColWidths(513), 18) << "last hex column ends a group";
  EXPECT_EQ(hex.ColWidths(514), 9) << "gap";
  EXPECT_EQ(hex.ColWidths(770), 9) << "last character column";
}

TEST_F(Layout, ShortLineWithVariableLinesLaysTheGridOutAgain) {
  Load(20);
  hex.SetVariableLineLength(true);
  host.ClearRecords();
  hex.SetLineLength(0, 8);
  EXPECT_EQ(hex.LineStart(1), 8);
  EXPECT_EQ(hex.LineLength(0), 8);
  EXPECT_EQ(hex.RowCount(), 2) << "20 bytes: 8 on the first line, 12 on the second";
  EXPECT_TRUE(hex.IsPastLineEnd(18, 0));
  EXPECT_GT(host.WholeInvalidations, 0);

  // The same length again changes nothing.
  host.ClearRecords();
  // Setting a length equal to the current one must not trigger another whole-control redraw.
  hex.SetLineLength(0, 8);
  EXPECT_EQ(host.WholeInvalidations, 0);
}

TEST_F(Layout, LineLengthOutsideOneToBytesPerLineIsRefused) {
  Load(40);
  for (int bad : {0, 17, -1}) {
    ExpectError([&] { hex.SetLineLength(0, bad); }, "Invalid Line Length argument", std::to_string(bad));
  }
  EXPECT_EQ(hex.LineStart(1), 16);
}

TEST_F(Layout, FixedLinesKeepTheGridWhenALineLengthIsGiven) {
  Load(40);
  host.ClearRecords();
  // With fixed line lengths the map records 8, but LineStart, the row count and the display keep
  // 16-byte lines, and nothing is redrawn.
  hex.SetLineLength(0, 8);
  EXPECT_EQ(hex.LineMap()[1], 8);
  EXPECT_EQ(hex.LineStart(1), 16) << "the map is not in use";
  EXPECT_EQ(hex.RowCount(), 3);
  EXPECT_EQ(host.WholeInvalidations, 0);
}

TEST_F(Layout, UpdateGridSizeDropsTheReadWindow) {
  Load(40);
  // Reading memory fills a read window, so its start is no longer -1. UpdateGridSize resets the
  // window to -1 but keeps the size and the rows.
  hex.GetMemory(0);  // read through the window
  ASSERT_NE(hex.Document().WindowStart(), -1);
  hex.UpdateGridSize();
  EXPECT_EQ(hex.Document().WindowStart(), -1);
  EXPECT_EQ(hex.DataSize(), 40);
  EXPECT_EQ(hex.RowCount(), 3);
}

}  // namespace
