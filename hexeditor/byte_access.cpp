// Document size and the 64 KB read window through which painting and the
// search read the working copy.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "hexeditor/hexeditor.h"

int THexEditor::DataSize() {
  if (CachedSize == -1 || WindowStart == -1) {
    const std::int64_t size = WorkingFile ? WorkingFile->Size() : 0;
    // Positions are signed 32-bit; a larger working file cannot be addressed.
    if (!std::in_range<int>(size)) throw Exception("The document is too large");
    CachedSize = static_cast<int>(size);
  }
  return CachedSize;
}

void THexEditor::LoadWindow(int position) {
  if (WindowStart != -1 && WindowStart <= position && position + FBytesPerLine <= WindowStart + ReadWindowSize)
    return;
  CachedSize = -1;
  // Centre the window on the position that forced the reload, so short moves
  // either way need no further reload.
  const int start = std::max(0, position - ReadWindowSize / 2);
  if (WorkingFile) WorkingFile->ReadAt(start, ReadWindow.get(), ReadWindowSize);
  WindowStart = start;
}

void THexEditor::UpdateWindowByte(int position, std::uint8_t value) {
  if (WindowStart != -1 && WindowStart <= position && position < WindowStart + ReadWindowSize)
    ReadWindow[static_cast<std::size_t>(position - WindowStart)] = value;
}

void THexEditor::SetMemory(int position, std::uint8_t value) {
  if (position < 0 || position >= DataSize()) throw Exception("Invalid SetMemory index");
  WorkingFile->WriteAt(position, &value, 1);
  WindowStart = -1;
}
