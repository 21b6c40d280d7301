// Inserting, appending and removing bytes of the working copy. The tail
// behind the change moves once, in bounded chunks (MoveBlock), so an edit at
// the start of a large document needs no more memory than one at its end.
#include <cstdint>
#include <limits>

#include "hexeditor/document/document.h"

void THexDocument::CheckGrowth(std::int64_t growth) {
  if (std::int64_t{DataSize()} + growth > std::numeric_limits<std::int32_t>::max())
    throw Exception("The document cannot grow to 2 GiB or more");
}

void THexDocument::Splice(int position, int removeCount, const std::uint8_t* data, int insertCount) {
  const int size = DataSize();
  const std::int64_t growth = std::int64_t{insertCount} - removeCount;
  CheckGrowth(growth);
  if (size == 0 && insertCount > 0) {
    EnsureWorkingFile();
    FChangedBytes.clear();
  }
  const int tailStart = position + removeCount;
  const int tailCount = size - tailStart;
  const int newSize = static_cast<int>(size + growth);
  // Grow before moving the tail up, shrink after moving it down.
  if (growth > 0) WorkingFile->SetSize(newSize);
  if (tailCount > 0) MoveBlock(tailStart, position + insertCount, tailCount);
  if (growth < 0) WorkingFile->SetSize(newSize);
  WriteBlockAt(data, position, insertCount);
  SizeChanged();
}

void THexDocument::TruncateChangedBytes(int size) {
  if (size < static_cast<int>(FChangedBytes.size())) FChangedBytes.resize(static_cast<std::size_t>(size));
}
