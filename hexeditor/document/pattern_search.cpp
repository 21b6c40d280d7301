#include "hexeditor/document/pattern_search.h"

#include <array>
#include <cstring>

namespace {

// How often the candidate scan checks that it still pays, and the average
// distance between candidates below which it does not.
constexpr std::size_t CandidatesPerCheck = 256;
constexpr std::size_t MinCandidateDistance = 16;

// The byte that occurs least often in the pattern, the last of equals: bytes
// a pattern repeats tend to be common in the data too.
std::size_t RarestByteIndex(const std::vector<std::uint8_t>& pattern) {
  std::array<std::size_t, 256> counts{};
  for (std::uint8_t byte : pattern) ++counts[byte];
  std::size_t rarest = pattern.size() - 1;
  for (std::size_t i = pattern.size(); i-- > 0;)
    if (counts[pattern[i]] < counts[pattern[rarest]]) rarest = i;
  return rarest;
}

std::vector<std::size_t> Borders(const std::vector<std::uint8_t>& pattern) {
  std::vector<std::size_t> borders(pattern.size(), 0);
  std::size_t k = 0;
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    while (k > 0 && pattern[i] != pattern[k]) k = borders[k - 1];
    if (pattern[i] == pattern[k]) ++k;
    borders[i] = k;
  }
  return borders;
}

}  // namespace

TPatternSearch::TPatternSearch(const std::uint8_t* pattern, std::size_t length)
    : FPattern(pattern, pattern + length), FPivot(RarestByteIndex(FPattern)) {}

std::size_t TPatternSearch::FindIn(const std::uint8_t* text, std::size_t size) {
  const std::size_t length = FPattern.size();
  if (size < length) return NotFound;
  if (ScansLinearly()) return FindLinearly(text, size, 0);

  const std::uint8_t pivot = FPattern[FPivot];
  // The pivot of the occurrence starting at s sits at s + FPivot, s from 0 to size - length.
  const std::uint8_t* scan = text + FPivot;
  const std::uint8_t* const scanEnd = text + (size - length) + FPivot + 1;
  std::size_t candidates = 0;
  while (scan < scanEnd) {
    const auto* hit =
        static_cast<const std::uint8_t*>(std::memchr(scan, pivot, static_cast<std::size_t>(scanEnd - scan)));
    if (hit == nullptr) return NotFound;
    const std::uint8_t* start = hit - FPivot;
    if (std::memcmp(start, FPattern.data(), length) == 0) return static_cast<std::size_t>(start - text);
    scan = hit + 1;
    if (++candidates % CandidatesPerCheck == 0 &&
        static_cast<std::size_t>(hit - text) < candidates * MinCandidateDistance) {
      FBorders = Borders(FPattern);
      return FindLinearly(text, size, static_cast<std::size_t>(start - text) + 1);
    }
  }
  return NotFound;
}

std::size_t TPatternSearch::FindLinearly(const std::uint8_t* text, std::size_t size, std::size_t from) const {
  const std::size_t length = FPattern.size();
  std::size_t matched = 0;
  for (std::size_t i = from; i < size; ++i) {
    if (matched == 0 && text[i] != FPattern[0]) {
      // Nothing matched yet: skip straight to the next possible first byte.
      const auto* next = static_cast<const std::uint8_t*>(std::memchr(text + i, FPattern[0], size - i));
      if (next == nullptr) return NotFound;
      i = static_cast<std::size_t>(next - text);
    }
    while (matched > 0 && text[i] != FPattern[matched]) matched = FBorders[matched - 1];
    if (text[i] == FPattern[matched]) ++matched;
    if (matched == length) return i + 1 - length;
  }
  return NotFound;
}
