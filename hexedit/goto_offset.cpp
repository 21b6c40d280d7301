/*
 * Turns typed text into numbers and numbers into the text messages show. TrimmedInput strips the
 * blanks around the text. ReadUnsigned picks the base from a "0x" or "$" prefix and parses with
 * from_chars, and ReadTypedNumber folds that result into a value or nothing. ParseGoToOffset reads
 * the Go To forms on top of these and checks the result against the document size and the caret,
 * giving either a valid offset or a message that quotes what was typed. ParseBytesPerLine reads
 * plain decimal, and HexNumber and OffsetText format offsets for those messages.
 */
#include "hexedit/goto_offset.h"

#include <algorithm>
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
  // find_last_not_of cannot be npos here, since a non-blank was found. The length runs from the
  // first non-blank through the last, so "  12 " gives "12".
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
  // from_chars stops at the first character that is no digit, so comparing the end pointer refuses
  // trailing text such as "12g". A bare "0x" leaves nothing to read and is not all digits.
  read.AllDigits = !text.empty() && end == text.data() + text.size();
  read.Error = error;
  return read;
}

std::string HexNumber(unsigned long long value) {
  // A 64-bit value needs at most 16 hex digits, so 20 characters always hold them.
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  std::string text = "0x";
  text.append(digits, end);
  // to_chars writes lower-case digits; the x of the prefix lies outside a to f and stays
  // lower-case.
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
  // A value too large for 64 bits still matched all digits and is checked before any other error.
  // It reads as the largest value, which every size check refuses, rather than as no number.
  if (read.Error == std::errc::result_out_of_range) return std::numeric_limits<std::uint64_t>::max();
  if (read.Error != std::errc{}) return std::nullopt;
  return read.Value;
}

namespace {

constexpr std::string_view GoToForms =
    "Type hex after 0x or $, or decimal; +N or -N to move from the caret; end-N to count back from the end.";

bool StartsWithEnd(std::string_view text) {
  if (text.size() < 3) return false;
  for (std::size_t i = 0; i < 3; ++i)
    if ((text[i] | 0x20) != "end"[i]) return false;
  return true;
}

std::string BeyondTheEnd(std::string_view typed, int dataSize) {
  return std::string("Offset ").append(typed) + " lies beyond the end of the document. The last byte is at " +
         OffsetText(dataSize - 1) + ".";
}

}  // namespace

TParsedNumber ParseGoToOffset(std::string_view text, int dataSize, int caret) {
  const std::string_view typed = TrimmedInput(text);
  TParsedNumber result;
  if (typed.empty()) {
    result.Error = "Type an offset: hex after 0x or $, or decimal; +N or -N from the caret; end-N.";
    return result;
  }
  // The form: an absolute offset, a step from the caret, or a count back from the end.
  enum class TFrom { Start, CaretForward, CaretBack, End } from = TFrom::Start;
  std::string_view digits = typed;
  // A leading sign makes the number a step from the caret; the rest is trimmed again, so "+ 10" is
  // read as "+10".
  if (typed.front() == '+' || typed.front() == '-') {
    from = typed.front() == '+' ? TFrom::CaretForward : TFrom::CaretBack;
    digits = TrimmedInput(typed.substr(1));
  } else if (StartsWithEnd(typed)) {
    const std::string_view rest = TrimmedInput(typed.substr(3));
    if (rest.starts_with('-')) {
      from = TFrom::End;
      digits = TrimmedInput(rest.substr(1));
    }
  }
  // A second sign ("+-5", "end--1") is no number and is refused here.
  const std::optional<std::uint64_t> number = ReadTypedNumber(digits);
  if (!number) {
    result.Error = Quoted(typed) + " is not an offset. " + std::string(GoToForms);
    return result;
  }
  const std::uint64_t value = *number;
  // The form is checked before emptiness, so malformed text gets the format message even in an
  // empty document.
  if (dataSize <= 0) {
    result.Error = "The document is empty: there is no offset to go to.";
    return result;
  }
  const auto size = static_cast<std::uint64_t>(dataSize);
  // In insert mode the caret may stand just past the last byte.
  const int caretOffset = std::clamp(caret, 0, dataSize);
  const auto fromCaret = static_cast<std::uint64_t>(caretOffset);
  std::uint64_t offset = value;
  switch (from) {
    case TFrom::Start:
      if (value >= size) {
        result.Error = BeyondTheEnd(typed, dataSize);
        return result;
      }
      break;
    case TFrom::CaretForward:
      // Compared before adding: a huge step must not wrap round to a small offset.
      if (value >= size - fromCaret) {
        result.Error = "Moving " + std::string(typed) + " from the caret at " + OffsetText(caretOffset) +
                       " passes the end of the document. The last byte is at " + OffsetText(dataSize - 1) + ".";
        return result;
      }
      offset = fromCaret + value;
      break;
    case TFrom::CaretBack:
      if (value > fromCaret) {
        result.Error = "Moving " + std::string(typed) + " from the caret at " + OffsetText(caretOffset) +
                       " passes the start of the document.";
        return result;
      }
      // With the caret just past the last byte, -0 would land on the size, where there is no byte.
      if (value == 0 && fromCaret == size) {
        result.Error = BeyondTheEnd(typed, dataSize);
        return result;
      }
      offset = fromCaret - value;
      break;
    case TFrom::End:
      // "end" is the size, just past the last byte: end-1 is the last byte.
      if (value == 0) {
        result.Error = std::string(typed) + " lies past the last byte, at " + OffsetText(dataSize - 1) +
                       "; end-1 is the last byte.";
        return result;
      }
      // end-N with N equal to the size gives offset 0: with size 100, end-100 is 0 and end-101 is
      // refused.
      if (value > size) {
        result.Error =
            std::string(typed) + " lies before the start of the document, which is " + OffsetText(dataSize) + " long.";
        return result;
      }
      offset = size - value;
      break;
  }
  result.Valid = true;
  // The offset is below dataSize here, so it fits in an int.
  result.Value = static_cast<int>(offset);
  return result;
}

TParsedNumber ParseBytesPerLine(std::string_view text) {
  const std::string_view typed = TrimmedInput(text);
  TParsedNumber result;
  int value = 0;
  // Decimal only: in "0x10" reading stops at the x, and the end check refuses it.
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
  if (typed.empty() || error != std::errc{} || end != typed.data() + typed.size() || value < 1 || value > 256) {
    result.Error = "Bytes per line is a number from 1 to 256.";
    return result;
  }
  result.Valid = true;
  result.Value = value;
  return result;
}
