/*
 * Pure helpers that take only plain values and the colour set, so none of them needs a canvas or
 * the control to give its result.
 */
#include "hexeditor/view/cell_look.h"

#include <cstdio>
#include <utility>

std::string PadLeft(char fill, std::string_view text, int width) {
  const auto length = static_cast<int>(text.size());
  // For example PadLeft('0', "1A0", 7) gives "00001A0"; when the text is already at least width
  // long, the fill count is clamped to zero.
  std::string padded(static_cast<std::size_t>(length < width ? width - length : 0), fill);
  padded += text;
  return padded;
}

std::string OffsetText(TOffsetDisplayStyle style, int lineStart, int offsetChars, char separator) {
  char digits[16];
  switch (style) {
    case odHex:
      std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(lineStart));
      // Three characters go to "0x" and the separator: offsetChars 10 and lineStart 0x1A0 give
      // "0x00001A0" and the separator, ten characters in all.
      return "0x" + PadLeft('0', digits, offsetChars - 3) + separator;
    case odDec:
      std::snprintf(digits, sizeof digits, "%d", lineStart);
      return PadLeft(' ', digits, offsetChars - 1) + separator;
    case odOctal:
      return "o " + PadLeft('0', IntToOctal(lineStart), offsetChars - 3) + separator;
    case odNone:
      return " ";
  }
  return {};
}

std::string EmptyDocumentOffsetText(TOffsetDisplayStyle style, char separator) {
  switch (style) {
    case odHex:
      return std::string("0x0") + separator;
    case odDec:
      return std::string("0") + separator;
    case odOctal:
      return std::string("o 0") + separator;
    default:
      return "   ";
  }
}

char HexDigitOfCell(std::uint8_t value, int col, int highNibbleOffset) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  // Pairs start at FirstHexColumn, so the remainder is the column's place in its byte's pair. With
  // offset 0 the byte 0xA7 shows 'A' then '7'; with offset 1 it shows '7' then 'A'.
  const bool high = (col - THexLayout::FirstHexColumn) % 2 == highNibbleOffset;
  return digits[high ? value >> 4 : value & 0x0F];
}

int MarkerFontSize(int size) {
  const int scaled = size * 3;
  int result = scaled / 4;
  const int remainder = scaled % 4;
  // Size 13 gives 39, which is 9 remainder 3 and rounds up to 10. Size 11 gives 33, which is 8
  // remainder 1 and stays 8.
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
  std::swap(look.Text, look.Back);
  // On its own group colour the digit would vanish: it takes the inverse.
  if (!state.Changed && !state.InCharPane)
    look.Text = state.InOddColumnGroup ? colors.InvertedOddColumn() : colors.InvertedEvenColumn();
  return look;
}
