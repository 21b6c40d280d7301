// The grid laid out as the control's THexLayout says: column widths from the
// font, the row count from the document's size, the offset column, the line
// map and the BytesPerLine write.
#include <algorithm>
#include <limits>

#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"

void THexEditor::UpdateColumnWidths() {
  TCanvas& canvas = Host().MeasuringCanvas();
  canvas.SetFont(Font);
  FCharWidth = canvas.TextWidth("w");
  UpdateOffsetColumnWidth();
  SetColWidths(1, FShowMarkerColumn ? FCharWidth : 0);
  for (int col = THexLayout::FirstHexColumn; col < FLayout.ColCount(); ++col)
    SetColWidths(col, FLayout.EndsGroup(col) ? 2 * FCharWidth : FCharWidth);
  FRowHeight = canvas.TextHeight("yY") + 2;
  SetDefaultRowHeight(FRowHeight);
}

void THexEditor::UpdateOffsetColumnWidth() {
  FOffsetChars = OffsetColumnChars(FOffsetDisplay, LineStart(RowCount() - 1));
  SetColWidths(0, FOffsetChars * FCharWidth);
}

void THexEditor::UpdateGridSize() {
  FDocument.SizeChanged();
  const int size = FDocument.DataSize();
  FLayout = FLayout.WithDataSize(size);
  if (size <= 0) {
    SetColCount(FLayout.ColCount());
    SetFixedCols(2);
    SetRowCount(1);
    if (LineMap().empty()) SetLineLength(0, BytesPerLine());
  } else {
    SetRowCount(FLayout.RowCount());
    SetColCount(FLayout.ColCount());
    SetFixedCols(2);
  }
  SetFixedRows(0);
  UpdateColumnWidths();
}

void THexEditor::SetLineLength(int line, int length) {
  const bool changes = FLayout.LineLength(line) != length;
  FLayout = FLayout.WithLineLength(line, length);
  if (changes && VariableLineLength()) {
    UpdateGridSize();
    Invalidate();
  }
}

void THexEditor::SetBytesPerColumn(int value) {
  // A group of fewer than one byte cannot be laid out: the width rule divides
  // by it. Twice the value must fit the column count it is kept as.
  if (value < 1 || value > std::numeric_limits<int>::max() / 2) throw Exception("Invalid BytesPerColumn argument");
  if (2 * value == HexGroupColumns()) return;
  FLayout = FLayout.WithBytesPerColumn(value);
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
