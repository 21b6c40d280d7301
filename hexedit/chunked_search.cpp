#include "hexedit/chunked_search.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "hexeditor/document/document.h"
#include "hexeditor/hexeditor.h"

std::int64_t ScopeEnd(const THexEditor& editor, const TSearchRequest& request) {
  const std::int64_t size = editor.DataSize();
  return request.ScopeLast < 0 ? size : std::min<std::int64_t>(size, std::int64_t{request.ScopeLast} + 1);
}

std::int64_t EveryMatchFrom(const TSearchRequest& request) {
  return std::max({request.StartPos, request.ScopeFirst, 0});
}

TSearchOutcome SearchInChunks(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                              const std::function<bool(double done)>& keepGoing) {
  const int count = static_cast<int>(request.Pattern.size());
  const std::int64_t last = ScopeEnd(editor, request) - 1;
  const std::int64_t range = std::int64_t{last} - request.StartPos + 1;
  std::vector<std::uint8_t> pattern;
  for (std::int64_t start = request.StartPos; start + count - 1 <= last; start += chunkSize) {
    const double done = static_cast<double>(start - request.StartPos) / static_cast<double>(range);
    if (start > request.StartPos && keepGoing && !keepGoing(done)) return {TSearchStatus::Cancelled, -1};
    // Matches begin in start .. start + chunkSize - 1 and may end beyond it.
    const std::int64_t end = std::min<std::int64_t>(start + std::int64_t{chunkSize} - 1 + count - 1, last);
    // Find converts the pattern in place: every stretch starts from the pattern as typed.
    pattern = request.Pattern;
    const int found = editor.Find(pattern.data(), count, static_cast<int>(start), static_cast<int>(end),
                                  request.IgnoreCase, request.Translate);
    if (found >= 0) return {TSearchStatus::Found, found};
  }
  return {TSearchStatus::NotFound, -1};
}

namespace {

using TProgress = std::function<bool(double done)>;

// Where the pattern first begins in first .. last (positions where a match
// begins; the match may end beyond last), or -1.
int FirstMatchIn(THexEditor& editor, const TSearchRequest& request, std::int64_t first, std::int64_t last) {
  const int count = static_cast<int>(request.Pattern.size());
  std::vector<std::uint8_t> pattern = request.Pattern;
  return editor.Find(pattern.data(), count, static_cast<int>(first), static_cast<int>(last + count - 1),
                     request.IgnoreCase, request.Translate);
}

// Where the pattern last begins in first .. last, or -1. The range halves
// with every look: the later half first, and a match there leaves only
// what follows it; so dense matches cost a few looks, not one per match.
int LastMatchIn(THexEditor& editor, const TSearchRequest& request, std::int64_t first, std::int64_t last) {
  int best = -1;
  while (first <= last) {
    const std::int64_t middle = first + (last - first) / 2;
    const int found = FirstMatchIn(editor, request, middle, last);
    if (found >= 0) {
      best = found;
      first = std::int64_t{found} + 1;
    } else {
      last = middle - 1;
    }
  }
  return best;
}

// The first and the last position a match may begin at in the scope.
std::int64_t FirstBegin(const TSearchRequest& request) { return std::max(request.ScopeFirst, 0); }
std::int64_t LastBegin(THexEditor& editor, const TSearchRequest& request) {
  return ScopeEnd(editor, request) - static_cast<std::int64_t>(request.Pattern.size());
}

// The first match beginning in first .. last, stretch by stretch.
TSearchOutcome ForwardIn(THexEditor& editor, const TSearchRequest& request, std::int64_t first, std::int64_t last,
                         int chunkSize, const TProgress& keepGoing) {
  last = std::min(last, LastBegin(editor, request));
  const double range = static_cast<double>(last - first + 1);
  for (std::int64_t low = first; low <= last; low += chunkSize) {
    if (low > first && keepGoing && !keepGoing(static_cast<double>(low - first) / range))
      return {TSearchStatus::Cancelled, -1};
    const int found = FirstMatchIn(editor, request, low, std::min(last, low + chunkSize - 1));
    if (found >= 0) return {TSearchStatus::Found, found};
  }
  return {TSearchStatus::NotFound, -1};
}

// The last match beginning in first .. last, stretch by stretch from the end.
TSearchOutcome BackwardIn(THexEditor& editor, const TSearchRequest& request, std::int64_t first, std::int64_t last,
                          int chunkSize, const TProgress& keepGoing) {
  last = std::min(last, LastBegin(editor, request));
  first = std::max(first, FirstBegin(request));
  const double range = static_cast<double>(last - first + 1);
  for (std::int64_t high = last; high >= first; high -= chunkSize) {
    if (high < last && keepGoing && !keepGoing(static_cast<double>(last - high) / range))
      return {TSearchStatus::Cancelled, -1};
    const int found = LastMatchIn(editor, request, std::max(first, high - chunkSize + 1), high);
    if (found >= 0) return {TSearchStatus::Found, found};
  }
  return {TSearchStatus::NotFound, -1};
}

// Progress of a part that covers share of the whole, after done of it.
TProgress PartOf(const TProgress& keepGoing, double before, double share) {
  if (!keepGoing) return {};
  return [=](double done) { return keepGoing(before + done * share); };
}

}  // namespace

TSearchOutcome SearchBackwardInChunks(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                                      const std::function<bool(double done)>& keepGoing) {
  if (request.Pattern.empty()) return {};
  return BackwardIn(editor, request, FirstBegin(request), request.StartPos, chunkSize, keepGoing);
}

TWrappedSearch SearchWrapping(THexEditor& editor, const TSearchRequest& request, TSearchDirection direction,
                              int chunkSize, const std::function<bool(double done)>& keepGoing) {
  const std::int64_t firstBegin = FirstBegin(request);
  const std::int64_t lastBegin = LastBegin(editor, request);
  if (request.Pattern.empty() || lastBegin < firstBegin) return {};
  const bool forward = direction == TSearchDirection::Forward;
  // The positions searched before the turn, as a share of all.
  const std::int64_t start =
      std::clamp<std::int64_t>(request.StartPos, forward ? firstBegin : firstBegin - 1, lastBegin + 1);
  const double total = static_cast<double>(lastBegin - firstBegin + 1);
  const double firstShare = static_cast<double>(forward ? lastBegin + 1 - start : start - firstBegin + 1) / total;
  TSearchRequest fromStart = request;
  fromStart.StartPos = static_cast<int>(start);
  TWrappedSearch search;
  search.Outcome = !forward
                       ? BackwardIn(editor, request, firstBegin, start, chunkSize, PartOf(keepGoing, 0, firstShare))
                   : start <= lastBegin ? SearchInChunks(editor, fromStart, chunkSize, PartOf(keepGoing, 0, firstShare))
                                        : TSearchOutcome{};
  if (search.Outcome.Status != TSearchStatus::NotFound) return search;
  const TProgress rest = PartOf(keepGoing, firstShare, 1 - firstShare);
  if (forward && start > firstBegin) {
    search.Outcome = ForwardIn(editor, request, firstBegin, start - 1, chunkSize, rest);
  } else if (!forward && start < lastBegin) {
    search.Outcome = BackwardIn(editor, request, start + 1, lastBegin, chunkSize, rest);
  }
  search.Wrapped = search.Outcome.Status == TSearchStatus::Found;
  return search;
}

TSearchStatus ForEachMatch(THexEditor& editor, const TSearchRequest& request, int step, int chunkSize,
                           const std::function<bool(double done)>& keepGoing,
                           const std::function<void(const std::vector<int>& positions)>& onMatches) {
  const std::int64_t end = ScopeEnd(editor, request);
  const auto length = static_cast<std::int64_t>(request.Pattern.size());
  const std::int64_t first = EveryMatchFrom(request);
  if (length == 0 || first + length > end) return TSearchStatus::NotFound;
  // The scan the control's Find makes, over stretches read here.
  std::vector<std::uint8_t> pattern = request.Pattern;
  TPatternSearch search = DocumentPatternSearch(pattern.data(), static_cast<int>(length), request.IgnoreCase,
                                                request.Translate ? editor.Translation() : ttAnsi);
  const auto advance = static_cast<std::size_t>(std::clamp<std::int64_t>(step, 1, length));
  // Stretches overlap by the pattern's length less one, so that a match
  // across a border is found once.
  const std::int64_t stretch = std::max<std::int64_t>(std::min<std::int64_t>(chunkSize, ScanStretch), 2 * length);
  bool found = false;
  std::vector<int> matches;  // the stretch's
  const auto bytes =
      std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(std::min(stretch, end - first)));
  std::int64_t from = first;  // where the next match may begin
  while (from + length <= end) {
    const std::int64_t until = std::min(end, from + stretch);
    const auto size = static_cast<std::size_t>(until - from);
    editor.ReadBytes(static_cast<int>(from), bytes.get(), static_cast<int>(size));
    std::size_t at = 0;
    matches.clear();
    while (at < size) {
      const std::size_t match = search.FindIn(bytes.get() + at, size - at);
      if (match == TPatternSearch::NotFound) break;
      matches.push_back(static_cast<int>(from + static_cast<std::int64_t>(at + match)));
      at += match + advance;
    }
    if (!matches.empty()) {
      found = true;
      onMatches(matches);
    }
    if (until == end) break;
    from = std::max(from + static_cast<std::int64_t>(at), until - (length - 1));
    if (keepGoing && !keepGoing(static_cast<double>(from - first) / static_cast<double>(end - first)))
      return TSearchStatus::Cancelled;
  }
  return found ? TSearchStatus::Found : TSearchStatus::NotFound;
}
