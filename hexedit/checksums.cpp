/*
 * Decides which bytes the Checksums command covers, runs every checksum kind over them in pieces
 * read from the editor, and formats the range and the digests as text. ComputeChecksums keeps one
 * TChecksum per entry of AllChecksumKinds in that order, so its digests line up with the names
 * ChecksumReport prints.
 */
#include "hexedit/checksums.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "hexedit/goto_offset.h"
#include "hexeditor/hexeditor.h"

TChecksumRange ChecksumRangeOf(const THexEditor& editor) {
  // An insert-mode selection may hold no byte: that counts as none.
  if (editor.SelLength() > 0) return {editor.SelStart(), editor.SelLength(), false};
  return {0, editor.DataSize(), true};
}

TChecksumOutcome ComputeChecksums(THexEditor& editor, const TChecksumRange& range, int pieceSize,
                                  const std::function<bool(double done)>& keepGoing) {
  std::vector<std::unique_ptr<TChecksum>> checksums;
  for (const TChecksumKind kind : AllChecksumKinds) checksums.push_back(std::make_unique<TChecksum>(kind));
  TChecksumOutcome outcome;
  outcome.Range = range;
  for (int done = 0; done < range.Count;) {
    // keepGoing is asked only between pieces, never before the first or after the last: 3 MiB in 1
    // MiB pieces asks at 1/3 and 2/3. An empty range reads nothing and yields the digests of no
    // bytes.
    if (done > 0 && keepGoing && !keepGoing(static_cast<double>(done) / range.Count)) {
      outcome.Status = TChecksumStatus::Cancelled;
      return outcome;
    }
    const int count = std::min(pieceSize, range.Count - done);
    const std::vector<std::uint8_t> piece = editor.GetBytes(range.Start + done, count);
    for (const auto& checksum : checksums) checksum->Update(piece);
    done += count;
  }
  for (std::size_t i = 0; i < checksums.size(); ++i) outcome.Digests[i] = checksums[i]->Final();
  return outcome;
}

std::string ChecksumRangeText(const TChecksumRange& range) {
  const std::string bytes = std::to_string(range.Count) + (range.Count == 1 ? " byte" : " bytes");
  if (range.WholeDocument) return "Whole file: " + bytes;
  // The end shown is the last byte, inclusive: Start + Count - 1.
  return "Selection: " + OffsetText(range.Start) + " - " + OffsetText(range.Start + range.Count - 1) + ", " + bytes;
}

std::string ChecksumReport(const TChecksumOutcome& outcome) {
  std::string text = ChecksumRangeText(outcome.Range) + "\r\n";
  for (std::size_t i = 0; i < std::size(AllChecksumKinds); ++i)
    text += std::string(ChecksumName(AllChecksumKinds[i])) + ": " + outcome.Digests[i] + "\r\n";
  return text;
}
