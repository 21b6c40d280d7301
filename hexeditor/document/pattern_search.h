// Finds a byte pattern in blocks of memory, optionally through a folding
// table (ignore case) applied to every text byte before it is compared; the
// pattern is given already folded. Three methods, each taking over when the
// one before stops paying, and staying for later blocks since the data that
// defeated it is likely to go on:
//  1. candidates from a memchr scan for the pattern's rarest byte (every text
//     byte that folds to it), checked in place: fast on real data;
//  2. a Horspool scan keyed on the two bytes at the end of the window, which
//     skips most of periodic text and long runs;
//  3. Knuth-Morris-Pratt, which reads each byte a bounded number of times, so
//     no input makes the search quadratic.
// Needs no memmem, which some C runtimes (MinGW's) lack.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

using TFoldTable = std::array<std::uint8_t, 256>;

class TPatternSearch {
 public:
  static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

  // pattern holds at least one byte; it and the table are copied.
  TPatternSearch(const std::uint8_t* pattern, std::size_t length, const TFoldTable* fold = nullptr);

  // Offset of the first occurrence that lies wholly in text[0, size), or NotFound.
  std::size_t FindIn(const std::uint8_t* text, std::size_t size);

  // Whether the candidate scan was given up, and whether the skipping scan was too.
  bool ScansLinearly() const { return FMethod != TMethod::Candidates; }
  bool ScansByteByByte() const { return FMethod == TMethod::ByteByByte; }

 private:
  enum class TMethod : std::uint8_t { Candidates, Skips, ByteByByte };

  std::size_t FindCandidates(const std::uint8_t* text, std::size_t size);
  // The candidate scan stops paying: the next method goes on from from.
  std::size_t GiveUpCandidates(const std::uint8_t* text, std::size_t size, std::size_t from);
  std::size_t FindWithSkips(const std::uint8_t* text, std::size_t size, std::size_t from);
  std::size_t FindByteByByte(const std::uint8_t* text, std::size_t size, std::size_t from) const;
  bool MatchesAt(const std::uint8_t* start) const;
  std::uint8_t Fold(std::uint8_t byte) const { return FFolds ? FFold[byte] : byte; }
  std::size_t SkipOf(const std::uint8_t* windowEnd) const {
    return FSkips[static_cast<std::size_t>(Fold(windowEnd[-2])) << 8 | Fold(windowEnd[-1])];
  }
  void StartSkips();
  void StartByteByByte();

  std::vector<std::uint8_t> FPattern;
  bool FFolds = false;
  TFoldTable FFold{};
  TMethod FMethod = TMethod::Candidates;
  std::size_t FPivot = 0;
  // The text bytes that fold to the pivot byte.
  std::vector<std::uint8_t> FPivotBytes;
  // FSkips[pair]: how far the window may move when its last two bytes are
  // pair; 0 when they end the pattern. FMatchSkip: how far after a failed check.
  std::vector<std::uint16_t> FSkips;
  std::size_t FMatchSkip = 1;
  // FBorders[i]: length of the longest proper prefix of FPattern[0..i] that
  // is also its suffix.
  std::vector<std::size_t> FBorders;
};
