#include "hexeditor/document/pattern_search.h"

#include <algorithm>
#include <cstring>

namespace {

// How often the candidate scan checks that it still pays, and the average
// distance between candidates below which it does not.
constexpr std::size_t CandidatesPerCheck = 256;
constexpr std::size_t MinCandidateDistance = 16;
// A pattern byte that this many text bytes fold to makes no pivot: one
// memchr per text byte would cost more than the skipping scan.
constexpr std::size_t MaxPivotBytes = 4;
// How often the skipping scan checks that it still pays, and the pattern
// bytes it may compare per byte it moves on before it does not.
constexpr std::size_t ChecksPerReview = 64;
constexpr std::size_t ComparedPerAdvance = 8;
constexpr std::size_t LongestSkip = 0xFFFF;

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

std::size_t PairKey(std::uint8_t first, std::uint8_t second) { return std::size_t{first} << 8 | second; }

}  // namespace

TPatternSearch::TPatternSearch(const std::uint8_t* pattern, std::size_t length, const TFoldTable* fold)
    : FPattern(pattern, pattern + length), FFolds(fold != nullptr) {
  if (fold) FFold = *fold;
  std::array<std::size_t, 256> folding{};  // how many text bytes fold to each byte
  for (int byte = 0; byte < 256; ++byte) ++folding[Fold(static_cast<std::uint8_t>(byte))];
  std::array<std::size_t, 256> counts{};
  for (std::uint8_t byte : FPattern) ++counts[byte];
  // Fewest text bytes to look for, then the byte the pattern holds least
  // often, the last of equals: bytes a pattern repeats tend to be common in
  // the data too. A byte nothing folds to makes the search end at once.
  const auto cost = [&](std::size_t i) { return std::pair(folding[FPattern[i]], counts[FPattern[i]]); };
  FPivot = length - 1;
  for (std::size_t i = length; i-- > 0;)
    if (cost(i) < cost(FPivot)) FPivot = i;
  for (int byte = 0; byte < 256; ++byte)
    if (Fold(static_cast<std::uint8_t>(byte)) == FPattern[FPivot])
      FPivotBytes.push_back(static_cast<std::uint8_t>(byte));
  if (FPivotBytes.size() > MaxPivotBytes) StartSkips();
}

void TPatternSearch::StartSkips() {
  const std::size_t length = FPattern.size();
  if (length < 2) {
    StartByteByByte();
    return;
  }
  FMethod = TMethod::Skips;
  const auto skip = [](std::size_t distance) { return static_cast<std::uint16_t>(std::min(distance, LongestSkip)); };
  // A window ending in a pair the pattern lacks moves past it whole, or
  // leaves the pair's second byte under the pattern's first.
  FSkips.assign(std::size_t{1} << 16, skip(length));
  for (std::size_t first = 0; first < 256; ++first) FSkips[first << 8 | FPattern[0]] = skip(length - 1);
  // Otherwise it moves until the pair's last place in the pattern is under it.
  for (std::size_t j = 0; j + 1 < length; ++j) FSkips[PairKey(FPattern[j], FPattern[j + 1])] = skip(length - 2 - j);
  // After a failed check the window's last pair is the pattern's last pair:
  // the next place where that pair lines up again.
  FMatchSkip = FPattern[0] == FPattern[length - 1] ? length - 1 : length;
  for (std::size_t d = 1; d + 2 <= length; ++d)
    if (FPattern[length - 2 - d] == FPattern[length - 2] && FPattern[length - 1 - d] == FPattern[length - 1]) {
      FMatchSkip = d;
      break;
    }
}

void TPatternSearch::StartByteByByte() {
  FMethod = TMethod::ByteByByte;
  FBorders = Borders(FPattern);
}

bool TPatternSearch::MatchesAt(const std::uint8_t* start) const {
  if (!FFolds) return std::memcmp(start, FPattern.data(), FPattern.size()) == 0;
  for (std::size_t i = 0; i < FPattern.size(); ++i)
    if (FFold[start[i]] != FPattern[i]) return false;
  return true;
}

std::size_t TPatternSearch::FindIn(const std::uint8_t* text, std::size_t size) {
  if (size < FPattern.size()) return NotFound;
  switch (FMethod) {
    case TMethod::Candidates:
      return FindCandidates(text, size);
    case TMethod::Skips:
      return FindWithSkips(text, size, 0);
    case TMethod::ByteByByte:
      break;
  }
  return FindByteByByte(text, size, 0);
}

std::size_t TPatternSearch::FindCandidates(const std::uint8_t* text, std::size_t size) {
  const std::size_t length = FPattern.size();
  const std::size_t kinds = FPivotBytes.size();
  // The pivot of the occurrence starting at s sits at s + FPivot, s from 0 to size - length.
  const std::uint8_t* const scanEnd = text + (size - length) + FPivot + 1;
  std::size_t candidates = 0;
  // Whether candidates come so thick, up to hit, that checking each no longer pays.
  const auto tooMany = [&](const std::uint8_t* hit) {
    return ++candidates % CandidatesPerCheck == 0 &&
           static_cast<std::size_t>(hit - text) < candidates * MinCandidateDistance;
  };
  if (kinds == 1) {
    // The usual case, kept lean: with many matches it runs once for each.
    for (const std::uint8_t* from = text + FPivot; from < scanEnd;) {
      const auto* hit =
          static_cast<const std::uint8_t*>(std::memchr(from, FPivotBytes[0], static_cast<std::size_t>(scanEnd - from)));
      if (hit == nullptr) return NotFound;
      const std::uint8_t* start = hit - FPivot;
      // A one-byte pattern is its pivot: every hit is a match.
      if (length == 1 || MatchesAt(start)) return static_cast<std::size_t>(start - text);
      if (tooMany(hit)) return GiveUpCandidates(text, size, static_cast<std::size_t>(start - text) + 1);
      from = hit + 1;
    }
    return NotFound;
  }
  // Where each pivot byte occurs next; scanEnd when nowhere.
  std::array<const std::uint8_t*, MaxPivotBytes> next{};
  const auto seek = [&](std::size_t kind, const std::uint8_t* from) {
    const void* hit =
        from < scanEnd ? std::memchr(from, FPivotBytes[kind], static_cast<std::size_t>(scanEnd - from)) : nullptr;
    next[kind] = hit ? static_cast<const std::uint8_t*>(hit) : scanEnd;
  };
  for (std::size_t kind = 0; kind < kinds; ++kind) seek(kind, text + FPivot);
  for (;;) {
    const std::uint8_t* hit = kinds == 0 ? scanEnd : *std::min_element(next.begin(), next.begin() + kinds);
    if (hit == scanEnd) return NotFound;
    const std::uint8_t* start = hit - FPivot;
    if (length == 1 || MatchesAt(start)) return static_cast<std::size_t>(start - text);
    for (std::size_t kind = 0; kind < kinds; ++kind)
      if (next[kind] == hit) seek(kind, hit + 1);
    if (tooMany(hit)) return GiveUpCandidates(text, size, static_cast<std::size_t>(start - text) + 1);
  }
}

std::size_t TPatternSearch::GiveUpCandidates(const std::uint8_t* text, std::size_t size, std::size_t from) {
  StartSkips();
  return FMethod == TMethod::Skips ? FindWithSkips(text, size, from) : FindByteByByte(text, size, from);
}

std::size_t TPatternSearch::FindWithSkips(const std::uint8_t* text, std::size_t size, std::size_t from) {
  const std::size_t length = FPattern.size();
  std::size_t start = from;
  std::size_t checks = 0;
  while (start + length <= size) {
    const std::size_t skip = SkipOf(text + start + length);
    if (skip != 0) {
      start += skip;
      continue;
    }
    if (MatchesAt(text + start)) return start;
    start += FMatchSkip;
    if (++checks % ChecksPerReview == 0 && checks * length > ComparedPerAdvance * (start - from)) {
      StartByteByByte();
      return FindByteByByte(text, size, start);
    }
  }
  return NotFound;
}

std::size_t TPatternSearch::FindByteByByte(const std::uint8_t* text, std::size_t size, std::size_t from) const {
  const std::size_t length = FPattern.size();
  std::size_t matched = 0;
  for (std::size_t i = from; i < size; ++i) {
    if (matched == 0 && !FFolds && text[i] != FPattern[0]) {
      // Nothing matched yet: skip straight to the next possible first byte.
      const auto* next = static_cast<const std::uint8_t*>(std::memchr(text + i, FPattern[0], size - i));
      if (next == nullptr) return NotFound;
      i = static_cast<std::size_t>(next - text);
    }
    const std::uint8_t byte = Fold(text[i]);
    while (matched > 0 && byte != FPattern[matched]) matched = FBorders[matched - 1];
    if (byte == FPattern[matched]) ++matched;
    if (matched == length) return i + 1 - length;
  }
  return NotFound;
}
