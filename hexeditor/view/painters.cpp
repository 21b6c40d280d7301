/*
 * Each painter ends in one PaintCellText call over the cell's rectangle. Only the byte painter
 * reads the document, through TByteSource. Only the marker painter changes the canvas font, and it
 * restores the font before it returns.
 */
#include "hexeditor/view/painters.h"

#include <string>
#include <utility>

void PaintCellText(TCanvas& canvas, const TRect& rect, std::string_view text, TColor textColor, TColor backColor) {
  canvas.TextRect(rect, rect.Left, rect.Top, text, canvas.ColorToRGB(textColor), canvas.ColorToRGB(backColor));
}

namespace {
// A single space in the font colour over the background: the look of a gap, a cell without a
// marker, and a byte cell with no byte to show.
void PaintBlankCell(const TPaintContext& paint, const TRect& rect) {
  PaintCellText(paint.Canvas, rect, " ", paint.FontColor, paint.Colors.Background());
}
}  // namespace

void PaintEmptyDocumentCell(const TPaintContext& paint, const TOffsetColumn& offsets, char separator, int col,
                            const TRect& rect) {
  const std::string text = col == THexLayout::OffsetColumn ? offsets.EmptyDocumentText(separator) : "   ";
  PaintCellText(paint.Canvas, rect, text, paint.Colors.Offset(), paint.Colors.Background());
}

void PaintOffsetCell(const TPaintContext& paint, const TOffsetColumn& offsets, char separator, int row,
                     const TRect& rect) {
  PaintCellText(paint.Canvas, rect, offsets.Text(paint.Layout.LineStart(row), separator), paint.Colors.Offset(),
                paint.Colors.Background());
}

void PaintMarkerCell(const TPaintContext& paint, int marker, const TRect& rect) {
  if (marker == -1) {
    PaintBlankCell(paint, rect);
    return;
  }
  // The digit in a smaller Arial, so that it fits the one-character column.
  TCanvas& canvas = paint.Canvas;
  // The canvas font is saved and put back afterwards, so the cells painted next keep the control's
  // font.
  const TFont saved = canvas.Font();
  TFont small = saved;
  small.Name = "Arial";
  small.SetSize(MarkerFontSize(saved.Size()));
  canvas.SetFont(small);
  // Adding the marker to '0' gives its digit for markers 0 to 9.
  const char digit = static_cast<char>('0' + marker);
  PaintCellText(canvas, rect, std::string_view(&digit, 1), paint.Colors.PositionText(),
                paint.Colors.PositionBackground());
  canvas.SetFont(saved);
}

void PaintGapCell(const TPaintContext& paint, const TRect& rect) { PaintBlankCell(paint, rect); }

bool PaintByteCell(const TPaintContext& paint, TByteSource& bytes, const TByteLook& look, int col, int row,
                   const TRect& rect) {
  const THexLayout& layout = paint.Layout;
  const int lineStart = layout.LineStart(row);
  // The whole line at once keeps every byte of it a memory access.
  const std::uint8_t* line = bytes.Line(lineStart, layout.BytesPerLine());
  const TCellPlace place = layout.PlaceOfCell(col, row);
  // This is tested before the line is indexed, so a position past the data or past a short line's
  // end is never read from the buffer.
  if (place.Position >= bytes.DataSize() || layout.IsPastLineEnd(col, row)) {
    PaintBlankCell(paint, rect);
    return false;
  }
  // The line buffer starts at lineStart, so the byte is found by its distance from that start.
  const std::uint8_t value = line[place.Position - lineStart];
  const char text =
      place.InCharPane ? TranslateToDisplay(look.Translation, look.MaskChar, look.MaskWhiteSpaces, value)
                       : HexDigitOfCell(value, col, look.SwapNibbles);
  // The layout gives InOddGroup; IsChanged and IsSelected are asked by position, so both panes of
  // one byte get the same state.
  const TByteCellState state{place.InCharPane, layout.InOddGroup(col), bytes.IsChanged(place.Position),
                             bytes.IsSelected(place.Position)};
  const TCellColors colors = ByteCellColors(paint.Colors, paint.FontColor, state);
  PaintCellText(paint.Canvas, rect, std::string_view(&text, 1), colors.Text, colors.Back);
  return true;
}

void PaintTwinFrame(const TPaintContext& paint, const TRect& rect, int charWidth, bool focusFrame) {
  // A twin is never a double-width column: the frame is one character wide.
  const TRect frame{rect.Left, rect.Top, rect.Left + charWidth, rect.Bottom};
  if (focusFrame)
    paint.Canvas.DrawFocusRect(frame);
  else
    paint.Canvas.FrameRect(frame, paint.Colors.CursorFrame());
}

char HexDigitOfCell(std::uint8_t value, int col, bool swapNibbles) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  // value >> 4 is the high nibble: 0x3C shows '3' in that column and 'C' in the other.
  return digits[THexLayout::ShowsHighNibble(col, swapNibbles) ? value >> 4 : value & 0x0F];
}

int MarkerFontSize(int size) {
  const int scaled = size * 3;
  int result = scaled / 4;
  const int remainder = scaled % 4;
  // Size 9 gives 27, which is 6 remainder 3 and rounds up to 7. Size 8 gives exactly 6.
  if (remainder > 2 || (remainder == 2 && result % 2 != 0)) ++result;
  return result;
}

TCellColors ByteCellColors(const TColors& colors, TColor fontColor, const TByteCellState& state) {
  TCellColors look{fontColor, colors.Background()};
  if (state.Changed)
    look = {colors.ChangedText(), colors.ChangedBackground()};
  else if (!state.InCharPane)
    look.Text = state.InOddColumnGroup ? colors.OddColumn() : colors.EvenColumn();
  if (!state.Selected) return look;
  // For a selected, unchanged hex digit in an odd group, OddColumn on Background becomes
  // Background on OddColumn, and the text is then replaced by InvertedOddColumn.
  std::swap(look.Text, look.Back);
  // On its own group colour the digit would vanish: it takes the inverse.
  if (!state.Changed && !state.InCharPane)
    look.Text = state.InOddColumnGroup ? colors.InvertedOddColumn() : colors.InvertedEvenColumn();
  return look;
}
