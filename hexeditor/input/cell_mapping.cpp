// Cells and byte positions, as the control's layout places them. The mapping
// itself is THexLayout's; the control adds CharField, which every
// cell-to-position conversion sets, and the caret.
#include <algorithm>

#include "hexeditor/hexeditor.h"

int THexEditor::PositionOfCell(int col, int row) {
  const TCellPlace place = FLayout.PlaceOfCell(col, row);
  FCharField = place.InCharPane;
  return place.Position;
}

TGridCoord THexEditor::CellOfPosition(int position, bool inCharPane) const {
  const TLayoutCell cell = FLayout.CellOfPosition(position, inCharPane);
  return TGridCoord{cell.Col, cell.Row};
}

int THexEditor::TwinColumn(int col) const {
  bool inCharPane = false;
  return TwinColumn(col, inCharPane);
}

int THexEditor::CaretPosition() {
  const int position = std::max(PositionOfCell(Col(), Row()), 0);
  return std::min(position, std::max(0, DataSize() - 1));
}
