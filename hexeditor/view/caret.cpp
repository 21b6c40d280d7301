// The caret: shaped from a small bitmap in the CaretStyle, made when the
// focus arrives and destroyed when it leaves, and kept on the current cell
// while the view scrolls.
#include "hexeditor/hexeditor.h"

TCaretBitmap CaretShape(TCaretStyle style, int charWidth, int rowHeight, TColor cursorFrame) {
  const int height = rowHeight - 2;
  TCaretBitmap shape(charWidth, height, clBlack);
  // Combined with the screen by exclusive-or: this shows as cursorFrame over white.
  const TColor caretPart = (cursorFrame ^ 0xFFFFFF) & 0xFFFFFF;
  switch (style) {
    case csFull:
      shape.Fill({0, 0, charWidth, height}, caretPart);
      break;
    case csLeftLine:
      shape.Fill({0, 0, 2, height}, caretPart);
      break;
    case csBottomLine:
      shape.Fill({0, height - 2, charWidth, height}, caretPart);
      break;
    default:
      break;  // no caret part: the caret cannot be seen
  }
  return shape;
}

void THexEditor::CreateCaretShape() {
  Host().DestroyCaret();
  // A system colour is resolved first, so the caret shows the colour it names.
  const TColor frame = Canvas().ColorToRGB(FColors.CursorFrame());
  FCaretBitmap = CaretShape(FCaretStyle, FCharWidth, FRowHeight, frame);
  Host().CreateCaret(FCaretBitmap);
}

void THexEditor::SetCaretStyle(TCaretStyle value) {
  if (value == FCaretStyle) return;
  FCaretStyle = value;
  // Without the focus there is no caret: the style waits for the next one.
  if (!Focused()) return;
  CreateCaretShape();
  Host().SetCaretPos(CaretParking);
  Host().ShowCaret();
  // The repaint puts the caret on the current cell.
  Invalidate();
}

void THexEditor::WMSetFocus() {
  CreateCaretShape();
  Host().SetCaretPos(CaretParking);
  Host().ShowCaret();
  Invalidate();
}

void THexEditor::WMKillFocus() {
  Host().HideCaret();
  Host().DestroyCaret();
  // A selection drag in progress ends with the focus.
  FSelection.Selecting = false;
  // Repaints without the twin cell's frame.
  Invalidate();
}

void THexEditor::CaretToCurrentCell() {
  if (!Focused()) return;
  const TRect cell = CellRect(Col(), Row());
  Host().SetCaretPos(cell.IsEmpty() ? CaretParking : TPoint{cell.Left, cell.Top});
}

void THexEditor::WMScroll() { CaretToCurrentCell(); }

void THexEditor::MouseWheel(TShiftState shift, int delta, int x, int y) {
  TCustomGrid::MouseWheel(shift, delta, x, y);
  CaretToCurrentCell();
}
