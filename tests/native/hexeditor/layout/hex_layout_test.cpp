// The layout value on its own: columns, lines, the line map and the mapping
// between cells and positions, as tables of cases.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "expect_error.h"
#include "hexeditor/layout/hex_layout.h"

namespace {

// bytesPerLine bytes per line in groups of two, fixed lines.
THexLayout Fixed(int bytesPerLine, int dataSize) { return THexLayout(bytesPerLine, 2, false, {}, dataSize); }

// Variable lines whose first lines have the given lengths, in that order.
THexLayout WithLines(int bytesPerLine, int dataSize, const std::vector<int>& lengths) {
  // Variable lines are switched on before the lengths are given, because lengths given while lines
  // are fixed are measured against BytesPerLine. Each With call returns a new layout, hence the
  // reassignment.
  THexLayout layout = Fixed(bytesPerLine, dataSize).WithVariableLineLength(true);
  for (std::size_t line = 0; line < lengths.size(); ++line)
    layout = layout.WithLineLength(static_cast<int>(line), lengths[line]);
  return layout;
}

TEST(HexLayoutColumns, KindOfEveryColumn) {
  struct Case {
    int bytesPerLine;
    int col;
    TColumnKind kind;
  };
  // With n bytes per line: 0 is the offset, 1 the marker, hex runs 2 to 2n + 1, the gap is 2n + 2,
  // characters run 2n + 3 to 3n + 2, and ColCount is 3n + 3. For 16: hex 2..33, gap 34, characters
  // 35..50, 51 columns.
  constexpr Case cases[] = {
      {16, -1, TColumnKind::Outside}, {16, 0, TColumnKind::Offset}, {16, 1, TColumnKind::Marker},
      {16, 2, TColumnKind::Hex},      {16, 33, TColumnKind::Hex},   {16, 34, TColumnKind::Gap},
      {16, 35, TColumnKind::Char},    {16, 50, TColumnKind::Char},  {16, 51, TColumnKind::Outside},
      {1, 3, TColumnKind::Hex},       {1, 4, TColumnKind::Gap},     {1, 5, TColumnKind::Char},
      {1, 6, TColumnKind::Outside},   {256, 513, TColumnKind::Hex}, {256, 514, TColumnKind::Gap},
      {256, 770, TColumnKind::Char},  {256, 771, TColumnKind::Outside},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Fixed(c.bytesPerLine, 0).KindOfColumn(c.col), c.kind) << c.bytesPerLine << " per line, column " << c.col;
  const THexLayout layout = Fixed(16, 0);
  EXPECT_EQ(layout.ColCount(), 51);
  EXPECT_EQ(layout.HexColumns(), 32);
  EXPECT_EQ(layout.GapColumn(), 34);
  EXPECT_EQ(layout.FirstCharColumn(), 35);
  EXPECT_EQ(Fixed(256, 0).ColCount(), 771);
}

TEST(HexLayoutColumns, GroupsEndInADoubleWidthColumn) {
  struct Case {
    int bytesPerColumn;
    std::vector<int> groupEnds;
  };
  // A group ends on the second column of its last byte: with 2 bytes per column the first group
  // ends at 2 + 2 * 2 - 1 = 5, then every 4 columns up to 33.
  const Case cases[] = {
      {1, {3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33}},
      {2, {5, 9, 13, 17, 21, 25, 29, 33}},
      {16, {33}},
      {17, {}},  // wider than the line: no group ends on it
  };
  for (const auto& c : cases) {
    const THexLayout layout = Fixed(16, 0).WithBytesPerColumn(c.bytesPerColumn);
    EXPECT_EQ(layout.BytesPerColumn(), c.bytesPerColumn);
    std::vector<int> ends;
    // Scanning from -1 to ColCount also checks that no column outside the hex pane ends a group.
    for (int col = -1; col <= layout.ColCount(); ++col)
      if (layout.EndsGroup(col)) ends.push_back(col);
    EXPECT_EQ(ends, c.groupEnds) << c.bytesPerColumn << " bytes per column";
  }
}

TEST(HexLayoutColumns, TwinColumnsShowTheSameByte) {
  struct Case {
    int col;
    int twin;
    bool inCharPane;
  };
  // Columns 12 and 13 are byte 5's hex columns and 40 its character column (35 + 5). The flag
  // reports the pane of the column passed in, not the twin's.
  constexpr Case cases[] = {{12, 40, false}, {13, 40, false}, {40, 12, true}, {2, 35, false},
                            {50, 32, true},  {34, 51, false}};  // the gap's twin: one past the last column
  const THexLayout layout = Fixed(16, 100);
  for (const auto& c : cases) {
    // Seeded with the opposite value so the test sees the call actually write the flag.
    bool inCharPane = !c.inCharPane;
    EXPECT_EQ(layout.TwinColumn(c.col, inCharPane), c.twin) << c.col;
    EXPECT_EQ(inCharPane, c.inCharPane) << c.col;
  }
}

// Which digit of its byte a hex column shows, and which nibble that is,
// for the first and the last byte of lines of any length.
TEST(HexLayoutColumns, DigitAndNibbleOfEveryHexColumn) {
  for (const int bytesPerLine : {1, 3, 16, 256}) {
    const THexLayout layout = Fixed(bytesPerLine, 0);
    // The digit is 0 on a byte's first hex column and 1 on its second; with the second argument
    // true, the high nibble moves to the second column.
    for (int col = THexLayout::FirstHexColumn; col < layout.GapColumn(); ++col) {
      const int digit = THexLayout::DigitOfColumn(col);
      const TCellPlace place = layout.PlaceOfCell(col, 0);
      // The byte's first column is the one CellOfPosition gives.
      EXPECT_EQ(digit, col - layout.CellOfPosition(place.Position, false).Col) << col;
      EXPECT_EQ(place.Digit, digit) << col;
      EXPECT_EQ(THexLayout::ShowsHighNibble(col, false), digit == 0) << col;
      EXPECT_EQ(THexLayout::ShowsHighNibble(col, true), digit == 1) << col;
    }
  }
}

// Groups of BytesPerColumn bytes alternate from the first hex column on,
// and each ends in its double-width column.
TEST(HexLayoutColumns, GroupParityAlternatesFromTheFirstHexColumn) {
  struct Case {
    int bytesPerColumn;
    std::vector<int> oddGroupColumns;  // of the first 12 hex columns, 2 .. 13
  };
  // With 1 byte per group each byte's pair of columns alternates, starting odd at 2..3; with 2
  // bytes a group spans four columns, so 2..5 and 10..13 are odd; with 16 the whole span is one
  // odd group.
  const Case cases[] = {
      {1, {2, 3, 6, 7, 10, 11}},
      {2, {2, 3, 4, 5, 10, 11, 12, 13}},
      {3, {2, 3, 4, 5, 6, 7}},
      {16, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
  };
  for (const auto& c : cases) {
    const THexLayout layout = Fixed(16, 0).WithBytesPerColumn(c.bytesPerColumn);
    std::vector<int> odd;
    for (int col = THexLayout::FirstHexColumn; col < THexLayout::FirstHexColumn + 12; ++col)
      if (layout.InOddGroup(col)) odd.push_back(col);
    EXPECT_EQ(odd, c.oddGroupColumns) << c.bytesPerColumn << " bytes per column";
    // A group's last column ends it; the next column starts the other parity.
    for (int col = THexLayout::FirstHexColumn; col + 1 < layout.GapColumn(); ++col)
      EXPECT_EQ(layout.EndsGroup(col), layout.InOddGroup(col) != layout.InOddGroup(col + 1)) << col;
  }
}

TEST(HexLayoutLines, RowsHoldBytesPerLineBytesEach) {
  struct Case {
    int bytesPerLine, size, rows;
  };
  // Rows are the size over bytes per line, rounded up, but never fewer than one: 0 and -1 bytes
  // still give a row, 17 bytes give 2, 100 give 7.
  constexpr Case cases[] = {{16, 0, 1}, {16, -1, 1}, {16, 1, 1},  {16, 16, 1},  {16, 17, 2},
                            {16, 33, 3}, {16, 100, 7}, {1, 5, 5}, {256, 1000, 4}};
  for (const auto& c : cases) {
    const THexLayout layout = Fixed(c.bytesPerLine, c.size);
    EXPECT_EQ(layout.RowCount(), c.rows) << c.size << " bytes, " << c.bytesPerLine << " per line";
    EXPECT_EQ(layout.LineStart(3), 3 * c.bytesPerLine);
    EXPECT_EQ(layout.LineLength(3), c.bytesPerLine);
  }
}

// 16 bytes per line, line 0 cut to 8: lines start at 0, 8, 24, 40, ...
TEST(HexLayoutLines, ShortFirstLineShiftsTheLinesAfterIt) {
  const THexLayout layout = WithLines(16, 20, {8});
  const int starts[] = {0, 8, 24, 40, 56};
  for (int line = 0; line < 5; ++line) EXPECT_EQ(layout.LineStart(line), starts[line]) << line;
  EXPECT_EQ(layout.LineLength(0), 8);
  EXPECT_EQ(layout.LineLength(1), 16);
  EXPECT_EQ(layout.RowCount(), 2) << "20 bytes: 8 on the first line, 12 on the second";

  struct Cell {
    int col, row;
    bool pastEnd;
  };
  constexpr Cell cells[] = {{17, 0, false}, {18, 0, true}, {42, 0, false}, {43, 0, true},
                            {34, 0, true},  {0, 0, false}, {1, 0, false},  {33, 1, false}};
  for (const auto& c : cells) EXPECT_EQ(layout.IsPastLineEnd(c.col, c.row), c.pastEnd) << c.col << "," << c.row;
  EXPECT_FALSE(layout.WithVariableLineLength(false).IsPastLineEnd(18, 0)) << "fixed lines are never short";
}

TEST(HexLayoutLines, LinesPastTheGivenOnesFollowAtFullLength) {
  const THexLayout layout = WithLines(16, 100, {16, 16, 3});
  EXPECT_EQ(layout.LineStart(3), 35);
  EXPECT_EQ(layout.LineStart(9), 131);
  EXPECT_EQ(layout.RowCount(), 8) << "lines of 16, 16, 3, 16, 16, 16, 16 hold 99 bytes; the 100th needs an eighth";
  // The map keeps one entry more than the lines given: three lengths make four entries, one length
  // makes two.
  EXPECT_EQ(layout.LineMap().size(), 4u) << "only the lines given are stored";
}

// A huge document with variable lines costs what its given lines cost.
TEST(HexLayoutLines, HugeDocumentsStoreOnlyTheGivenLines) {
  const THexLayout layout = WithLines(16, 0x7FFF0000, {5});
  EXPECT_EQ(layout.LineMap().size(), 2u);
  EXPECT_EQ(layout.RowCount(), (0x7FFF0000 - 5 + 15) / 16 + 1);
  const int last = layout.RowCount() - 1;
  EXPECT_EQ(layout.LineStart(last), 5 + (last - 1) * 16);
  EXPECT_EQ(layout.LineOfPosition(0x7FFF0000 - 1), last);
  EXPECT_EQ(layout.LineOfPosition(5 + 1000 * 16), 1001);
}

TEST(HexLayoutLines, LineBeforeTheFirstIsOutsideTheLineMap) {
  const THexLayout layout = WithLines(16, 40, {8});
  for (int line : {-1, -2, -1000}) {
    const std::string error = "List index out of bounds (" + std::to_string(line) + ")";
    ExpectError([&] { static_cast<void>(layout.LineStart(line)); }, error, "LineStart");
    ExpectError([&] { static_cast<void>(layout.LineLength(line)); }, error, "LineLength");
  }
  EXPECT_EQ(layout.LineStart(0), 0);
  EXPECT_EQ(layout.LineLength(0), 8);
}

TEST(HexLayoutLines, LineLengthOutsideOneToBytesPerLineIsRefused) {
  const THexLayout layout = Fixed(16, 40);
  // Lengths must lie in 1..BytesPerLine; the refused calls leave the layout's map empty.
  for (int bad : {0, 17, -1}) {
    ExpectError([&] { static_cast<void>(layout.WithLineLength(0, bad)); }, "Invalid Line Length argument",
                std::to_string(bad));
  }
  EXPECT_TRUE(layout.LineMap().empty());
}

TEST(HexLayoutLines, FixedLinesMeasureEachLineLengthAgainstBytesPerLine) {
  // Given twice while lines are fixed, the map's second entry ends up 0; LineStart ignores it
  // until variable lines are switched on.
  const THexLayout layout = Fixed(16, 40).WithLineLength(0, 8).WithLineLength(0, 8);
  ASSERT_GE(layout.LineMap().size(), 2u);
  EXPECT_EQ(layout.LineMap()[1], 0);
  EXPECT_EQ(layout.LineStart(1), 16) << "the map is not in use";
  EXPECT_EQ(layout.WithVariableLineLength(true).LineStart(1), 0) << "but it is kept";
}

TEST(HexLayoutLines, BytesPerLineDropsTheLineMap) {
  // A new bytes per line turns variable lines off and discards the map; 100 bytes at 10 per line
  // give 10 rows and 20 hex columns, while bytes per column stays 2.
  const THexLayout layout = WithLines(16, 100, {5}).WithBytesPerLine(10);
  EXPECT_FALSE(layout.VariableLineLength());
  EXPECT_TRUE(layout.LineMap().empty());
  EXPECT_EQ(layout.LineStart(1), 10);
  EXPECT_EQ(layout.RowCount(), 10);
  EXPECT_EQ(layout.HexColumns(), 20);
  EXPECT_EQ(layout.BytesPerColumn(), 2);
}

// The line of a position against a walk over every row's start.
TEST(HexLayoutLines, LineOfPositionMatchesAWalkOverTheRows) {
  // A fixed seed makes every run check the same 200 layouts: 1..20 bytes per line, up to 399 bytes
  // and up to 11 given lengths of 1..bytesPerLine.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    const int bytesPerLine = 1 + static_cast<int>(random() % 20);
    const int size = static_cast<int>(random() % 400);
    std::vector<int> lengths(random() % 12);
    for (int& length : lengths) length = 1 + static_cast<int>(random() % static_cast<unsigned>(bytesPerLine));
    // Lengths given while lines were fixed measure against BytesPerLine, so
    // the map need not rise; the walk is the reference either way.
    THexLayout layout = Fixed(bytesPerLine, size);
    // One round in four gives its lengths while lines are fixed and only then switches variable
    // lines on, as the other rounds do.
    const bool givenWhileFixed = round % 4 == 0;
    if (!givenWhileFixed) layout = layout.WithVariableLineLength(true);
    for (std::size_t line = 0; line < lengths.size(); ++line)
      layout = layout.WithLineLength(static_cast<int>(line), lengths[line]);
    layout = layout.WithVariableLineLength(true);
    // From two before the data to 40 past it: the expected line is the row before the first row
    // whose start exceeds the position, so -1 before row 0, and the last row when no start does.
    for (int position = -2; position < size + 40; ++position) {
      int expected = layout.RowCount() - 1;
      for (int row = 0; row < layout.RowCount(); ++row)
        if (position < layout.LineStart(row)) {
          expected = row - 1;
          break;
        }
      ASSERT_EQ(layout.LineOfPosition(position), expected)
          << "round " << round << " position " << position << " per line " << bytesPerLine;
    }
  }
}

TEST(HexLayoutCells, PlaceOfCellWithSixteenBytesPerLine) {
  struct Case {
    int col, row;
    TCellPlace place;
  };
  // A place is position, pane and digit. Row 3 starts at 48, so columns 12, 13 and 40 all show
  // byte 53. The offset column gives the byte before its row (31 on row 2, -1 clamped to 0 on row
  // 0); the marker column gives the row's first byte; column 50 of row 6 is 96 + 15 = 111 although
  // only 100 bytes exist.
  constexpr Case cases[] = {
      {12, 3, {53, false, 0}}, {13, 3, {53, false, 1}}, {40, 3, {53, true, 0}},
      {34, 0, {16, false, 0}},  // the gap: the first byte of the next row
      {0, 0, {0, false, 0}},    // the offset column: the byte before the row, clamped
      {0, 2, {31, false, 0}},  {1, 2, {32, false, 0}},  {50, 6, {111, true, 0}},  // past the data: not clamped
  };
  const THexLayout layout = Fixed(16, 100);
  for (const auto& c : cases) EXPECT_EQ(layout.PlaceOfCell(c.col, c.row), c.place) << c.col << "," << c.row;
}

TEST(HexLayoutCells, CellOfPosition) {
  struct Case {
    const char* name;
    THexLayout layout;
    int position;
    bool inCharPane;
    TLayoutCell cell;
  };
  const Case cases[] = {
      {"hex pane", Fixed(16, 100), 53, false, {12, 3}},
      {"character pane", Fixed(16, 100), 53, true, {40, 3}},
      {"negative, hex pane", Fixed(16, 0), -1, false, {2, 0}},
      {"negative, character pane", Fixed(16, 0), -1, true, {2, 0}},
      {"empty document", Fixed(16, 0), 0, false, {2, 0}},
      {"variable lines, hex pane", WithLines(16, 40, {5}), 7, false, {6, 1}},
      {"variable lines, character pane", WithLines(16, 40, {5}), 7, true, {37, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.layout.CellOfPosition(c.position, c.inCharPane), c.cell) << c.name;
}

TEST(HexLayoutCells, LineOfPosition) {
  struct Case {
    const char* name;
    THexLayout layout;
    int position;
    int line;
  };
  const Case cases[] = {
      {"fixed, negative", Fixed(16, 40), -1, 0},
      {"variable, negative", WithLines(16, 40, {5}), -1, -1},
      // Rows start at 0, 5, 21, 37.
      {"variable, end of row 0", WithLines(16, 40, {5}), 4, 0},
      {"variable, start of row 1", WithLines(16, 40, {5}), 5, 1},
      {"variable, end of row 2", WithLines(16, 40, {5}), 36, 2},
      {"variable, start of row 3", WithLines(16, 40, {5}), 37, 3},
      {"variable, beyond the data", WithLines(16, 40, {5}), 1000, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(c.layout.LineOfPosition(c.position), c.line) << c.name;
}

// For every byte of a few documents: both directions agree in both panes.
struct Document {
  const char* name;
  int bytesPerLine;
  int size;
  std::vector<int> lineLengths;  // empty: fixed line length
};

const Document kDocuments[] = {
    {"16 per line, 40 bytes", 16, 40, {}},
    {"16 per line, 100 bytes", 16, 100, {}},
    {"1 per line", 1, 5, {}},
    {"7 per line", 7, 50, {}},
    {"256 per line", 256, 600, {}},
    {"lines of 5, 16, 3", 16, 60, {5, 16, 3}},
    {"lines of 1, 8, 2, 7", 8, 30, {1, 8, 2, 7}},
};

TEST(HexLayoutCells, BothDirectionsAgreeForEveryByte) {
  for (const Document& document : kDocuments) {
    SCOPED_TRACE(document.name);
    const THexLayout layout = document.lineLengths.empty()
                                  ? Fixed(document.bytesPerLine, document.size)
                                  : WithLines(document.bytesPerLine, document.size, document.lineLengths);
    // Each byte must round-trip in each pane: its cell lies inside the grid, maps back to it on
    // digit 0, sits on the byte's line, is not past the line end and has its pane's column kind.
    for (int position = 0; position < document.size; ++position) {
      for (bool charPane : {false, true}) {
        const TLayoutCell cell = layout.CellOfPosition(position, charPane);
        ASSERT_LT(cell.Col, layout.ColCount()) << position;
        ASSERT_LT(cell.Row, layout.RowCount()) << position;
        EXPECT_EQ(layout.PlaceOfCell(cell.Col, cell.Row), (TCellPlace{position, charPane, 0}))
            << position << (charPane ? " char" : " hex");
        EXPECT_EQ(layout.LineOfPosition(position), cell.Row) << position;
        EXPECT_FALSE(layout.IsPastLineEnd(cell.Col, cell.Row)) << position;
        EXPECT_EQ(layout.KindOfColumn(cell.Col), charPane ? TColumnKind::Char : TColumnKind::Hex) << position;
      }
      const TLayoutCell first = layout.CellOfPosition(position, false);
      EXPECT_EQ(layout.PlaceOfCell(first.Col + 1, first.Row), (TCellPlace{position, false, 1}))
          << "second hex column of " << position;
      // The twin of the second hex column is the byte's character column, and the twin of that
      // character column is the first hex column, not the second.
      bool inCharPane = false;
      const int twin = layout.TwinColumn(first.Col + 1, inCharPane);
      EXPECT_EQ(twin, layout.CellOfPosition(position, true).Col) << position;
      EXPECT_EQ(layout.TwinColumn(twin, inCharPane), first.Col) << position;
    }

    // Every hex cell that shows a byte of its row maps back to that byte's
    // first column in the same row.
    for (int row = 0; row < layout.RowCount(); ++row) {
      for (int col = THexLayout::FirstHexColumn; col < layout.GapColumn(); ++col) {
        // Cells past a short line's end, or past the data, show no byte and are skipped.
        if (layout.IsPastLineEnd(col, row)) continue;
        const int position = layout.PlaceOfCell(col, row).Position;
        if (position >= document.size) continue;
        // Hex columns start at the even column 2 and each byte takes two, so col - col % 2 is the
        // byte's first column: 13 gives 12.
        EXPECT_EQ(layout.CellOfPosition(position, false), (TLayoutCell{col - (col % 2), row})) << col << "," << row;
      }
    }
  }
}

}  // namespace
