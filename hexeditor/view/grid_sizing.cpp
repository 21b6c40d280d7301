// The grid laid out as the control's THexLayout says: column widths from the
// font, the row count from the document's size, the offset column and the
// line map. Writing BytesPerLine, which also moves the caret, is in
// bytes_per_line.cpp.
#include <limits>

#include "hexeditor/hexeditor.h"

void THexEditor::UpdateColumnWidths() {
  TCanvas& canvas = Host().MeasuringCanvas();
  canvas.SetFont(Font);
  FCharWidth = canvas.TextWidth("w");
  UpdateOffsetColumnWidth();
  SetColWidths(THexLayout::MarkerColumn, FShowMarkerColumn ? FCharWidth : 0);
  for (int col = THexLayout::FirstHexColumn; col < FLayout.ColCount(); ++col)
    SetColWidths(col, FLayout.EndsGroup(col) ? 2 * FCharWidth : FCharWidth);
  FRowHeight = canvas.TextHeight("yY") + 2;
  SetDefaultRowHeight(FRowHeight);
}

void THexEditor::UpdateOffsetColumnWidth() {
  FOffsetColumn = TOffsetColumn(OffsetDisplay(), LineStart(RowCount() - 1));
  SetColWidths(THexLayout::OffsetColumn, FOffsetColumn.Chars() * FCharWidth);
}

void THexEditor::UpdateGridSize() {
  FDocument.SizeChanged();
  const int size = FDocument.DataSize();
  FLayout = FLayout.WithDataSize(size);
  if (size <= 0) {
    SetColCount(FLayout.ColCount());
    SetFixedCols(THexLayout::FixedColumns);
    SetRowCount(1);
    if (LineMap().empty()) SetLineLength(0, BytesPerLine());
  } else {
    SetRowCount(FLayout.RowCount());
    SetColCount(FLayout.ColCount());
    SetFixedCols(THexLayout::FixedColumns);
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
  if (OffsetDisplay() == value) return;
  // The style first: the width follows from it and the last line's start.
  FOffsetColumn = TOffsetColumn(value, 0);
  UpdateOffsetColumnWidth();
  Invalidate();
}
