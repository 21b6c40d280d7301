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

void THexDocument::TruncateChangedBytes(int size) {
  if (size < static_cast<int>(FChangedBytes.size())) FChangedBytes.resize(static_cast<std::size_t>(size));
}
