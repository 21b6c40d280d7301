// Grid layout: three columns per byte (two hex digits, one character), an
// offset column, a marker column and a gap between the panes.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "hexeditor/hexeditor.h"

std::string IntToOctal(int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%o", static_cast<unsigned>(value));
  return std::string("0") + digits;
}

void THexEditor::UpdateColumnWidths() {
  TCanvas& canvas = Host().MeasuringCanvas();
  canvas.SetFont(Font);
  CharWidth = canvas.TextWidth("w");
  UpdateOffsetColumnWidth();
  SetColWidths(1, FShowMarkerColumn ? CharWidth : 0);
  const int lastHex = 2 * FBytesPerLine + 1;
  for (int col = 2; col <= lastHex; ++col)
    SetColWidths(col, col % HexGroupColumns == 1 ? 2 * CharWidth : CharWidth);
  for (int col = lastHex + 1; col <= 3 * FBytesPerLine + 2; ++col) SetColWidths(col, CharWidth);
  RowHeight = canvas.TextHeight("yY") + 2;
  SetDefaultRowHeight(RowHeight);
}

void THexEditor::UpdateOffsetColumnWidth() {
  const int last = LineStart(RowCount() - 1);
  char digits[16];
  switch (FOffsetDisplay) {
    case odNone:
      OffsetChars = 0;
      break;
    case odHex:
      OffsetChars = std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(last)) + 3;
      break;
    case odDec:
      OffsetChars = std::snprintf(digits, sizeof digits, "%d", last) + 1;
      break;
    case odOctal:
    default:
      OffsetChars = static_cast<int>(IntToOctal(last).size()) + 3;
      break;
  }
  SetColWidths(0, OffsetChars * CharWidth);
}

void THexEditor::UpdateGridSize() {
  CachedSize = -1;
  const int size = DataSize();
  if (size < static_cast<int>(ChangedBytes.size())) ChangedBytes.resize(static_cast<std::size_t>(size));
  if (size <= 0) {
    SetColCount(3 * FBytesPerLine + 3);
    SetFixedCols(2);
    SetRowCount(1);
    if (LineMap.empty()) SetLineLength(0, FBytesPerLine);
  } else {
    SetRowCount(VariableLineLength ? CountVariableRows() : (size + FBytesPerLine - 1) / FBytesPerLine);
    SetColCount(3 * FBytesPerLine + 3);
    SetFixedCols(2);
  }
  SetFixedRows(0);
  WindowStart = -1;
  UpdateColumnWidths();
}

int THexEditor::CountVariableRows() {
  const int size = DataSize();
  int rows = size / FBytesPerLine;
  int start = 0;
  while (start < size) {
    start = LineStart(rows);
    ++rows;
  }
  return std::max(0, rows - 1);
}

void THexEditor::FillLineMap() {
  if (LineMap.empty()) LineMap.push_back(0);
  while (static_cast<int>(LineMap.size()) < RowCount() + 1) LineMap.push_back(LineMap.back() + FBytesPerLine);
}

namespace {
void ExtendLineMap(std::vector<int>& lineMap, int entries, int bytesPerLine) {
  while (static_cast<int>(lineMap.size()) < entries) lineMap.push_back(lineMap.back() + bytesPerLine);
}
}  // namespace

namespace {
// The line map is a list: a line before the first is outside it.
void CheckLineIndex(int line) {
  if (line < 0) throw Exception("List index out of bounds (" + std::to_string(line) + ")");
}
}  // namespace

int THexEditor::LineStart(int line) {
  if (!VariableLineLength) return line * FBytesPerLine;
  CheckLineIndex(line);
  FillLineMap();
  ExtendLineMap(LineMap, line + 2, FBytesPerLine);
  return LineMap[static_cast<std::size_t>(line)];
}

int THexEditor::LineLength(int line) {
  if (!VariableLineLength) return FBytesPerLine;
  CheckLineIndex(line);
  FillLineMap();
  ExtendLineMap(LineMap, line + 2, FBytesPerLine);
  return LineMap[static_cast<std::size_t>(line) + 1] - LineMap[static_cast<std::size_t>(line)];
}

void THexEditor::SetLineLength(int line, int length) {
  FillLineMap();
  if (length < 1 || length > FBytesPerLine) throw Exception("Invalid Line Length argument");
  ExtendLineMap(LineMap, line + 2, FBytesPerLine);
  const int delta = LineLength(line) - length;
  if (delta == 0) return;
  for (auto entry = LineMap.size() - 1; entry > static_cast<std::size_t>(line); --entry) LineMap[entry] -= delta;
  if (VariableLineLength) {
    UpdateGridSize();
    Invalidate();
  }
}

bool THexEditor::IsPastLineEnd(int col, int row) {
  if (!VariableLineLength) return false;
  const int length = LineLength(row);
  if (col > HexColumns + 2) return col > length + 2 * FBytesPerLine + 2;
  return col > 2 * length + 1;
}

void THexEditor::SetBytesPerColumn(int value) {
  // A group of fewer than one byte cannot be laid out: the width rule divides
  // by it. Twice the value must fit the column count it is kept as.
  if (value < 1 || value > std::numeric_limits<int>::max() / 2) throw Exception("Invalid BytesPerColumn argument");
  if (2 * value == HexGroupColumns) return;
  HexGroupColumns = 2 * value;
  UpdateColumnWidths();
  Invalidate();
}

void THexEditor::SetShowMarkerColumn(bool value) {
  if (FShowMarkerColumn == value) return;
  FShowMarkerColumn = value;
  UpdateColumnWidths();
}

void THexEditor::SetOffsetDisplay(TOffsetDisplayStyle value) {
  if (FOffsetDisplay == value) return;
  FOffsetDisplay = value;
  UpdateOffsetColumnWidth();
  Invalidate();
}

namespace {
// Freezes the window's painting while the grid is rebuilt, and releases it
// on every way out.
class TWindowUpdateLock {
 public:
  explicit TWindowUpdateLock(TControlHost& host) : FHost(host) { FHost.LockWindowUpdate(true); }
  ~TWindowUpdateLock() { FHost.LockWindowUpdate(false); }
  TWindowUpdateLock(const TWindowUpdateLock&) = delete;
  TWindowUpdateLock& operator=(const TWindowUpdateLock&) = delete;

 private:
  TControlHost& FHost;
};
}  // namespace

void THexEditor::SetBytesPerLine(int value) {
  if (value < 1 || value > 256) throw Exception("Invalid BytesPerLine argument");
  if (value == FBytesPerLine) return;
  TWindowUpdateLock lock(Host());
  ClearLineMap();
  VariableLineLength = false;
  // Every byte changes its cell: keep the caret on its byte and pane, and
  // the selection as it was whatever the caret move does to it.
  const int anchor = SelAnchor;
  const int start = SelStart;
  const int end = SelEnd;
  const int caret = PositionOfCell(Col(), Row());
  FBytesPerLine = value;
  HexColumns = 2 * value;
  UpdateGridSize();
  const TGridCoord cell = CellOfPosition(caret, CharField);
  MoveColRow(cell.X, cell.Y, true, true);
  SelAnchor = anchor;
  SelStart = start;
  SelEnd = end;
}
