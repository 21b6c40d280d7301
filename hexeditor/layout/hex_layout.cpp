#include "hexeditor/layout/hex_layout.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/types.h"

THexLayout::THexLayout(int bytesPerLine, int bytesPerColumn, bool variableLineLength, std::vector<int> lineStarts,
                       int dataSize)
    : FBytesPerLine(bytesPerLine),
      FHexGroupColumns(2 * bytesPerColumn),
      FVariableLineLength(variableLineLength),
      FLineStarts(std::move(lineStarts)),
      FDataSize(dataSize),
      FRowCount(1) {
  if (FDataSize > 0)
    FRowCount = FVariableLineLength ? CountVariableRows() : (FDataSize + FBytesPerLine - 1) / FBytesPerLine;
}

// ---- Columns

TColumnKind THexLayout::KindOfColumn(int col) const {
  if (col < 0 || col >= ColCount()) return TColumnKind::Outside;
  if (col == OffsetColumn) return TColumnKind::Offset;
  if (col == MarkerColumn) return TColumnKind::Marker;
  if (col < GapColumn()) return TColumnKind::Hex;
  if (col == GapColumn()) return TColumnKind::Gap;
  return TColumnKind::Char;
}

bool THexLayout::EndsGroup(int col) const {
  return KindOfColumn(col) == TColumnKind::Hex && (col - FirstHexColumn) % FHexGroupColumns == FHexGroupColumns - 1;
}

int THexLayout::TwinColumn(int col, bool& inCharPane) const {
  inCharPane = col > GapColumn();
  return inCharPane ? 2 * (col - FirstCharColumn()) + FirstHexColumn : (col - FirstHexColumn) / 2 + FirstCharColumn();
}

// ---- Lines. Only the starts given so far are stored; later lines follow at
// BytesPerLine each, so a question about line n costs no map of n entries.

int THexLayout::LineStart(int line) const {
  if (!FVariableLineLength) return line * FBytesPerLine;
  // The line map is a list: a line before the first is outside it.
  if (line < 0) throw Exception("List index out of bounds (" + std::to_string(line) + ")");
  if (FLineStarts.empty()) return line * FBytesPerLine;
  const int stored = static_cast<int>(FLineStarts.size());
  if (line < stored) return FLineStarts[static_cast<std::size_t>(line)];
  return FLineStarts.back() + (line - (stored - 1)) * FBytesPerLine;
}

int THexLayout::LineLength(int line) const {
  if (!FVariableLineLength) return FBytesPerLine;
  const int start = LineStart(line);
  return LineStart(line + 1) - start;
}

int THexLayout::LineOfPosition(int position) const {
  if (!FVariableLineLength) return position / FBytesPerLine;
  // The first row that starts after the position, less one. The stored
  // starts need not rise (line lengths given while lines were fixed), so
  // they are walked in order.
  const int stored = std::max(1, static_cast<int>(FLineStarts.size()));
  for (int row = 0; row < std::min(FRowCount, stored); ++row)
    if (position < LineStart(row)) return row - 1;
  if (FRowCount > stored) {
    const std::int64_t last = LineStart(stored - 1);
    const std::int64_t linesOn = position < last ? 1 : (position - last) / FBytesPerLine + 1;
    const std::int64_t row = stored - 1 + linesOn;
    if (row < FRowCount) return static_cast<int>(row - 1);
  }
  return FRowCount - 1;
}

int THexLayout::CountVariableRows() const {
  // No line is longer than BytesPerLine: at least size / BytesPerLine lines.
  int rows = FDataSize / FBytesPerLine;
  int start = 0;
  while (start < FDataSize) {
    start = LineStart(rows);
    ++rows;
  }
  return std::max(0, rows - 1);
}

bool THexLayout::IsPastLineEnd(int col, int row) const {
  if (!FVariableLineLength) return false;
  const int length = LineLength(row);
  if (col > GapColumn()) return col >= FirstCharColumn() + length;
  return col >= FirstHexColumn + 2 * length;
}

// ---- Cells and positions. Division truncates toward zero, so the offset
// column (0) maps to the byte before its row, clamped to 0.

TCellPlace THexLayout::PlaceOfCell(int col, int row) const {
  const bool inCharPane = col > GapColumn();
  const int start = LineStart(row);
  const int position = inCharPane ? start + col - FirstCharColumn() : start + (col - FirstHexColumn) / 2;
  const int digit = KindOfColumn(col) == TColumnKind::Hex ? DigitOfColumn(col) : 0;
  return TCellPlace{std::max(position, 0), inCharPane, digit};
}

TLayoutCell THexLayout::CellOfPosition(int position, bool inCharPane) const {
  if (position < 0) return TLayoutCell{FirstHexColumn, 0};
  const int row = LineOfPosition(position);
  const int offset = FVariableLineLength ? position - LineStart(row) : position % FBytesPerLine;
  return TLayoutCell{inCharPane ? FirstCharColumn() + offset : 2 * offset + FirstHexColumn, row};
}

// ---- New layouts

THexLayout THexLayout::WithBytesPerLine(int bytesPerLine) const {
  return THexLayout(bytesPerLine, BytesPerColumn(), false, {}, FDataSize);
}

THexLayout THexLayout::WithBytesPerColumn(int bytesPerColumn) const {
  return THexLayout(FBytesPerLine, bytesPerColumn, FVariableLineLength, FLineStarts, FDataSize);
}

THexLayout THexLayout::WithVariableLineLength(bool variableLineLength) const {
  return THexLayout(FBytesPerLine, BytesPerColumn(), variableLineLength, FLineStarts, FDataSize);
}

THexLayout THexLayout::WithDataSize(int dataSize) const {
  return THexLayout(FBytesPerLine, BytesPerColumn(), FVariableLineLength, FLineStarts, dataSize);
}

THexLayout THexLayout::WithoutLineMap() const {
  return THexLayout(FBytesPerLine, BytesPerColumn(), FVariableLineLength, {}, FDataSize);
}

THexLayout THexLayout::WithLineLength(int line, int length) const {
  if (length < 1 || length > FBytesPerLine) throw Exception("Invalid Line Length argument");
  std::vector<int> starts = FLineStarts;
  if (starts.empty()) starts.push_back(0);
  while (static_cast<int>(starts.size()) < line + 2) starts.push_back(starts.back() + FBytesPerLine);
  const int delta = LineLength(line) - length;
  for (auto entry = starts.size() - 1; entry > static_cast<std::size_t>(line); --entry) starts[entry] -= delta;
  return THexLayout(FBytesPerLine, BytesPerColumn(), FVariableLineLength, std::move(starts), FDataSize);
}
