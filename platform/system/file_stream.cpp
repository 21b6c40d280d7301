/*
 * Keeps the tests' fault-injection counters and hooks in file-scope state, along with the
 * block-copy helpers. CopyInBlocks copies the whole range in one CopyRange call when there is no
 * progress callback, and otherwise copies block by block, reporting after each block.
 */
#include "platform/system/file_stream.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace {
int WritesUntilFailure = 0;
int ResizesUntilFailure = 0;
std::function<void(const std::string&)> BeforeHold;
bool NoUnnamedFiles = false;

// A counter set to n makes the nth call return true and later calls false; zero or less means off.
// With 3, the calls give false, false, true.
bool CountDown(int& untilFailure) {
  if (untilFailure <= 0) return false;
  return --untilFailure == 0;
}
}  // namespace

void InjectWriteFailure(int nthWrite) { WritesUntilFailure = nthWrite; }
bool WriteFailureDue() { return CountDown(WritesUntilFailure); }
// Switches counting off and keeps the old count; the destructor puts it back.
TUncountedWrites::TUncountedWrites() : FSaved(std::exchange(WritesUntilFailure, 0)) {}
TUncountedWrites::~TUncountedWrites() { WritesUntilFailure = FSaved; }
void InjectResizeFailure(int nthResize) { ResizesUntilFailure = nthResize; }
bool ResizeFailureDue() { return CountDown(ResizesUntilFailure); }
void InjectBeforeHold(std::function<void(const std::string& name)> action) { BeforeHold = std::move(action); }
void RunBeforeHold(const std::string& name) {
  if (BeforeHold) BeforeHold(name);
}
void InjectNoUnnamedFiles(bool on) { NoUnnamedFiles = on; }
bool NoUnnamedFilesInjected() { return NoUnnamedFiles; }

void CopyRange(TFileStream& from, std::int64_t fromPosition, TFileStream& to, std::int64_t toPosition,
               std::int64_t size) {
  if (size <= 0) return;
  // The buffer never exceeds one block, so a large copy uses bounded memory.
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min(size, CopyBlockSize)));
  for (std::int64_t done = 0; done < size;) {
    const auto want = static_cast<std::size_t>(std::min(size - done, CopyBlockSize));
    const std::size_t got = from.ReadAt(fromPosition + done, block.data(), want);
    // A short read means the source ended early, so the copy raises instead of writing a partial
    // range.
    if (got != want) throw Exception("The file changed while it was being copied");
    to.WriteAt(toPosition + done, block.data(), got);
    done += static_cast<std::int64_t>(got);
  }
}

void CopyInBlocks(TFileStream& from, TFileStream& to, std::int64_t start, std::int64_t size,
                  const TCopyProgress& progress) {
  if (!progress) {
    if (start < size) CopyRange(from, start, to, start, size - start);
    return;
  }
  for (std::int64_t done = start; done < size;) {
    const std::int64_t block = std::min(size - done, CopyBlockSize);
    CopyRange(from, done, to, done, block);
    done += block;
    ReportCopyProgress(progress, done, {});
  }
}

void ReportCopyProgress(const TCopyProgress& progress, std::int64_t done, const std::string& path) {
  // A null progress never stops the copy.
  if (progress && !progress(done)) throw EFileError("Stopped", {TFileErrorKind::Stopped, "Stopped by the user", path});
}
