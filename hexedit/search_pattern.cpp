#include "hexedit/search_pattern.h"

#include <algorithm>

#include "hexedit/quoted.h"

namespace {

constexpr std::string_view Separators = " \t,";

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One group of digits between separators becomes its bytes, or an error.
std::string AppendHexGroup(std::string_view group, std::vector<std::uint8_t>& bytes) {
  for (const char c : group)
    if (HexDigitValue(c) < 0) return Quoted(group) + " is not a hex byte: use the digits 0-9 and A-F.";
  if (group.size() == 1) {
    bytes.push_back(static_cast<std::uint8_t>(HexDigitValue(group[0])));
    return {};
  }
  if (group.size() % 2 != 0) return Quoted(group) + " has an odd number of hex digits: write two per byte.";
  for (std::size_t i = 0; i < group.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(HexDigitValue(group[i]) * 16 + HexDigitValue(group[i + 1])));
  return {};
}

}  // namespace

TSearchPattern ParseSearchPattern(std::string_view text, TPatternKind kind) {
  TSearchPattern pattern;
  if (kind == TPatternKind::pkText) {
    pattern.Bytes.assign(text.begin(), text.end());
  } else {
    std::size_t at = 0;
    while (pattern.Error.empty()) {
      at = text.find_first_not_of(Separators, at);
      if (at == std::string_view::npos) break;
      const std::size_t end = std::min(text.find_first_of(Separators, at), text.size());
      pattern.Error = AppendHexGroup(text.substr(at, end - at), pattern.Bytes);
      at = end;
    }
  }
  if (pattern.Error.empty() && pattern.Bytes.empty()) pattern.Error = "Type what to find.";
  if (!pattern.Error.empty()) pattern.Bytes.clear();
  return pattern;
}

std::string PatternDescription(std::string_view text, TPatternKind kind) {
  if (kind == TPatternKind::pkText) return Quoted(text);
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
