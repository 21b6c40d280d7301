// Cells and byte positions. A byte has two hex columns and one character
// column; both hex columns convert to the byte, and a byte converts back to
// its first hex column. Division truncates toward zero throughout, so the
// offset column (0) maps to the byte before its row and is clamped to 0.
#include <algorithm>

#include "hexeditor/hexeditor.h"

int THexEditor::PositionOfCell(int col, int row) {
  const int gap = HexColumns + 2;
  CharField = col > gap;
  const int start = LineStart(row);
  const int position = CharField ? start + col - (gap + 1) : start + (col - 2) / 2;
  return std::max(position, 0);
}

int THexEditor::LineOfPosition(int position) {
  if (!VariableLineLength) return position / FBytesPerLine;
  for (int row = 0; row < RowCount(); ++row)
    if (position < LineStart(row)) return row - 1;
  return RowCount() - 1;
}

TGridCoord THexEditor::CellOfPosition(int position, bool inCharPane) {
  if (position < 0) return TGridCoord{2, 0};
  const int row = LineOfPosition(position);
  const int offset = VariableLineLength ? position - LineStart(row) : position % FBytesPerLine;
  return TGridCoord{inCharPane ? HexColumns + 3 + offset : 2 * offset + 2, row};
}

int THexEditor::TwinColumn(int col, bool& inCharPane) const {
  inCharPane = col > HexColumns + 2;
  // The gap's twin is one past the last column; its rectangle is empty.
  return inCharPane ? 2 * (col - (HexColumns + 3)) + 2 : (col - 2) / 2 + HexColumns + 3;
}

int THexEditor::TwinColumn(int col) const {
  bool inCharPane = false;
  return TwinColumn(col, inCharPane);
}

int THexEditor::CaretPosition() {
  const int position = std::max(PositionOfCell(Col(), Row()), 0);
  return std::min(position, std::max(0, DataSize() - 1));
}
