/*
 * Reads a block to select from a start and either a length or an inclusive end, both typed as
 * numbers, and checks them against the document's size. The checks run in order and return at the
 * first failure with its message in Error. Only a block that passes every check gets Valid, Start
 * and Count.
 */
#include "hexedit/select_block.h"

#include <cstdint>
#include <optional>

#include "hexedit/goto_offset.h"
#include "hexedit/quoted.h"

namespace {

constexpr std::string_view HowToType = "Type hex after 0x or $, or decimal.";

// A number as typed, or the error that says what was wrong with it.
std::optional<std::uint64_t> ReadNumber(std::string_view text, std::string_view what, std::string& error) {
  const std::string_view typed = TrimmedInput(text);
  if (typed.empty()) {
    error = std::string("Type the block's ").append(what).append(": hex after 0x or $, or decimal.");
    return std::nullopt;
  }
  const std::optional<std::uint64_t> value = ReadTypedNumber(typed);
  // "an end" but "a start" or "a length".
  if (!value)
    error = Quoted(typed) + (what == "end" ? " is not an " : " is not a ") + std::string(what) + ". " +
            std::string(HowToType);
  return value;
}

std::string LastByteText(int dataSize) { return "The last byte is at " + OffsetText(dataSize - 1) + "."; }

}  // namespace

TBlockRange ParseSelectBlock(std::string_view start, std::string_view lengthOrEnd, TBlockSize size, int dataSize) {
  TBlockRange block;
  const bool byLength = size == TBlockSize::bsLength;
  const std::optional<std::uint64_t> first = ReadNumber(start, "start", block.Error);
  if (!first) return block;
  const std::optional<std::uint64_t> second = ReadNumber(lengthOrEnd, byLength ? "length" : "end", block.Error);
  if (!second) return block;
  // This comes after both numbers are read, so a typing mistake is reported even when the document
  // is empty.
  if (dataSize <= 0) {
    block.Error = "The document is empty: there is nothing to select.";
    return block;
  }
  const auto bytes = static_cast<std::uint64_t>(dataSize);
  // Offsets count from 0: with 100 bytes, start 100 is refused because the last byte is 99.
  if (*first >= bytes) {
    block.Error = "The start " + std::string(TrimmedInput(start)) + " lies beyond the end of the document. " +
                  LastByteText(dataSize);
    return block;
  }
  std::uint64_t count = 0;
  if (byLength) {
    if (*second == 0) {
      block.Error = "The length is 0: a block holds at least one byte.";
      return block;
    }
    // The check subtracts rather than adding first and second, which could overflow. It cannot go
    // below zero since first < bytes. With 100 bytes, start 90 and length 11 is refused because 10
    // are left.
    if (*second > bytes - *first) {
      block.Error = "A block of " + std::string(TrimmedInput(lengthOrEnd)) + " bytes from " +
                    OffsetText(static_cast<long long>(*first)) +
                    " runs past the end of the document: " + std::to_string(bytes - *first) +
                    " bytes are left from there.";
      return block;
    }
    count = *second;
  } else {
    if (*second >= bytes) {
      block.Error = "The end " + std::string(TrimmedInput(lengthOrEnd)) + " lies beyond the end of the document. " +
                    LastByteText(dataSize);
      return block;
    }
    if (*second < *first) {
      block.Error = "The end " + OffsetText(static_cast<long long>(*second)) + " lies before the start " +
                    OffsetText(static_cast<long long>(*first)) + ".";
      return block;
    }
    // The end is inclusive: start 10 and end 10 select one byte.
    count = *second - *first + 1;
  }
  block.Valid = true;
  // Both values lie below dataSize, an int, so the casts keep them whole.
  block.Start = static_cast<int>(*first);
  block.Count = static_cast<int>(count);
  return block;
}
