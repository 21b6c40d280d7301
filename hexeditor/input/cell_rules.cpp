// The rules every change of the current cell passes: the caret stays on
// cells that show bytes, the selection follows the caret, and the cells of
// the other pane that mirror the old and the new caret byte are repainted.
#include <algorithm>

#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"

bool THexEditor::SelectCell(int col, int row) {
  const int oldRow = Row();
  if (DataSize() < 1) return col == THexLayout::FirstHexColumn && row == 0;
  if (!CanSelectCell(col, row)) return false;

  InvalidateClientRect(CellRect(TwinColumn(Col()), oldRow));
  InvalidateClientRect(CellRect(TwinColumn(col), row));
  if (FSelection.Selecting)
    ExtendSelection(Col(), oldRow, col, row);
  else
    ClearSelection(true);
  // The caret's cell is now the one last mapped to a byte.
  FCharField = FLayout.PlaceOfCell(col, row).InCharPane;
  // The caret belongs to the focused window; moving it for another one
  // would move that window's caret.
  if (Focused()) {
    const TRect cell = CellRect(col, row);
    Host().SetCaretPos(TPoint{cell.Left, cell.Top});
  }
  return true;
}

bool THexEditor::CanSelectCell(int col, int row) {
  bool result = TCustomGrid::SelectCell(col, row);
  if (result && IsPastLineEnd(col, row)) result = false;
  if (!SelectCellGuard) return result;

  // The rules' own moves meet only the short-row rule, on every way out too.
  SelectCellGuard = false;
  const TScopeExit rulesDone{[] { SelectCellGuard = true; }};
  if (!result) return false;
  if (!KeyIsDown(vk::Shift) && !KeyIsDown(vk::LButton)) ClearSelection(true);
  if (FLayout.PlaceOfCell(col, row).Position >= DataSize()) {
    // Past the data: the last byte instead, in the pane the caret was in.
    const TGridCoord last = CellOfPosition(DataSize() - 1, CaretPlace().InCharPane);
    MoveColRow(last.X, last.Y, true, true);
    return false;
  }
  if (FLayout.KindOfColumn(col) == TColumnKind::Gap) {
    // The gap: a click there means the end of the hex pane.
    if (KeyIsDown(vk::LButton)) MoveColRow(std::max(THexLayout::FirstHexColumn, col - 1), row, true, true);
    return false;
  }
  return true;
}
