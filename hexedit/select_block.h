// Select Block: a block typed as its start and either its length or its
// last byte, each hex (after 0x or $) or decimal, checked against the
// document before anything is selected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the second number of a block means.
enum class TBlockSize : std::uint8_t { bsLength, bsEnd };

struct TBlockRange {
  bool Valid = false;
  int Start = -1;
  int Count = 0;
  // What to tell the user when the block does not lie in the document.
  std::string Error;
  int End() const { return Start + Count - 1; }
};

// The end is the block's last byte, included.
TBlockRange ParseSelectBlock(std::string_view start, std::string_view lengthOrEnd, TBlockSize size, int dataSize);
