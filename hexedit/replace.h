// Replace and Replace All: what the program's Replace dialog does with the
// control, apart from the dialog itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hexedit/chunked_search.h"
#include "platform/types.h"

class THexEditor;

// Replace All writes the stretch from its first to its last match as one
// change, held in memory while it is built; a longer stretch is written in
// parts of at most this many bytes, each its own undo step. 48 MiB keeps the
// memory Replace All takes (the part, a stretch read, the match positions)
// within 64 MiB.
constexpr int MaxReplaceStep = 48 * 1024 * 1024;

// The bytes that replace a match: text as typed (ANSI) goes into the
// control's character set as a search text does, so that a search for the
// replacement finds it; hex bytes and numbers are taken as they are.
std::vector<std::uint8_t> ReplacementBytes(const THexEditor& editor, std::vector<std::uint8_t> typed, bool translate);

// Why a replacement cannot be made, or nothing: while the size may not
// change, it must be as long as what it replaces.
std::string ReplaceRefusal(const THexEditor& editor, std::size_t matchLength, std::size_t replacementLength);

// Whether the selection is exactly one match of the request's pattern.
bool SelectionIsMatch(THexEditor& editor, const TSearchRequest& request);

struct TMatches {
  TSearchStatus Status = TSearchStatus::NotFound;  // Found when there is at least one
  std::vector<int> Positions;                     // ascending
};

// The matches Replace All replaces: from StartPos on, each looked for after
// the end of the one before, so none overlap. keepGoing as for
// SearchInChunks, with the share of the document done.
TMatches FindAllMatches(THexEditor& editor, const TSearchRequest& request, int chunkSize,
                        const std::function<bool(double done)>& keepGoing);

// The bytes from the first match to the end of the last.
std::int64_t MatchSpan(const std::vector<int>& positions, std::size_t matchLength);

// Raised by ReplaceMatches when a part failed and the parts before it could
// not all be taken back: the document holds some replacements.
class EReplacedPartly : public Exception {
 public:
  using Exception::Exception;
};

// Replaces every match (ascending, not overlapping, each matchLength long)
// with the replacement. A span up to maxStep bytes is one change, undone by
// one Undo; a longer one is written in parts of at most maxStep bytes, from
// the end backwards. Leaves the caret on the first replaced byte. Gives the
// number of undo steps it took; 0, changing nothing, where ReplaceRefusal
// refuses the replacement. All or nothing: when a part fails (a full
// temporary folder), the parts before it are undone and the error raised.
int ReplaceMatches(THexEditor& editor, const std::vector<int>& positions, std::size_t matchLength,
                   const std::vector<std::uint8_t>& replacement, int maxStep = MaxReplaceStep);

// Replaces the selection, a match, with the replacement; deletes it when
// the replacement is empty.
void ReplaceSelectionWith(THexEditor& editor, const std::vector<std::uint8_t>& replacement);

// "1 occurrence", "12 occurrences".
std::string OccurrenceCount(std::size_t count);
