/*
 * Turns what the user typed into the bytes Find looks for, by kind. Text is copied as it is, and
 * UTF-16 text is converted to code units in the chosen byte order. Hex, integer and float input is
 * split on separators into groups, and AppendGroup sends each group to its reader, which appends
 * bytes or returns a message. Reading stops at the first error, and a pattern that carries an
 * error never carries bytes. PatternDescription reuses IntegerName and, for hex, the parser
 * itself.
 */
#include "hexedit/search_pattern.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "hexedit/ansi_text.h"
#include "hexedit/goto_offset.h"
#include "hexedit/quoted.h"

namespace {

// Any run of these counts as one split, since find_first_not_of skips past all of them.
constexpr std::string_view Separators = " \t,";

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One group of digits between separators becomes its bytes, or an error.
std::string AppendHexGroup(std::string_view group, std::vector<std::uint8_t>& bytes) {
  // Every digit is checked before any byte is pushed, so a bad group appends nothing.
  for (const char c : group)
    if (HexDigitValue(c) < 0) return Quoted(group) + " is not a hex byte: use the digits 0-9 and A-F.";
  // A lone digit is a whole byte: "f" gives 0F.
  if (group.size() == 1) {
    bytes.push_back(static_cast<std::uint8_t>(HexDigitValue(group[0])));
    return {};
  }
  // "1f2" is refused, while "1f20" gives 1F 20.
  if (group.size() % 2 != 0) return Quoted(group) + " has an odd number of hex digits: write two per byte.";
  for (std::size_t i = 0; i < group.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(HexDigitValue(group[i]) * 16 + HexDigitValue(group[i + 1])));
  return {};
}

// The low bytes of a value in the file's order.
void AppendValue(std::uint64_t value, const TNumberFormat& number, std::vector<std::uint8_t>& bytes) {
  // The callers have already checked the width. A 16-bit 0x1234 gives 12 34 big-endian and 34 12
  // little-endian.
  const int count = number.Bits / 8;
  for (int i = 0; i < count; ++i) {
    const int shift = 8 * (number.BigEndian ? count - 1 - i : i);
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

std::string IntegerName(const TNumberFormat& number) {
  return std::to_string(number.Bits) + "-bit " + (number.Unsigned ? "unsigned" : "signed") + " integer";
}

std::string AppendIntegerGroup(std::string_view group, const TNumberFormat& number, std::vector<std::uint8_t>& bytes) {
  // This is checked first because both the shift below and AppendValue need one of these widths.
  if (number.Bits != 8 && number.Bits != 16 && number.Bits != 32 && number.Bits != 64)
    return "An integer has 8, 16, 32 or 64 bits.";
  std::string_view digits = group;
  // The sign is noted and then dropped, so ReadUnsigned sees only digits; "+5" and "5" are the
  // same.
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const TUnsignedText read = ReadUnsigned(digits);
  const std::uint64_t magnitude = read.Value;
  if (!read.AllDigits)
    return Quoted(group) + (read.Base == 16 ? " is not a hex integer: use the digits 0-9 and A-F after 0x."
                                            : " is not an integer: use the digits 0-9, or hex digits after 0x.");
  // The limits as numbers, and the allowed range as the message shows it.
  const std::uint64_t unsignedMax = number.Bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << number.Bits) - 1;
  // For 8 bits, unsignedMax is 255 and signedMax is 127, so the range reads "0 to 255" or "-128 to
  // 127". The 64-bit case above avoids shifting by the full width.
  const std::uint64_t signedMax = unsignedMax >> 1;
  std::string range = number.Unsigned ? std::string("0") : std::to_string(signedMax + 1).insert(0, 1, '-');
  range += " to ";
  range += std::to_string(number.Unsigned ? unsignedMax : signedMax);
  // A read error such as overflow refuses the number. Unsigned allows only "-0" among negatives.
  // Signed takes one more below zero: -128 fits 8 bits, while 128 does not.
  const bool fits = read.Error == std::errc{} &&
                    (number.Unsigned ? !negative || magnitude == 0 : magnitude <= signedMax + (negative ? 1 : 0)) &&
                    magnitude <= unsignedMax;
  if (!fits) return Quoted(group) + " does not fit a " + IntegerName(number) + " (" + range + ").";
  // Negation wraps modulo 2^64, and AppendValue keeps only the low bytes: -1 as 16 bits gives FF
  // FF.
  AppendValue(negative ? std::uint64_t{0} - magnitude : magnitude, number, bytes);
  return {};
}

std::string AppendFloatGroup(std::string_view group, const TNumberFormat& number, std::vector<std::uint8_t>& bytes) {
  if (number.Bits != 32 && number.Bits != 64) return "A floating-point number has 32 or 64 bits.";
  std::string_view digits = group;
  // from_chars takes no plus sign.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  double value = 0;
  // An out-of-range result is let through here so that it is reported below as not fitting rather
  // than as not a number.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // An empty string, or a lone "+" once its sign is stripped, is refused too.
  if (digits.empty() || end != digits.data() + digits.size() ||
      (error != std::errc{} && error != std::errc::result_out_of_range))
    return Quoted(group) + " is not a number: write it as 1.5, -0.25 or 6.02e23.";
  if (std::isnan(value)) return "NaN has many bit patterns: look for its hex bytes instead.";
  // Too large, or so small that it would be stored as zero.
  const bool fits =
      error == std::errc{} && (number.Bits == 64 || !std::isfinite(value) ||
                               (std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()) &&
                                (value == 0 || static_cast<float>(value) != 0)));
  // 64 bits take any value that from_chars read in range. 32 bits take infinities, and finite
  // values up to the float maximum that don't become zero as a float. So 1e39 and 1e-50 are
  // refused.
  if (!fits) return Quoted(group) + " does not fit a " + std::to_string(number.Bits) + "-bit floating-point number.";
  // bit_cast gives the stored bit pattern as an integer, which AppendValue writes in the chosen
  // order; 1.0 as 32 bits little-endian gives 00 00 80 3F.
  if (number.Bits == 32)
    AppendValue(std::bit_cast<std::uint32_t>(static_cast<float>(value)), number, bytes);
  else
    AppendValue(std::bit_cast<std::uint64_t>(value), number, bytes);
  return {};
}

std::string AppendGroup(std::string_view group, TPatternKind kind, const TNumberFormat& number,
                        std::vector<std::uint8_t>& bytes) {
  switch (kind) {
    case TPatternKind::pkInteger:
      return AppendIntegerGroup(group, number, bytes);
    case TPatternKind::pkFloat:
      return AppendFloatGroup(group, number, bytes);
    default:
      // Hex bytes come here; text and UTF-16 are handled in ParseSearchPattern and never reach
      // AppendGroup.
      return AppendHexGroup(group, bytes);
  }
}

}  // namespace

TSearchPattern ParseSearchPattern(std::string_view text, TPatternKind kind, const TNumberFormat& number) {
  TSearchPattern pattern;
  if (kind == TPatternKind::pkText) {
    // No translation here; the search brings these ANSI bytes into the control's translation.
    pattern.Bytes.assign(text.begin(), text.end());
  } else if (IsUtf16(kind)) {
    const std::optional<std::u16string> units = Utf16FromUtf8(text);
    // On bad UTF-8 the loop below runs over an empty string and appends nothing.
    if (!units) pattern.Error = Quoted(text) + " is not valid UTF-8 text.";
    for (const char16_t unit : units.value_or(std::u16string())) {
      // Each unit splits into two bytes: 'A' (0x0041) gives 41 00 in LE and 00 41 in BE.
      const auto low = static_cast<std::uint8_t>(unit & 0xFF);
      const auto high = static_cast<std::uint8_t>(unit >> 8);
      pattern.Bytes.insert(pattern.Bytes.end(), kind == TPatternKind::pkUtf16LE ? std::initializer_list{low, high}
                                                                                : std::initializer_list{high, low});
    }
  } else {
    std::size_t at = 0;
    while (pattern.Error.empty()) {
      at = text.find_first_not_of(Separators, at);
      if (at == std::string_view::npos) break;
      // Where no separator follows, npos is capped to the text's end.
      const std::size_t end = std::min(text.find_first_of(Separators, at), text.size());
      pattern.Error = AppendGroup(text.substr(at, end - at), kind, number, pattern.Bytes);
      at = end;
    }
  }
  if (pattern.Error.empty() && pattern.Bytes.empty()) pattern.Error = "Type what to find.";
  // Bytes already appended before a failing group are dropped here.
  if (!pattern.Error.empty()) pattern.Bytes.clear();
  return pattern;
}

std::string PatternDescription(std::string_view text, TPatternKind kind, const TNumberFormat& number) {
  if (kind == TPatternKind::pkText) return Quoted(text);
  if (IsUtf16(kind)) return Quoted(text) + (kind == TPatternKind::pkUtf16LE ? " (UTF-16 LE)" : " (UTF-16 BE)");
  if (kind == TPatternKind::pkInteger || kind == TPatternKind::pkFloat) {
    const std::string type =
        kind == TPatternKind::pkInteger ? IntegerName(number) : std::to_string(number.Bits) + "-bit float";
    // Big-endian is named only above 8 bits, since a single byte has no order.
    return Quoted(text) + " (" + type + (number.BigEndian && number.Bits > 8 ? ", big-endian)" : ")");
  }
  // Only hex reaches this point, so the default number format is never used. A text with an error
  // gives no bytes, and so an empty string; "0 1f" gives "00 1F".
  const TSearchPattern pattern = ParseSearchPattern(text, kind);
  std::string spaced;
  constexpr char Digits[] = "0123456789ABCDEF";
  for (const std::uint8_t byte : pattern.Bytes) {
    if (!spaced.empty()) spaced += ' ';
    spaced += Digits[byte >> 4];
    spaced += Digits[byte & 15];
  }
  return spaced;
}
