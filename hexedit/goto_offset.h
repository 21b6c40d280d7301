// Reading the offset a user types into Go To.
#pragma once

#include <string>
#include <string_view>

struct TGoToResult {
  bool Valid = false;
  int Offset = -1;
  // What to tell the user when the text is not an offset in the document.
  std::string Error;
};

// Hex after "0x" or "$", decimal otherwise; blanks around the number are
// ignored. Valid only for 0 .. dataSize - 1.
TGoToResult ParseGoToOffset(std::string_view text, int dataSize);

// "0x1F": upper-case hex digits after 0x.
std::string HexNumber(unsigned long long value);
// "0x1F (31)": an offset as the program shows it everywhere.
std::string OffsetText(long long offset);
