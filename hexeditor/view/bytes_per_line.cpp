// Writing BytesPerLine: the grid is laid out anew, the caret stays on its
// byte and pane, and the selection stays as it was.
#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"

void THexEditor::SetBytesPerLine(int value) {
  if (value < 1 || value > 256) throw Exception("Invalid BytesPerLine argument");
  if (value == BytesPerLine()) return;
  // The window's painting is frozen while the grid is rebuilt.
  Host().LockWindowUpdate(true);
  const TScopeExit unlock{[this] { Host().LockWindowUpdate(false); }};
  // Every byte changes its cell: keep the caret on its byte and pane, and
  // the selection as it was whatever the caret move does to it. The caret's
  // byte is read while the lines still have their own lengths, else it
  // would be found on the fixed grid that replaces them.
  const TSelection kept = FSelection;
  const TCellPlace caret = CaretPlace();
  FLayout = FLayout.WithBytesPerLine(value);  // also drops the line lengths
  UpdateGridSize();
  const TGridCoord cell = CellOfPosition(caret.Position, caret.InCharPane);
  MoveColRow(cell.X, cell.Y, true, true);
  FSelection.TakePositions(kept);
}
