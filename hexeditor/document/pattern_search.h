// Finds a byte pattern in blocks of memory. Candidates come from a memchr
// scan for the pattern's rarest byte and are checked with memcmp, which is
// fast on real data. When candidates turn out to be dense (long runs, periodic
// text), the search goes over to Knuth-Morris-Pratt, which reads each byte a
// bounded number of times, so no input makes it quadratic. Needs no memmem,
// which some C runtimes (MinGW's) lack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TPatternSearch {
 public:
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

  // pattern holds at least one byte; it is copied.
  TPatternSearch(const std::uint8_t* pattern, std::size_t length);

  // Offset of the first occurrence that lies wholly in text[0, size), or NotFound.
  std::size_t FindIn(const std::uint8_t* text, std::size_t size);

  // Whether the candidate scan was given up. It stays so for later blocks:
  // the data that defeated it is likely to go on.
  bool ScansLinearly() const { return !FBorders.empty(); }

 private:
  std::size_t FindLinearly(const std::uint8_t* text, std::size_t size, std::size_t from) const;

  std::vector<std::uint8_t> FPattern;
  std::size_t FPivot = 0;
  // FBorders[i]: length of the longest proper prefix of FPattern[0..i] that
  // is also its suffix. Filled when the linear scan takes over.
  std::vector<std::size_t> FBorders;
};
