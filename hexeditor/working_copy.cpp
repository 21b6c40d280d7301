// The working copy: every document lives in one temporary file that the
// control holds exclusively.
#include <algorithm>
#include <vector>

#include "hexeditor/hexeditor.h"

namespace {
// MoveBlock never needs more memory than this, whatever the block's size.
constexpr int MoveChunkSize = 1 << 20;
}  // namespace

std::uint8_t THexEditor::ReadByteAt(int position) {
  std::uint8_t value = 0;
  WorkingFile->ReadAt(position, &value, 1);
  return value;
}

void THexEditor::WriteByteAt(int position, std::uint8_t value) { WorkingFile->WriteAt(position, &value, 1); }

void THexEditor::ReadBlockAt(void* buffer, int position, int count) {
  if (count > 0) WorkingFile->ReadAt(position, buffer, static_cast<std::size_t>(count));
}

void THexEditor::WriteBlockAt(const void* buffer, int position, int count) {
  if (count > 0) WorkingFile->WriteAt(position, buffer, static_cast<std::size_t>(count));
}

void THexEditor::MoveBlock(int source, int dest, int count) {
  if (count <= 0 || source == dest) return;
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min(count, MoveChunkSize)));
  // Copy in the direction that never overwrites bytes still to be read:
  // from the end when moving towards higher positions, else from the start.
  const bool backwards = dest > source;
  for (int done = 0; done < count;) {
    const int n = std::min(count - done, MoveChunkSize);
    const int offset = backwards ? count - done - n : done;
    WorkingFile->ReadAt(source + offset, chunk.data(), static_cast<std::size_t>(n));
    WorkingFile->WriteAt(dest + offset, chunk.data(), static_cast<std::size_t>(n));
    done += n;
  }
}
