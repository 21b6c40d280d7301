#include "hexedit/replace.h"

#include <algorithm>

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

namespace {
constexpr std::int64_t MaxForetoldMatches = 4 * 1024 * 1024;  // 16 MiB of positions
}  // namespace

TMatches FindAllMatches(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                        const std::function<bool(double done)>& keepGoing) {
  TMatches matches;
  std::vector<int>& positions = matches.Positions;
  const std::int64_t first = EveryMatchFrom(request);
  const std::int64_t scope = ScopeEnd(editor, request) - first;
  matches.Status = ForEachMatch(
      editor, request, static_cast<int>(request.Pattern.size()), chunkSize, keepGoing,
      [&](const std::vector<int>& found) {
        // Room for as many as the first matches foretell, within a bound:
        // a million positions grown by doubling cost more than finding them.
        if (positions.empty()) {
          const std::int64_t seen = std::int64_t{found.back()} - first + 1;
          const std::int64_t foretold = scope / seen * std::ssize(found);
          positions.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(foretold, 0, MaxForetoldMatches)));
        }
        positions.insert(positions.end(), found.begin(), found.end());
      });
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

// The new bytes of a span from its old bytes, as the control hands them
// over: each match becomes the replacement, every other byte stays. A match
// may run past the end of a stretch and go on in the next.
class TSpanRewrite {
 public:
  TSpanRewrite(const std::vector<int>& positions, std::size_t first, std::size_t last, int matchLength,
               const std::vector<std::uint8_t>& replacement)
      : FPositions(positions),
        FNext(first),
        FLast(last),
        FMatchLength(matchLength),
        FReplacement(replacement),
        FAt(positions[first]) {}

  void operator()(std::vector<std::uint8_t>& stretch) {
    if (static_cast<int>(FReplacement.size()) == FMatchLength)
      PatchInPlace(stretch);
    else
      Rebuild(stretch);
  }

 private:
  // As long as the match: its bytes are written over the match's, wherever
  // they fall in the stretch.
  void PatchInPlace(std::vector<std::uint8_t>& stretch) {
    const int end = FAt + static_cast<int>(stretch.size());
    for (std::size_t k = FNext; k <= FLast && FPositions[k] < end; ++k) {
      const int from = std::max(FPositions[k], FAt);
      const int until = std::min(FPositions[k] + FMatchLength, end);
      std::copy_n(FReplacement.begin() + (from - FPositions[k]), until - from, stretch.begin() + (from - FAt));
      if (until == FPositions[k] + FMatchLength) FNext = k + 1;
    }
    FAt = end;
  }

  // Another length: the stretch is made anew, the rest of a match begun in
  // the stretch before skipped.
  void Rebuild(std::vector<std::uint8_t>& stretch) {
    FMade.clear();
    const int count = static_cast<int>(stretch.size());
    for (int i = 0; i < count;) {
      if (FSkip > 0) {
        const int skipped = std::min(FSkip, count - i);
        FSkip -= skipped;
        i += skipped;
        FAt += skipped;
      } else if (FNext <= FLast && FPositions[FNext] == FAt) {
        FMade.insert(FMade.end(), FReplacement.begin(), FReplacement.end());
        FSkip = FMatchLength;
        ++FNext;
      } else {
        const int kept = FNext <= FLast ? std::min(count - i, FPositions[FNext] - FAt) : count - i;
        FMade.insert(FMade.end(), stretch.begin() + i, stretch.begin() + i + kept);
        i += kept;
        FAt += kept;
      }
    }
    stretch.swap(FMade);
  }

  const std::vector<int>& FPositions;
  std::size_t FNext;  // the first match not yet written whole
  std::size_t FLast;
  int FMatchLength;
  const std::vector<std::uint8_t>& FReplacement;
  int FAt;        // the document position of the stretch's next old byte
  int FSkip = 0;  // bytes of the current match still to skip
  std::vector<std::uint8_t> FMade;
};

// Writes the matches first .. last (indexes) as one change over their span,
// whose bytes the control reads once, in stretches, while it writes the new ones.
void ReplaceSpan(THexEditor& editor, const std::vector<int>& positions, std::size_t first, std::size_t last,
                 int matchLength, const std::vector<std::uint8_t>& replacement) {
  const int spanStart = positions[first];
  const int spanEnd = positions[last] + matchLength;  // exclusive
  const auto with = static_cast<std::int64_t>(replacement.size());
  const auto count = static_cast<std::int64_t>(last - first + 1);
  const std::int64_t size = std::int64_t{spanEnd} - spanStart + count * (with - matchLength);
  // Exactly the span, in either mode (SetSelEnd in insert mode stops before its byte).
  editor.SelectRange(spanStart, spanEnd - 1);
  if (size == 0) {
    editor.DeleteSelection();
    return;
  }
  editor.RewriteSelection(static_cast<int>(size), TSpanRewrite(positions, first, last, matchLength, replacement));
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
