#include "hexedit/replace.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "hexedit/editing_commands.h"
#include "hexeditor/document/document.h"
#include "hexeditor/hexeditor.h"

std::vector<std::uint8_t> ReplacementBytes(const THexEditor& editor, std::vector<std::uint8_t> typed, bool translate) {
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
  matches.Status = ForEachMatch(editor, request, static_cast<int>(request.Pattern.size()), chunkSize, keepGoing,
                                [&](int position) { matches.Positions.push_back(position); });
  if (matches.Status == TSearchStatus::Cancelled) matches.Positions.clear();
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

// Writes the matches first .. last (indexes) as one change over their span,
// whose bytes are read once. A replacement as long as the match is written
// over the span as read; another is built from stretches of it.
void ReplaceSpan(THexEditor& editor, const std::vector<int>& positions, std::size_t first, std::size_t last,
                 int matchLength, const std::vector<std::uint8_t>& replacement) {
  const int spanStart = positions[first];
  const int spanEnd = positions[last] + matchLength;  // exclusive
  const auto with = static_cast<int>(replacement.size());
  // Exactly the span, in either mode (SetSelEnd in insert mode stops before its byte).
  editor.SelectRange(spanStart, spanEnd - 1);
  if (with == matchLength) {
    std::vector<std::uint8_t> bytes = editor.GetBytes(spanStart, spanEnd - spanStart);
    for (std::size_t i = first; i <= last; ++i)
      std::memcpy(bytes.data() + (positions[i] - spanStart), replacement.data(), replacement.size());
    ReplaceSelectionWith(editor, bytes);
    return;
  }
  const std::int64_t count = static_cast<std::int64_t>(last - first + 1);
  const std::int64_t size = std::int64_t{spanEnd} - spanStart + count * (with - matchLength);
  if (size == 0) {
    editor.DeleteSelection();
    return;
  }
  const auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(size));
  std::uint8_t* out = bytes.get();
  std::size_t next = first;  // the next match to replace
  for (int from = spanStart; from < spanEnd;) {
    const int end = static_cast<int>(std::min<std::int64_t>(spanEnd, std::int64_t{from} + ScanStretch));
    const std::vector<std::uint8_t> read = editor.GetBytes(from, end - from);
    int at = from;  // a match may run past the stretch: the next one starts after it
    while (at < end) {
      if (next <= last && positions[next] == at) {
        out = std::copy(replacement.begin(), replacement.end(), out);
        at += matchLength;
        ++next;
        continue;
      }
      const int until = next <= last ? std::min(end, positions[next]) : end;
      std::memcpy(out, read.data() + (at - from), static_cast<std::size_t>(until - at));
      out += until - at;
      at = until;
    }
    from = at;
  }
  editor.ReplaceSelection(bytes.get(), static_cast<int>(size));
}

}  // namespace

int ReplaceMatches(THexEditor& editor, const std::vector<int>& positions, std::size_t matchLength,
                   const std::vector<std::uint8_t>& replacement, int maxStep) {
  // Under NoSizeChange the control would cut a longer replacement to fit.
  if (positions.empty() || matchLength == 0 || !ReplaceRefusal(editor, matchLength, replacement.size()).empty())
    return 0;
  const int length = static_cast<int>(matchLength);
  int steps = 0;
  const TNamedUndoSteps named(editor, "Replace All");
  try {
    // From the end backwards, so that the positions before a part stay where they were.
    for (std::size_t last = positions.size(); last-- > 0;) {
      std::size_t first = last;
      while (first > 0 && std::int64_t{positions[last]} + length - positions[first - 1] <= maxStep) --first;
      ReplaceSpan(editor, positions, first, last, length, replacement);
      ++steps;
      last = first;
      if (last == 0) break;
    }
  } catch (const std::exception& error) {
    // All or nothing: a part that fails changed nothing (the control's
    // changes are whole), and the parts written before it go back.
    for (; steps > 0; --steps)
      if (!editor.Undo()) break;
    if (steps > 0)
      throw EReplacedPartly(std::string(error.what()) +
                            "\n\nReplace All failed after replacing part of the matches; Undo takes back " +
                            std::to_string(steps) + (steps == 1 ? " part." : " parts."));
    throw;
  }
  if (editor.DataSize() > 0) editor.SetSelStart(std::min(positions.front(), editor.DataSize() - 1));
  return steps;
}

std::string OccurrenceCount(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " occurrence" : " occurrences");
}
