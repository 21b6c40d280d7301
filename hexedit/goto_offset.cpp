#include "hexedit/goto_offset.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "hexedit/quoted.h"

std::string_view TrimmedInput(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

TUnsignedText ReadUnsigned(std::string_view text) {
  TUnsignedText read;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    read.Base = 16;
  } else if (text.starts_with('$')) {
    text.remove_prefix(1);
    read.Base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read.Value, read.Base);
  read.AllDigits = !text.empty() && end == text.data() + text.size();
  read.Error = error;
  return read;
}

std::string HexNumber(unsigned long long value) {
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  std::string text = "0x";
  text.append(digits, end);
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string OffsetText(long long offset) {
  std::string text = HexNumber(static_cast<unsigned long long>(offset));
  text += " (";
  text += std::to_string(offset);
  text += ')';
  return text;
}

std::optional<std::uint64_t> ReadTypedNumber(std::string_view text) {
  const TUnsignedText read = ReadUnsigned(TrimmedInput(text));
  if (!read.AllDigits) return std::nullopt;
  if (read.Error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
  if (read.Error != std::errc{}) return std::nullopt;
  return read.Value;
}

TParsedNumber ParseGoToOffset(std::string_view text, int dataSize) {
  const std::string_view typed = TrimmedInput(text);
  TParsedNumber result;
  if (typed.empty()) {
    result.Error = "Type an offset: hex after 0x or $, or decimal.";
    return result;
  }
  const std::optional<std::uint64_t> number = ReadTypedNumber(typed);
  if (!number) {
    result.Error = Quoted(typed) + " is not an offset. Type hex after 0x or $, or decimal.";
    return result;
  }
  const std::uint64_t value = *number;
  if (dataSize <= 0) {
    result.Error = "The document is empty: there is no offset to go to.";
    return result;
  }
  if (value >= static_cast<std::uint64_t>(dataSize)) {
    result.Error = std::string("Offset ").append(typed) + " lies beyond the end of the document. The last byte is at " +
                   OffsetText(dataSize - 1) + ".";
    return result;
  }
  result.Valid = true;
  result.Value = static_cast<int>(value);
  return result;
}

TParsedNumber ParseBytesPerLine(std::string_view text) {
  const std::string_view typed = TrimmedInput(text);
  TParsedNumber result;
  int value = 0;
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  if (typed.empty() || error != std::errc{} || end != typed.data() + typed.size() || value < 1 || value > 256) {
    result.Error = "Bytes per line is a number from 1 to 256.";
    return result;
  }
  result.Valid = true;
  result.Value = value;
  return result;
}
