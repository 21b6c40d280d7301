#include "hexedit/replace.h"

#include <algorithm>

#include "hexeditor/hexeditor.h"

std::vector<std::uint8_t> ReplacementBytes(const THexEditor& editor, std::vector<std::uint8_t> typed,
                                           bool translate) {
  if (translate)
    TranslateBuffer(editor.Translation(), typed.data(), typed.data(), static_cast<std::int32_t>(typed.size()));
  return typed;
}

std::string ReplaceRefusal(const THexEditor& editor, std::size_t matchLength, std::size_t replacementLength) {
  if (editor.NoSizeChange() && matchLength != replacementLength)
    return "The size of this document may not change: the replacement must be exactly as long as what it "
           "replaces (" +
           std::to_string(matchLength) + (matchLength == 1 ? " byte)." : " bytes).");
  return {};
}

bool SelectionIsMatch(THexEditor& editor, const TSearchRequest& request) {
  const int count = static_cast<int>(request.Pattern.size());
  if (count == 0 || editor.SelLength() != count) return false;
  std::vector<std::uint8_t> pattern = request.Pattern;
  return editor.Find(pattern.data(), count, editor.SelStart(), editor.SelEnd(), request.IgnoreCase,
                     request.Translate) == editor.SelStart();
}

TMatches FindAllMatches(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                        const std::function<bool(double done)>& keepGoing) {
  TMatches matches;
  const double size = std::max(1, editor.DataSize());
  TSearchRequest next = request;
  // Between matches the caller is asked once a stretch further on, not at every match.
  std::int64_t askedAt = request.StartPos;
  while (true) {
    // Each search reports its share of what is left; the caller sees the document's.
    const double before = next.StartPos / size;
    const TSearchOutcome outcome = SearchInChunks(editor, next, chunkSize, [&](double done) {
      return !keepGoing || keepGoing(before + done * (1 - before));
    });
    if (outcome.Status == TSearchStatus::Cancelled) return {TSearchStatus::Cancelled, {}};
    if (outcome.Status == TSearchStatus::NotFound) break;
    matches.Positions.push_back(outcome.Position);
    matches.Status = TSearchStatus::Found;
    next.StartPos = outcome.Position + static_cast<int>(request.Pattern.size());
    if (next.StartPos - askedAt < chunkSize) continue;
    askedAt = next.StartPos;
    if (keepGoing && !keepGoing(next.StartPos / size)) return {TSearchStatus::Cancelled, {}};
  }
  return matches;
}

std::int64_t MatchSpan(const std::vector<int>& positions, std::size_t matchLength) {
  if (positions.empty()) return 0;
  return std::int64_t{positions.back()} + static_cast<std::int64_t>(matchLength) - positions.front();
}

void ReplaceSelectionWith(THexEditor& editor, const std::vector<std::uint8_t>& replacement) {
  if (replacement.empty())
    editor.DeleteSelection();
  else
    editor.ReplaceSelection(replacement.data(), static_cast<int>(replacement.size()));
}

namespace {

// Writes the matches first .. last (indexes) as one change over their span.
void ReplaceSpan(THexEditor& editor, const std::vector<int>& positions, std::size_t first, std::size_t last,
                 int matchLength, const std::vector<std::uint8_t>& replacement) {
  const int spanStart = positions[first];
  const int spanEnd = positions[last] + matchLength;  // exclusive
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = first; i <= last; ++i) {
    if (i > first) {
      const int gapStart = positions[i - 1] + matchLength;
      const std::vector<std::uint8_t> gap = editor.GetBytes(gapStart, positions[i] - gapStart);
      bytes.insert(bytes.end(), gap.begin(), gap.end());
    }
    bytes.insert(bytes.end(), replacement.begin(), replacement.end());
  }
  // Exactly the span, in either mode (SetSelEnd in insert mode stops before its byte).
  editor.SelectRange(spanStart, spanEnd - 1);
  ReplaceSelectionWith(editor, bytes);
}

}  // namespace

int ReplaceMatches(THexEditor& editor, const std::vector<int>& positions, std::size_t matchLength,
                   const std::vector<std::uint8_t>& replacement, int maxStep) {
  // Under NoSizeChange the control would cut a longer replacement to fit.
  if (positions.empty() || matchLength == 0 || !ReplaceRefusal(editor, matchLength, replacement.size()).empty())
    return 0;
  const int length = static_cast<int>(matchLength);
  int steps = 0;
  // From the end backwards, so that the positions before a part stay where they were.
  for (std::size_t last = positions.size(); last-- > 0;) {
    std::size_t first = last;
    while (first > 0 && std::int64_t{positions[last]} + length - positions[first - 1] <= maxStep) --first;
    ReplaceSpan(editor, positions, first, last, length, replacement);
    ++steps;
    last = first;
    if (last == 0) break;
  }
  if (editor.DataSize() > 0) editor.SetSelStart(std::min(positions.front(), editor.DataSize() - 1));
  return steps;
}

std::string OccurrenceCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " occurrence" : " occurrences");
}
