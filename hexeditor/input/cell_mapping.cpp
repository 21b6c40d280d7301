// Cells and byte positions, as the control's layout places them. The mapping
// itself is THexLayout's; the control adds CharField, which PositionOfCell
// sets for the code that uses the control. The control's own operations ask
// the layout for the place of a cell instead.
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

int THexEditor::CaretPosition() const {
  const int position = std::max(CaretPlace().Position, 0);
  return std::min(position, std::max(0, DataSize() - 1));
}
