/*
 * Counts down injected write and resize failures for tests, and copies a byte range between two
 * file streams in blocks at matching offsets.
 */
#include "platform/file_stream.h"

#include <algorithm>
#include <vector>

#include "platform/types.h"

namespace {
int WritesUntilFailure = 0;
int ResizesUntilFailure = 0;

// Returns true exactly once, on the call that takes the counter from 1 to 0; a counter at or below
// zero stays disarmed. Example: InjectWriteFailure(3) makes the third WriteFailureDue call return
// true.
bool CountDown(int& untilFailure) {
  if (untilFailure <= 0) return false;
  return --untilFailure == 0;
}
}  // namespace

TFileError InjectedDiskFull(const std::string& path) {
  return {TFileErrorKind::DiskFull, "No space left on the disk", path};
}

void InjectWriteFailure(int nthWrite) { WritesUntilFailure = nthWrite; }
bool WriteFailureDue() { return CountDown(WritesUntilFailure); }
void InjectResizeFailure(int nthResize) { ResizesUntilFailure = nthResize; }
bool ResizeFailureDue() { return CountDown(ResizesUntilFailure); }

void CopyInBlocks(TFileStream& from, TFileStream& to, std::int64_t start, std::int64_t size) {
  if (start >= size) return;
  // The buffer is sized once to the smaller of the range and CopyBlockSize, so a short copy never
  // allocates a full block.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min(size - start, CopyBlockSize)));
  for (std::int64_t done = start; done < size;) {
    const auto want = static_cast<std::size_t>(std::min(size - done, CopyBlockSize));
    const std::size_t got = from.ReadAt(done, block.data(), want);
    // A short read throws before anything of that block is written.
    if (got != want) throw Exception("The file changed while it was being copied");
    to.WriteAt(done, block.data(), got);
    done += static_cast<std::int64_t>(got);
  }
}
