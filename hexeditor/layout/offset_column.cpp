/*
 * Builds the offset column from one rule per style: RuleOf gives the prefix and pad, Digits the
 * digits. The constructor sizes the column from the last line's start, so Text can pad every
 * smaller offset to that width. Unknown styles are measured as octal, yet Text writes nothing for
 * them.
 */
#include "hexeditor/layout/offset_column.h"

#include <cstdio>

namespace {

// How one style writes an offset: a prefix, the digits, and what pads them.
struct TOffsetRule {
  std::string_view Prefix;
  char Pad;
};

// Unknown styles are measured as octal.
TOffsetRule RuleOf(TOffsetDisplayStyle style) {
  switch (style) {
    case odHex:
      return {"0x", '0'};
    case odDec:
      return {"", ' '};
    default:
      return {"o ", '0'};
  }
}

std::string Digits(TOffsetDisplayStyle style, int value) {
  char digits[16];
  switch (style) {
    case odHex:
      std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(value));
      return digits;
    case odDec:
      std::snprintf(digits, sizeof digits, "%d", value);
      return digits;
    default:
      return IntToOctal(value);
  }
}

constexpr int SeparatorChars = 1;

}  // namespace

std::string IntToOctal(int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%o", static_cast<unsigned>(value));
  return std::string("0") + digits;
}

std::string PadLeft(char fill, std::string_view text, int width) {
  const auto length = static_cast<int>(text.size());
  // Clamped at 0 so that a text longer than width comes back unpadded instead of asking for a
  // negative count.
  std::string padded(static_cast<std::size_t>(length < width ? width - length : 0), fill);
  padded += text;
  return padded;
}

TOffsetColumn::TOffsetColumn(TOffsetDisplayStyle style, int lastLineStart) : FStyle(style), FChars(0) {
  if (style == odNone) return;
  // Example: hex with the last line at 0x1F0 gives 2 for "0x", 3 for "1F0" and 1 for the
  // separator, so 6 characters.
  FChars = static_cast<int>(RuleOf(style).Prefix.size() + Digits(style, lastLineStart).size()) + SeparatorChars;
}

std::string TOffsetColumn::Text(int lineStart, char separator) const {
  if (FStyle == odNone) return " ";
  if (FStyle != odHex && FStyle != odDec && FStyle != odOctal) return {};
  const TOffsetRule rule = RuleOf(FStyle);
  // The width left for digits: with 6 characters in hex, 6 - 2 - 1 = 3, so the line at 0x10 reads
  // "0x010" and then the separator.
  const int digitChars = FChars - static_cast<int>(rule.Prefix.size()) - SeparatorChars;
  return std::string(rule.Prefix) + PadLeft(rule.Pad, Digits(FStyle, lineStart), digitChars) + separator;
}

std::string TOffsetColumn::EmptyDocumentText(char separator) const {
  if (FStyle != odHex && FStyle != odDec && FStyle != odOctal) return "   ";
  return std::string(RuleOf(FStyle).Prefix) + '0' + separator;
}
