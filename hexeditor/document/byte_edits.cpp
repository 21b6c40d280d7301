// Inserting, appending and removing bytes of the working copy. The tail
// behind the change moves once, in bounded chunks (MoveBlock), so an edit at
// the start of a large document needs no more memory than one at its end.
// A splice that fails midway puts every byte back before it raises.
#include <cstdint>
#include <limits>

#include "hexeditor/document/document.h"

void THexDocument::CheckGrowth(std::int64_t growth) {
  if (std::int64_t{DataSize()} + growth > std::numeric_limits<std::int32_t>::max())
    throw Exception("The document cannot grow to 2 GiB or more");
}

void THexDocument::Splice(int position, int removeCount, TBytesIn insert, const TKeptBytes* removed) {
  const int size = DataSize();
  const int insertCount = insert.Count;
  const std::int64_t growth = std::int64_t{insertCount} - removeCount;
  CheckGrowth(growth);
  const bool creates = !WorkingFile && insertCount > 0;
  if (size == 0 && insertCount > 0) {
    EnsureWorkingFile();
    FChangedBytes.clear();
  }
  // The removed bytes are overwritten before the splice is complete: a
  // failure must be able to write them back.
  TKeptBytes ownCopy;
  if (removeCount > 0 && !removed) removed = RecordedBytes(position, removeCount);
  if (removeCount > 0 && !removed) {
    ownCopy = KeepBytes(position, removeCount);
    removed = &ownCopy;
  }
  const int tailStart = position + removeCount;
  const int tailCount = size - tailStart;
  const int newSize = static_cast<int>(size + growth);
  bool tailMoved = false;
  try {
    // Room first: a full disk then fails before any byte has moved.
    if (growth > 0) WorkingFile->Reserve(newSize);
    MoveBlock(tailStart, position + insertCount, tailCount);
    tailMoved = true;
    if (insert.Kept)
      insert.Kept->WriteTo(*WorkingFile, position);
    else if (insert.Rewrite)
      WriteRewritten(removed ? *removed : ownCopy, *insert.Rewrite, position, insertCount);
    else
      WriteBlockAt(insert.Memory, position, insertCount);
    if (growth < 0) WorkingFile->SetSize(newSize);
  } catch (...) {
    // Each step below only rewrites bytes the file already holds, so it
    // needs no room; should one fail all the same, the first error is the
    // one to report.
    try {
      if (tailMoved) MoveBlock(position + insertCount, tailStart, tailCount);
      if (removed) removed->WriteTo(*WorkingFile, position);
      if (WorkingFile->Size() != size) WorkingFile->SetSize(size);
      if (creates) CloseWorkingFile();
      SizeChanged();
    } catch (...) {
      FWindowStart = -1;
      FCachedSize = -1;
    }
    RaiseWorkingCopyError();
  }
  SizeChanged();
}

namespace {
Exception TooManyOrTooFew() { return Exception("A rewrite made another number of bytes than its change said"); }
}  // namespace

void THexDocument::WriteRewritten(const TKeptBytes& old, const TRewrite& rewrite, int position, int count) {
  // The old bytes come from where they are kept, not from the working copy:
  // the tail may already lie over them.
  std::vector<std::uint8_t> stretch;
  std::int64_t written = 0;
  for (int done = 0; done < old.Size();) {
    const int n = std::min(old.Size() - done, CopyChunkSize);
    stretch.resize(static_cast<std::size_t>(n));
    old.Read(done, stretch.data(), n);
    rewrite(stretch);
    if (written + static_cast<std::int64_t>(stretch.size()) > count) throw TooManyOrTooFew();
    WriteBlockAt(stretch.data(), static_cast<int>(position + written), static_cast<int>(stretch.size()));
    written += static_cast<std::int64_t>(stretch.size());
    done += n;
  }
  if (written != count) throw TooManyOrTooFew();
}

void THexDocument::TruncateChangedBytes(int size) {
  if (size < static_cast<int>(FChangedBytes.size())) FChangedBytes.resize(static_cast<std::size_t>(size));
}
