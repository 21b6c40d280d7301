// A search that can be watched and stopped: the control's Find runs over
// successive stretches of the document, and between two stretches the
// caller may repaint, show progress or give up.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class THexEditor;

struct TSearchRequest {
  std::vector<std::uint8_t> Pattern;
  int StartPos = 0;  // first position a match may begin at
  bool IgnoreCase = false;
  bool Translate = false;  // bring the pattern into the control's translation first
  // The bytes a match must lie within, both ends included (a search within
  // the selection); to the end of the document while ScopeLast is negative.
  int ScopeFirst = 0;
  int ScopeLast = -1;
};

// One past the last byte a match of the request may cover.
std::int64_t ScopeEnd(const THexEditor& editor, const TSearchRequest& request);
// Where a pass over every match begins: StartPos, within the scope.
std::int64_t EveryMatchFrom(const TSearchRequest& request);

enum class TSearchStatus : std::uint8_t { Found, NotFound, Cancelled };

struct TSearchOutcome {
  TSearchStatus Status = TSearchStatus::NotFound;
  int Position = -1;
};

// Stretches this long keep the window responsive (a few hundredths of a
// second each) while what is done between two of them costs the scan little.
constexpr int DefaultSearchChunk = 16 * 1024 * 1024;
// Every match of a pass over many (Find All, Replace All) is taken from
// stretches this long, read through one buffer: large enough that a read
// costs little beside its bytes, small enough to stay in the processor's
// cache while it is scanned.
constexpr std::int64_t ScanStretch = 1024 * 1024;

// Searches from StartPos to the end of the scope in stretches of
// chunkSize positions; consecutive stretches overlap by the pattern's length
// minus one, so a match across a border is found, and the first match is
// the one a single Find would give. Between stretches keepGoing gets the
// share of the range done (0 to 1) and stops the search by returning false.
TSearchOutcome SearchInChunks(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                              const std::function<bool(double done)>& keepGoing);

// ---- Both directions, wrapping at the ends (Find Next, Find Previous).

enum class TSearchDirection : std::uint8_t { Forward, Backward };

// Searches backwards from StartPos, here the last position a match may
// begin at, to the start of the scope: stretches of chunkSize positions
// are taken from the end towards the start, and in each the last match is
// looked for, so the match found is the one nearest before StartPos. A
// match across a stretch's border is found as forwards. keepGoing as for
// SearchInChunks.
TSearchOutcome SearchBackwardInChunks(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                                      const std::function<bool(double done)>& keepGoing);

struct TWrappedSearch {
  TSearchOutcome Outcome;
  // The match lies beyond the end the search ran to: it was found after
  // continuing from the other end.
  bool Wrapped = false;
};

// Searches in the direction from StartPos (forwards the first position a
// match may begin at, backwards the last), and when nothing is found there,
// continues from the other end of the scope up to where it began. The
// share done that keepGoing gets covers both parts.
TWrappedSearch SearchWrapping(THexEditor& editor, const TSearchRequest& request, TSearchDirection direction,
                              int chunkSize, const std::function<bool(double done)>& keepGoing);

// ---- Every match (Find All, Replace All).

// Hands onMatches each match from StartPos to the end of the scope,
// ascending, in one pass over the document read in stretches: a call per
// stretch with a match, with that stretch's matches. After a match
// the next may begin step bytes further on: 1 finds overlapping matches as
// Find Next does, the pattern's length only those apart. keepGoing as for
// SearchInChunks; gives Cancelled when it stopped the pass, else Found or
// NotFound.
TSearchStatus ForEachMatch(THexEditor& editor, const TSearchRequest& request, int step, int chunkSize,
                           const std::function<bool(double done)>& keepGoing,
                           const std::function<void(const std::vector<int>& positions)>& onMatches);
