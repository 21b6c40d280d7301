// THexLayout: where a hex editor shows each byte, as pure arithmetic. A
// line of B bytes has 3B + 3 columns:
//   0             the line's offset
//   1             the marker digit
//   2 .. 2B+1     the hex pane, two columns per byte
//   2B+2          a blank gap
//   2B+3 .. 3B+2  the character pane, one column per byte
// Lines hold B bytes each, or, with variable line lengths, 1 to B bytes as
// the line map says. A layout never changes: the With... functions give a
// new one, and the owner keeps the latest. Every question about a column
// (its kind, which digit of its byte it shows, its group) is answered here,
// so no other code needs to know a column by its number.
#pragma once

#include <cstdint>
#include <vector>

enum class TColumnKind : std::uint8_t { Offset, Marker, Hex, Gap, Char, Outside };

// A cell of the grid: column, then row.
struct TLayoutCell {
  int Col = 0;
  int Row = 0;
  bool operator==(const TLayoutCell&) const = default;
};

// What a cell shows: the byte's position (clamped at 0, not at the end of
// the data), whether the cell lies in the character pane, and for the hex
// pane which of the byte's two columns it is (0 the first, 1 the second).
struct TCellPlace {
  int Position = 0;
  bool InCharPane = false;
  int Digit = 0;
  bool operator==(const TCellPlace&) const = default;
};

class THexLayout {
 public:
  static constexpr int OffsetColumn = 0;
  static constexpr int MarkerColumn = 1;
  // The offset and marker columns stay in place when the grid scrolls sideways.
  static constexpr int FixedColumns = 2;
  static constexpr int FirstHexColumn = FixedColumns;

  // Sixteen bytes per line in groups of two, fixed lines, no data.
  THexLayout() : THexLayout(16, 2, false, {}, 0) {}
  // lineStarts: the starts of the first lines (entry i + 1 minus entry i is
  // the length of line i); lines past them follow at bytesPerLine each.
  THexLayout(int bytesPerLine, int bytesPerColumn, bool variableLineLength, std::vector<int> lineStarts, int dataSize);

  int BytesPerLine() const { return FBytesPerLine; }
  int BytesPerColumn() const { return FHexGroupColumns / 2; }
  bool VariableLineLength() const { return FVariableLineLength; }
  int DataSize() const { return FDataSize; }
  // The line starts given so far (see the constructor).
  const std::vector<int>& LineMap() const { return FLineStarts; }

  // ---- Columns.
  int ColCount() const { return 3 * FBytesPerLine + 3; }
  int HexColumns() const { return 2 * FBytesPerLine; }
  int HexGroupColumns() const { return FHexGroupColumns; }
  int GapColumn() const { return HexColumns() + 2; }
  int FirstCharColumn() const { return HexColumns() + 3; }
  TColumnKind KindOfColumn(int col) const;
  // Hex columns that end a group of BytesPerColumn bytes are twice as wide.
  bool EndsGroup(int col) const;
  // The column of the other pane that shows the same byte. The gap's twin is
  // one past the last column; inCharPane tells whether col itself is in the
  // character pane.
  int TwinColumn(int col, bool& inCharPane) const;
  // For a hex column, which of its byte's two columns it is: 0 the first, 1
  // the second.
  static int DigitOfColumn(int col) { return (col - FirstHexColumn) % 2; }
  // Whether a hex column shows the high nibble of its byte: the first column
  // does, the second with swapNibbles.
  static bool ShowsHighNibble(int col, bool swapNibbles) { return DigitShowsHighNibble(DigitOfColumn(col), swapNibbles); }
  static bool DigitShowsHighNibble(int digit, bool swapNibbles) { return digit == (swapNibbles ? 1 : 0); }
  // Whether a hex column lies in the 1st, 3rd, 5th ... group of
  // BytesPerColumn bytes of its line.
  bool InOddGroup(int col) const { return (col - FirstHexColumn) / FHexGroupColumns % 2 == 0; }

  // ---- Lines. Lines are counted from 0; with variable lines a negative line
  // raises the list's index error.
  int RowCount() const { return FRowCount; }
  int LineStart(int line) const;
  int LineLength(int line) const;
  // The row that holds a position: -1 for a negative position with variable
  // lines, the last row for one beyond the data.
  int LineOfPosition(int position) const;
  // With variable lines, the rows that the data needs; 0 without data.
  int CountVariableRows() const;
  // With variable lines, whether a cell lies beyond the end of its short line.
  bool IsPastLineEnd(int col, int row) const;

  // ---- Cells and positions.
  TCellPlace PlaceOfCell(int col, int row) const;
  // The byte's first hex column, or its character column; (FirstHexColumn,
  // 0) for a negative position.
  TLayoutCell CellOfPosition(int position, bool inCharPane) const;

  // ---- New layouts. WithBytesPerLine drops the line map and variable lines.
  THexLayout WithBytesPerLine(int bytesPerLine) const;
  THexLayout WithBytesPerColumn(int bytesPerColumn) const;
  THexLayout WithVariableLineLength(bool variableLineLength) const;
  THexLayout WithDataSize(int dataSize) const;
  THexLayout WithoutLineMap() const;
  // Gives a line its own length, 1 to BytesPerLine (else raises "Invalid
  // Line Length argument"); every later line moves with it. Without
  // variable lines the old length counts as BytesPerLine, whatever the map says.
  THexLayout WithLineLength(int line, int length) const;

 private:
  int FBytesPerLine;
  int FHexGroupColumns;
  bool FVariableLineLength;
  std::vector<int> FLineStarts;
  int FDataSize;
  int FRowCount;
};
