// Document size and the 64 KB read window through which painting and the
// search read the working copy.
#include <algorithm>

#include "hexeditor/hexeditor.h"

int THexEditor::DataSize() {
  if (CachedSize == -1 || WindowStart == -1) CachedSize = WorkingFile ? static_cast<int>(WorkingFile->Size()) : 0;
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
