// Reading the numbers a user types: the offset of Go To, the bytes per line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

struct TParsedNumber {
  bool Valid = false;
  int Value = -1;
  // What to tell the user when the text is not an offset in the document.
  std::string Error;
};

// A whole number without a sign as the program reads it: hex after "0x" or
// "$", decimal otherwise.
struct TUnsignedText {
  std::uint64_t Value = 0;
  int Base = 10;
  bool AllDigits = false;  // digits of the base and nothing else, at least one
  std::errc Error{};       // result_out_of_range above 64 bits
};
TUnsignedText ReadUnsigned(std::string_view text);
// A number as typed: hex after "0x" or "$", decimal otherwise, blanks
// around it ignored. Nothing when the text is no such number; one too large
// for 64 bits reads as the largest value, which every range refuses.
std::optional<std::uint64_t> ReadTypedNumber(std::string_view text);
// The text without the blanks around it, as messages quote it.
std::string_view TrimmedInput(std::string_view text);

// Where Go To goes: an offset (hex after "0x" or "$", decimal otherwise),
// "+N" or "-N" bytes from the caret, or "end-N", N bytes back from the size
// (end-1 is the last byte); N is a number of the same forms and blanks around
// the parts are ignored. Valid only for 0 .. dataSize - 1.
TParsedNumber ParseGoToOffset(std::string_view text, int dataSize, int caret = 0);

// Bytes per line as typed into its dialog: decimal, 1 to 256.
TParsedNumber ParseBytesPerLine(std::string_view text);

// "0x1F": upper-case hex digits after 0x.
std::string HexNumber(unsigned long long value);
// "0x1F (31)": an offset as the program shows it everywhere.
std::string OffsetText(long long offset);
