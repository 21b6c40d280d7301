#include "hexedit/chunked_search.h"

#include <algorithm>
#include <cstdint>

#include "hexeditor/hexeditor.h"

TSearchOutcome SearchInChunks(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                              const std::function<bool(double done)>& keepGoing) {
  const int count = static_cast<int>(request.Pattern.size());
  const int last = editor.DataSize() - 1;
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
