// Document size and the 64 KB read window through which painting and the
// search read the working copy.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "hexeditor/document/document.h"

int THexDocument::DataSize() const {
  // The size is read again when either the cache or the window was emptied, so a raw write that
  // empties the window also makes the next call re-read the size.
  if (FCachedSize == -1 || FWindowStart == -1) {
    const std::int64_t size = WorkingFile ? WorkingFile->Size() : 0;
    // Positions are signed 32-bit; a larger working file cannot be addressed.
    if (!std::in_range<int>(size)) throw Exception("The document is too large");
    FCachedSize = static_cast<int>(size);
  }
  return FCachedSize;
}

void THexDocument::LoadWindow(int position, int count) {
  // Returns at once when the whole range already lies in the window: a window at 0 holds 0 ..
  // 65535, so position 65530 with count 10 reloads, from max(0, 65530 - 32768) = 32762.
  if (FWindowStart != -1 && FWindowStart <= position && position + count <= FWindowStart + ReadWindowSize) return;
  FCachedSize = -1;
  // Centre the window on the position that forced the reload, so short moves
  // either way need no further reload.
  const int start = std::max(0, position - ReadWindowSize / 2);
  // Without a working file only the start moves; the buffer keeps its old bytes.
  if (WorkingFile) WorkingFile->ReadAt(start, FReadWindow.get(), ReadWindowSize);
  FWindowStart = start;
}

void THexDocument::UpdateWindowByte(int position, std::uint8_t value) {
  // A byte outside the window needs nothing here: the next load reads it from the file.
  if (FWindowStart != -1 && FWindowStart <= position && position < FWindowStart + ReadWindowSize)
    FReadWindow[static_cast<std::size_t>(position - FWindowStart)] = value;
}

void THexDocument::SizeChanged() {
  // Cleared first, so DataSize reads the new size before the marks are cut to it.
  FCachedSize = -1;
  TruncateChangedBytes(DataSize());
  FWindowStart = -1;
}

void THexDocument::MarkChanged(int position) {
  const auto index = static_cast<std::size_t>(position);
  // Flags between the old end and the position start false.
  if (index >= FChangedBytes.size()) FChangedBytes.resize(index + 1);
  FChangedBytes[index] = true;
}

void THexDocument::SetSize(int size) {
  // A working file is created only for a non-empty size.
  if (size > 0) EnsureWorkingFile();
  if (WorkingFile) WorkingFile->SetSize(size);
  SizeChanged();
}

void THexDocument::SetMemory(int position, std::uint8_t value) {
  if (position < 0 || position >= DataSize()) throw Exception("Invalid SetMemory index");
  WorkingFile->WriteAt(position, &value, 1);
  // The window is emptied rather than patched, so the next read reloads it and the size.
  FWindowStart = -1;
}

std::uint8_t THexDocument::GetMemory(int position) {
  if (position < 0 || position >= DataSize()) throw Exception("Invalid GetMemory index");
  LoadWindow(position, 1);
  return FReadWindow[static_cast<std::size_t>(position - FWindowStart)];
}

std::vector<std::uint8_t> THexDocument::GetBytes(int position, int count) const {
  // A negative count gives an empty vector, and ReadBytes then raises.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(count, 0)));
  ReadBytes(position, bytes.data(), count);
  return bytes;
}

void THexDocument::ReadBytes(int position, std::uint8_t* buffer, int count) const {
  // Comparing count with DataSize - position avoids the overflow of position + count.
  if (position < 0 || count < 0 || count > DataSize() - position) throw Exception("Invalid GetMemory index");
  ReadBlockAt(buffer, position, count);
}
