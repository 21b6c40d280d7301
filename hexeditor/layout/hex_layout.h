// THexLayout: where a hex editor shows each byte, as pure arithmetic. A
// line of B bytes has 3B + 3 columns:
//   0             the line's offset
//   1             the marker digit
//   2 .. 2B+1     the hex pane, two columns per byte
//   2B+2          a blank gap
//   2B+3 .. 3B+2  the character pane, one column per byte
// Lines hold B bytes each, or, with variable line lengths, 1 to B bytes as
// the line map says. A layout never changes: the With... functions give a
// new one, and the owner keeps the latest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class TOffsetDisplayStyle : std::uint8_t { odHex, odDec, odOctal, odNone };
using enum TOffsetDisplayStyle;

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

// Octal digits with one leading "0": 0 gives "00", 8 gives "010".
std::string IntToOctal(int value);

// Characters of the offset column for a document whose last line starts at
// lastLineStart: the digits, plus the prefix and separator that painting
// adds. Unknown styles count as octal.
int OffsetColumnChars(TOffsetDisplayStyle style, int lastLineStart);

class THexLayout {
 public:
  static constexpr int FirstHexColumn = 2;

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
  // The byte's first hex column, or its character column; (2, 0) for a
  // negative position.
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
