// DrawCell: each cell is painted with one text output over its whole
// rectangle, by the painter of its kind of column. The caret's row also
// places the caret and frames the twin cell in the other pane.
#include "hexeditor/hexeditor.h"
#include "hexeditor/view/cell_look.h"

void THexEditor::Paint(TCanvas& canvas, const TRect& updateRect) {
  canvas.SetFont(Font);
  TCustomGrid::Paint(canvas, updateRect);
}

void THexEditor::PaintCellText(const TRect& rect, std::string_view text, TColor textColor, TColor backColor) {
  TCanvas& canvas = Canvas();
  canvas.TextRect(rect, rect.Left, rect.Top, text, canvas.ColorToRGB(textColor), canvas.ColorToRGB(backColor));
}

void THexEditor::DrawCell(int col, int row, const TRect& rect, std::uint8_t /*state*/) {
  if (DataSize() < 1 && row == 0) {
    DrawEmptyDocumentCell(col, rect);
    return;
  }
  switch (FLayout.KindOfColumn(col)) {
    case TColumnKind::Offset:
      DrawOffsetCell(row, rect);
      break;
    case TColumnKind::Marker:
      DrawMarkerCell(row, rect);
      break;
    case TColumnKind::Gap:
      DrawGapCell(rect);
      break;
    case TColumnKind::Hex:
    case TColumnKind::Char:
      DrawByteCell(col, row, rect);
      break;
    case TColumnKind::Outside:
      break;
  }
}

void THexEditor::DrawEmptyDocumentCell(int col, const TRect& rect) {
  const std::string text = col == 0 ? EmptyDocumentOffsetText(FOffsetDisplay, FOffsetSeparator) : "   ";
  PaintCellText(rect, text, FColors.Offset(), FColors.Background());
  // The one cell the caret can stand on. The caret belongs to the focused
  // window: moving it for another one would move that window's caret.
  if (col == THexLayout::FirstHexColumn && Focused()) Host().SetCaretPos(TPoint{rect.Left, rect.Top});
}

void THexEditor::DrawOffsetCell(int row, const TRect& rect) {
  PaintCellText(rect, OffsetText(FOffsetDisplay, LineStart(row), FOffsetChars, FOffsetSeparator), FColors.Offset(),
                FColors.Background());
}

void THexEditor::DrawMarkerCell(int row, const TRect& rect) {
  const int marker = MarkerOfRow(row);
  if (marker == -1) {
    PaintCellText(rect, " ", Font.Color, FColors.Background());
    return;
  }
  // The digit in a smaller Arial, so that it fits the one-character column.
  TCanvas& canvas = Canvas();
  const TFont saved = canvas.Font();
  TFont small = saved;
  small.Name = "Arial";
  small.SetSize(MarkerFontSize(saved.Size()));
  canvas.SetFont(small);
  const char digit = static_cast<char>('0' + marker);
  PaintCellText(rect, std::string_view(&digit, 1), FColors.PositionText(), FColors.PositionBackground());
  canvas.SetFont(saved);
}

void THexEditor::DrawGapCell(const TRect& rect) { PaintCellText(rect, " ", Font.Color, FColors.Background()); }

void THexEditor::DrawByteCell(int col, int row, const TRect& rect) {
  // One window load per line keeps every byte of the line a memory access.
  LoadWindow(LineStart(row));
  const TCellPlace place = FLayout.PlaceOfCell(col, row);
  const int position = place.Position;
  const bool inCharPane = place.InCharPane;
  if (position >= DataSize() || IsPastLineEnd(col, row)) {
    PaintCellText(rect, " ", Font.Color, FColors.Background());
    return;
  }
  const std::uint8_t value = ReadWindow()[position - WindowStart()];
  const char text = inCharPane ? TranslateToDisplay(value) : HexDigitOfCell(value, col, FHighNibbleOffset);
  const TByteCellState state{inCharPane, (col - THexLayout::FirstHexColumn) / HexGroupColumns() % 2 == 0,
                             IsByteChanged(position), IsSelected(position)};
  const TCellColors look = ByteCellColors(FColors, Font.Color, state);
  PaintCellText(rect, std::string_view(&text, 1), look.Text, look.Back);
  DrawCaretMarks(col, row, rect);
}

void THexEditor::DrawCaretMarks(int col, int row, const TRect& rect) {
  if (row != Row() || !Focused()) return;
  if (col == Col()) {
    // Painting follows scrolling, so this is where the caret's cell is now.
    Host().SetCaretPos(TPoint{rect.Left, rect.Top});
    return;
  }
  if (col != TwinColumn(Col())) return;
  // A twin is never a double-width column: the frame is one character wide.
  const TRect frame{rect.Left, rect.Top, rect.Left + FCharWidth, rect.Bottom};
  if (FFocusFrame)
    Canvas().DrawFocusRect(frame);
  else
    Canvas().FrameRect(frame, FColors.CursorFrame());
}
