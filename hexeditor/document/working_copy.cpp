// The working copy: every document lives in one temporary file that the
// document holds exclusively. Loading copies a file into it; saving writes it
// to a new file beside the target and swaps that in, so a failure midway
// never leaves a half-written target.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "hexeditor/document/document.h"
#include "platform/filesystem.h"

namespace {

// Copies and moves never need more memory than this, whatever the size.
constexpr int CopyChunkSize = 1 << 20;

void CopyStream(TFileStream& from, TFileStream& to, std::int64_t size) {
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min<std::int64_t>(size, CopyChunkSize)));
  for (std::int64_t done = 0; done < size;) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(size - done, CopyChunkSize));
    const std::size_t got = from.ReadAt(done, chunk.data(), want);
    if (got != want) throw Exception("The file changed while it was being copied");
    to.WriteAt(done, chunk.data(), got);
    done += static_cast<std::int64_t>(got);
  }
}

// A name for the new content of target, in target's own folder so that it
// can replace target in one step.
std::string ReplacementNameFor(const std::string& target) {
  for (std::uint32_t attempt = TickCount();; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08X.tmp", static_cast<unsigned>(attempt));
    std::string name = target + suffix;
    if (!FileExists(name)) return name;
  }
}

std::string TrimBlanksAndControls(std::string_view text) {
  const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::string NewWorkingFileName(std::string_view temporaryFolder, const std::function<std::uint32_t()>& tickCount) {
  std::string folder = TrimBlanksAndControls(temporaryFolder);
  if (folder.empty() || (folder.back() != PathDelimiter && folder.back() != '/')) folder += PathDelimiter;
  for (;;) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(tickCount()));
    std::string name = folder + digits + ".KWAZ";
    if (!FileExists(name)) return name;
  }
}

std::string NewWorkingFileName() { return NewWorkingFileName(TemporaryFolder(), TickCount); }

THexDocument::THexDocument(std::string workingFileName)
    : FWorkingFileName(std::move(workingFileName)), FReadWindow(std::make_unique<std::uint8_t[]>(ReadWindowSize)) {}

THexDocument::~THexDocument() {
  CloseWorkingFile();
  if (FileExists(FWorkingFileName)) RemoveFile(FWorkingFileName);
}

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

bool THexDocument::CheckLoadable(const std::string& name) {
  if (!CheckFileAccess(name, FReadOnlyFile)) return false;
  // Positions are signed 32-bit: a larger file cannot be addressed.
  if (FileSize(name) > std::numeric_limits<std::int32_t>::max()) return false;
  return true;
}

bool THexDocument::LoadChecked(const std::string& name) {
  CloseWorkingFile();
  bool loaded = false;
  try {
    auto source = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
    const std::int64_t size = source->Size();
    if (size <= std::numeric_limits<std::int32_t>::max()) {
      CreateWorkingFile();
      CopyStream(*source, *WorkingFile, size);
      loaded = true;
    }
  } catch (const Exception&) {
    // The source vanished or the disk filled up: the document stays empty.
  }
  FFileName = loaded ? name : "Untitled";
  if (!loaded) {
    CloseWorkingFile();
    FReadOnlyFile = true;
  }
  FChangedBytes.clear();
  SizeChanged();
  FModified = false;
  ResetUndo();
  return loaded;
}

bool THexDocument::LoadFromFile(const std::string& name) { return CheckLoadable(name) && LoadChecked(name); }

bool THexDocument::SaveToFile(const std::string& target) {
  if (CreateBackup && FModified && FFileName == target && !CopyFileOver(target, ChangeFileExt(target, BackupExtension)))
    return false;
  // A target that is read-only or held by another process is not replaced.
  if (FileExists(target)) {
    try {
      TFileStream::Open(target, TFileStream::TOpenMode::ReadWriteExclusive);
    } catch (const Exception&) {
      return false;
    }
  }
  // A document that never had a working file has nothing to write.
  if (!WorkingFile) return false;

  const std::string replacement = ReplacementNameFor(target);
  try {
    auto out = TFileStream::Open(replacement, TFileStream::TOpenMode::CreateExclusive);
    CopyStream(*WorkingFile, *out, WorkingFile->Size());
    out->Flush();
  } catch (const Exception&) {
    RemoveFile(replacement);
    return false;
  }
  if (!ReplaceFileAtomically(replacement, target)) {
    RemoveFile(replacement);
    return false;
  }
  FChangedBytes.clear();
  FModified = false;
  FReadOnlyFile = false;
  FFileName = target;
  ResetUndo();
  return true;
}

void THexDocument::CreateEmptyFile(const std::string& name) {
  CloseWorkingFile();
  FFileName = name;
  FChangedBytes.clear();
  SizeChanged();
  FModified = false;
  FReadOnlyFile = true;
  ResetUndo();
}

void THexDocument::CloseWorkingFile() {
  if (!WorkingFile) return;
  WorkingFile->SetSize(0);
  WorkingFile.reset();
}

void THexDocument::CreateWorkingFile() {
  // Only our own earlier working copy can be in the way; anything planted
  // under the name after this makes the exclusive creation fail.
  RemoveFile(FWorkingFileName);
  WorkingFile = TFileStream::Open(FWorkingFileName, TFileStream::TOpenMode::CreateExclusive);
}

void THexDocument::EnsureWorkingFile() {
  if (WorkingFile) return;
  CreateWorkingFile();
  FChangedBytes.clear();
}

std::uint8_t THexDocument::ReadByteAt(int position) {
  std::uint8_t value = 0;
  WorkingFile->ReadAt(position, &value, 1);
  return value;
}

void THexDocument::WriteByteAt(int position, std::uint8_t value) { WorkingFile->WriteAt(position, &value, 1); }

void THexDocument::ReadBlockAt(void* buffer, int position, int count) {
  if (count > 0) WorkingFile->ReadAt(position, buffer, static_cast<std::size_t>(count));
}

void THexDocument::WriteBlockAt(const void* buffer, int position, int count) {
  if (count > 0) WorkingFile->WriteAt(position, buffer, static_cast<std::size_t>(count));
}

void THexDocument::MoveBlock(int source, int dest, int count) {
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
