// The working copy: every document lives in one temporary file that the
// control holds exclusively. Loading copies a file into it; saving writes it
// to a new file beside the target and swaps that in, so a failure midway
// never leaves a half-written target.
#include <algorithm>
#include <limits>
#include <vector>

#include "hexeditor/hexeditor.h"
#include "platform/filesystem.h"
#include "platform/safe_save.h"

namespace {

// Copies and moves never need more memory than this, whatever the size.
constexpr int CopyChunkSize = 1 << 20;

}  // namespace

bool CheckFileAccess(const std::string& name, bool& readOnly) {
  readOnly = true;
  if (!FileExists(name)) return false;
  try {
    TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
  } catch (const Exception&) {
    return false;
  }
  try {
    TFileStream::Open(name, TFileStream::TOpenMode::ReadWriteExclusive);
    readOnly = false;
  } catch (const Exception&) {
  }
  return true;
}

bool THexEditor::LoadFromFile(const std::string& name) {
  if (!CheckFileAccess(name, ReadOnlyFile)) return false;
  // Positions are signed 32-bit: a larger file cannot be addressed.
  if (FileSize(name) > std::numeric_limits<std::int32_t>::max()) return false;
  CloseWorkingFile();
  bool loaded = false;
  {
    THourglass hourglass(*this);
    try {
      auto source = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
      const std::int64_t size = source->Size();
      if (size <= std::numeric_limits<std::int32_t>::max()) {
        CreateWorkingFile();
        CopyFileContents(*source, *WorkingFile, size);
        loaded = true;
      }
    } catch (const Exception&) {
      // The source vanished or the disk filled up: the document stays empty.
    }
    FileName = loaded ? name : "Untitled";
    if (!loaded) {
      CloseWorkingFile();
      ReadOnlyFile = true;
    }
  }
  ResetUndo();
  ChangedBytes.clear();
  UpdateGridSize();
  Modified = false;
  Selecting = false;
  MoveColRow(2, 0, true, true);
  return loaded;
}

bool THexEditor::SaveToFile(const std::string& target) {
  struct TRestore {
    THexEditor& Editor;
    THourglass Hourglass{Editor};
    ~TRestore() { Editor.Repaint(); }
  } restore{*this};

  if (CreateBackup && Modified && FileName == target && !CopyFileOver(target, ChangeFileExt(target, BackupExtension)))
    return false;
  // A document that never had a working file has nothing to write.
  if (!WorkingFile) return false;

  if (!SaveStreamToFile(*WorkingFile, WorkingFile->Size(), target)) return false;
  ChangedBytes.clear();
  Modified = false;
  ReadOnlyFile = false;
  FileName = target;
  ResetUndo();
  return true;
}

void THexEditor::CreateEmptyFile(const std::string& name) {
  CloseWorkingFile();
  FileName = name;
  ResetUndo();
  ClearSelection(false);
  ChangedBytes.clear();
  UpdateGridSize();
  Modified = false;
  ReadOnlyFile = true;
  MoveColRow(2, 0, true, true);
}

void THexEditor::Loaded() {
  TCustomGrid::Loaded();
  CreateEmptyFile("Untitled");
}

void THexEditor::CreateWnd() {
  TCustomGrid::CreateWnd();
  if (FileName == "---") CreateEmptyFile("Untitled");
}

void THexEditor::CreateWorkingFile() {
  // Only our own earlier working copy can be in the way; anything planted
  // under the name after this makes the exclusive creation fail.
  RemoveFile(WorkingFileName);
  WorkingFile = TFileStream::Open(WorkingFileName, TFileStream::TOpenMode::CreateExclusive);
}

void THexEditor::EnsureWorkingFile() {
  if (WorkingFile) return;
  CreateWorkingFile();
  ChangedBytes.clear();
}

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
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min(count, CopyChunkSize)));
  // Copy in the direction that never overwrites bytes still to be read:
  // from the end when moving towards higher positions, else from the start.
  const bool backwards = dest > source;
  for (int done = 0; done < count;) {
    const int n = std::min(count - done, CopyChunkSize);
    const int offset = backwards ? count - done - n : done;
    WorkingFile->ReadAt(source + offset, chunk.data(), static_cast<std::size_t>(n));
    WorkingFile->WriteAt(dest + offset, chunk.data(), static_cast<std::size_t>(n));
    done += n;
  }
}
