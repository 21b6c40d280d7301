// The working copy: every document lives in one temporary file that the
// document holds exclusively. Loading copies a file into it; saving hands it
// to the platform's safe save, which never leaves a half-written target.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "hexeditor/document/document.h"
#include "platform/system/filesystem.h"
#include "platform/system/ownership_mark.h"
#include "platform/system/safe_save.h"

namespace {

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

namespace {
// Eight upper-case hex digits, ".KWAZ", and for a side file "." and its number.
bool IsWorkingCopyName(std::string_view name) {
  const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
  if (name.size() < 13 || !std::all_of(name.begin(), name.begin() + 8, isHex) || name.substr(8, 5) != ".KWAZ")
    return false;
  const std::string_view number = name.substr(13);
  if (number.empty()) return true;
  return number.size() >= 2 && number[0] == '.' &&
         std::all_of(number.begin() + 1, number.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

namespace {
// XXXXXXXX.KWAZ.kwmark: the mark of one document's working copy.
bool IsWorkingCopyMarkName(std::string_view name) {
  return name.size() == 13 + MarkExtension.size() && name.ends_with(MarkExtension) &&
         IsWorkingCopyName(name.substr(0, 13));
}
}  // namespace

void RemoveOrphanedWorkingCopies(const std::string& folder) {
  std::vector<std::string> marks;
  for (const std::string& name : FolderEntryNames(folder))
    if (IsWorkingCopyMarkName(name)) marks.push_back(JoinPath(folder, name));
  for (const auto& mark : marks) {
    // The working copy the mark is named after, and that copy's side files.
    const std::string copy = mark.substr(ExtractFolder(mark).size(), 13);
    TidyOrphanedMark(
        mark, [&](const std::string& name) { return name.starts_with(copy) && IsWorkingCopyName(name); },
        RemoveLeftoverFile);
  }
}

THexDocument::THexDocument(std::string workingFileName)
    : FWorkingFileName(std::move(workingFileName)), FReadWindow(std::make_unique<std::uint8_t[]>(ReadWindowSize)) {
  // Tidying up after others must never keep a document from starting.
  try {
    RemoveOrphanedWorkingCopies(ExtractFolder(FWorkingFileName));
  } catch (...) {
  }
}

THexDocument::~THexDocument() {
  // Emptying the file may fail (a full or vanished disk); the copy is
  // deleted below all the same, and a destructor must not throw.
  try {
    CloseWorkingFile();
  } catch (...) {
  }
  WorkingFile.reset();
  FIdleWorkingFile.reset();
  // A file under the name that this document never made belongs to someone else.
  if (FOwnsWorkingFile && FileExists(FWorkingFileName)) RemoveFile(FWorkingFileName);
}

namespace {
// Why a name that is not an existing file cannot be opened, in words a user
// can act on.
TFileError WhyNotAFile(const std::string& name) {
  switch (KindOfPath(name)) {
    case TPathKind::Folder:
      return {TFileErrorKind::Other, "It is a folder, not a file", name};
    case TPathKind::Special:
      return {TFileErrorKind::Other, "It is a device or a pipe, not a file", name};
    case TPathKind::TooLong:
      return {TFileErrorKind::Other, "The name is too long", name};
    case TPathKind::Missing:
    case TPathKind::File:  // gone again meanwhile
      break;
    case TPathKind::Unknown:
      return LastSystemError(name);
  }
  return {TFileErrorKind::NotFound, "The file does not exist", name};
}
}  // namespace

bool CheckFileAccess(const std::string& name, bool& readOnly) {
  TFileError ignored;
  return CheckFileAccess(name, readOnly, ignored);
}

bool CheckFileAccess(const std::string& name, bool& readOnly, TFileError& error) {
  readOnly = true;
  error = {};
  if (!FileExists(name)) {
    error = WhyNotAFile(name);
    return false;
  }
  try {
    TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
  } catch (const EFileError& failure) {
    error = failure.Error();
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
  FReadOnlyBeforeCheck = FReadOnlyFile;
  if (!CheckFileAccess(name, FReadOnlyFile, FLastError)) return false;
  // Positions are signed 32-bit: a larger file cannot be addressed. Refused
  // like any file that cannot be loaded: nothing changes but ReadOnlyFile.
  if (FileSize(name) > std::numeric_limits<std::int32_t>::max()) {
    FReadOnlyFile = true;
    FLastError = {TFileErrorKind::Other, "The file is 2 GiB or larger", name};
    return false;
  }
  return true;
}

bool THexDocument::LoadChecked(const std::string& name, const TCopyProgress& progress) {
  if (progress) return LoadBeside(name, progress);
  CloseWorkingFile();
  bool loaded = false;
  try {
    auto source = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
    const std::int64_t size = source->Size();
    if (size <= std::numeric_limits<std::int32_t>::max()) {
      CreateWorkingFile();
      CopyFileContents(*source, *WorkingFile, size, progress);
      loaded = true;
      FLastError = {};
    } else {
      FLastError = {TFileErrorKind::Other, "The file is 2 GiB or larger", name};
    }
  } catch (const EFileError& error) {
    // The source vanished or the disk filled up: the document stays empty.
    FLastError = error.Error();
  } catch (const Exception& error) {
    FLastError = {TFileErrorKind::Other, error.what(), name};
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

// The file is copied into a side file of the working copy (into the working
// copy itself where the document has none yet), and the document changes
// only once the copy is whole: the side file then takes the working copy's
// name in one rename.
bool THexDocument::LoadBeside(const std::string& name, const TCopyProgress& progress) {
  const bool hadWorkingFile = WorkingFile != nullptr;
  std::unique_ptr<TFileStream> staged;
  std::string stagedName;
  bool copied = false;
  try {
    auto source = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
    const std::int64_t size = source->Size();
    if (size > std::numeric_limits<std::int32_t>::max()) {
      FLastError = {TFileErrorKind::Other, "The file is 2 GiB or larger", name};
    } else {
      if (hadWorkingFile) {
        staged = CreateSideFile(stagedName);
      } else {
        CreateWorkingFile();
      }
      CopyFileContents(*source, staged ? *staged : *WorkingFile, size, progress);
      copied = true;
    }
  } catch (const EFileError& error) {
    FLastError = error.Error();
  } catch (const Exception& error) {
    FLastError = {TFileErrorKind::Other, error.what(), name};
  }
  if (copied && staged) {
    staged.reset();
    WorkingFile.reset();
    if (!MoveFileOver(stagedName, FWorkingFileName)) {
      FLastError = LastSystemError(FWorkingFileName);
      copied = false;
    }
    // The new working copy under its name, or after a failed rename the old
    // one, whose bytes the rename left alone.
    try {
      WorkingFile = TFileStream::Open(FWorkingFileName, TFileStream::TOpenMode::ReadWriteExclusive);
    } catch (const EFileError& error) {
      // Only where even this fails is the document left empty.
      if (copied) FLastError = error.Error();
      RemoveFile(stagedName);
      FFileName = "Untitled";
      FReadOnlyFile = true;
      FModified = false;
      FChangedBytes.clear();
      SizeChanged();
      ResetUndo();
      return false;
    }
  }
  if (!copied) {
    staged.reset();
    if (!stagedName.empty()) RemoveFile(stagedName);
    if (!hadWorkingFile && WorkingFile) CloseWorkingFile();
    FReadOnlyFile = FReadOnlyBeforeCheck;
    return false;
  }
  FFileName = name;
  FLastError = {};
  FChangedBytes.clear();
  SizeChanged();
  FModified = false;
  ResetUndo();
  return true;
}

bool THexDocument::SaveToFile(const std::string& target, const TCopyProgress& progress) {
  // A document that never had a working file has nothing to write.
  if (!WorkingFile) {
    FLastError = {TFileErrorKind::Other, "The document has no bytes to write", target};
    return false;
  }
  std::optional<std::string> backupExtension;
  if (CreateBackup && FModified && FFileName == target) backupExtension = BackupExtension;
  if (!SaveStreamToFile(*WorkingFile, WorkingFile->Size(), target, backupExtension, FLastError, progress)) return false;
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
  // Still held, empty: a file nobody holds counts as a dead editor's.
  FIdleWorkingFile = std::move(WorkingFile);
}

void THexDocument::CreateWorkingFile() {
  if (FIdleWorkingFile) {
    WorkingFile = std::move(FIdleWorkingFile);
    return;
  }
  if (FOwnsWorkingFile) {
    // Only our own earlier working copy can be in the way; anything planted
    // under the name after this makes the exclusive creation fail.
    RemoveFile(FWorkingFileName);
    WorkingFile = TFileStream::Open(FWorkingFileName, TFileStream::TOpenMode::CreateExclusive);
    return;
  }
  // The name was free when it was chosen, but another program (another
  // editor started in the same millisecond) may have taken it since, and
  // may even be gone again by the time we look: its file is never touched,
  // and this document takes a fresh name instead. A lasting fault fails
  // every name and is reported.
  // The mark comes first, so that no tidy-up ever sees the copy unlisted
  // as its own; a folder that refuses it gets a copy without one, which
  // nobody else ever tidies.
  constexpr int Attempts = 16;
  for (int attempt = 1;; ++attempt) {
    auto mark = TOwnershipMark::Create(FWorkingFileName + std::string(MarkExtension));
    try {
      WorkingFile = TFileStream::Open(FWorkingFileName, TFileStream::TOpenMode::CreateExclusive);
      FOwnsWorkingFile = true;
      if (mark) mark->Add(FWorkingFileName.substr(ExtractFolder(FWorkingFileName).size()));
      FMark.Mark = std::move(mark);
      return;
    } catch (const Exception&) {
      if (mark) mark->Remove();
      if (attempt == Attempts) throw;
      FWorkingFileName = NewWorkingFileName(ExtractFolder(FWorkingFileName), TickCount);
    }
  }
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

void THexDocument::WriteByteAt(int position, std::uint8_t value) { WriteBlockAt(&value, position, 1); }

void THexDocument::ReadBlockAt(void* buffer, int position, int count) const {
  if (count > 0) WorkingFile->ReadAt(position, buffer, static_cast<std::size_t>(count));
}

void THexDocument::WriteBlockAt(const void* buffer, int position, int count) {
  if (count <= 0) return;
  try {
    WorkingFile->WriteAt(position, buffer, static_cast<std::size_t>(count));
  } catch (...) {
    RaiseWorkingCopyError();
  }
}

void THexDocument::MoveBlock(int source, int dest, int count) {
  if (count <= 0 || source == dest) return;
  std::vector<std::uint8_t> chunk(static_cast<std::size_t>(std::min(count, CopyChunkSize)));
  // Copy in the direction that never overwrites bytes still to be read:
  // from the end when moving towards higher positions, else from the start.
  const bool backwards = dest > source;
  int done = 0;
  int offset = 0;
  int n = 0;
  bool inFlight = false;
  try {
    while (done < count) {
      n = std::min(count - done, CopyChunkSize);
      offset = backwards ? count - done - n : done;
      WorkingFile->ReadAt(source + offset, chunk.data(), static_cast<std::size_t>(n));
      inFlight = true;
      WorkingFile->WriteAt(dest + offset, chunk.data(), static_cast<std::size_t>(n));
      inFlight = false;
      done += n;
    }
  } catch (...) {
    // A chunk written halfway may have hit its own source bytes, which the
    // buffer still holds; the chunks before it are whole at dest and go back.
    try {
      if (inFlight) WorkingFile->WriteAt(source + offset, chunk.data(), static_cast<std::size_t>(n));
      const int movedFrom = backwards ? count - done : 0;
      MoveBlock(dest + movedFrom, source + movedFrom, done);
    } catch (...) {
    }
    throw;
  }
}

TKeptBytes THexDocument::KeepBytes(int position, int count) {
  if (count <= TUndoJournal::SideFileThreshold) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(count, 0)));
    ReadBlockAt(bytes.data(), position, count);
    return TKeptBytes(std::move(bytes));
  }
  std::string name;
  std::unique_ptr<TFileStream> file = CreateSideFile(name);
  try {
    // Room first: a full disk then fails before any byte is copied.
    file->Reserve(count);
    CopyRange(*WorkingFile, position, *file, 0, count);
  } catch (...) {
    file.reset();
    RemoveFile(name);
    RaiseWorkingCopyError();
  }
  return TKeptBytes(std::move(file), std::move(name), count);
}

std::unique_ptr<TFileStream> THexDocument::CreateSideFile(std::string& name) {
  // Made like the working copy, never through a name that is in the way.
  std::unique_ptr<TFileStream> file;
  constexpr int Attempts = 16;
  for (int attempt = 1; !file; ++attempt) {
    name = FWorkingFileName + "." + std::to_string(++FSideFiles);
    try {
      file = TFileStream::Open(name, TFileStream::TOpenMode::CreateExclusive);
    } catch (const Exception&) {
      if (attempt == Attempts || !FileExists(name)) throw;
    }
  }
  if (FMark.Mark) FMark.Mark->Add(name.substr(ExtractFolder(name).size()));
  return file;
}

void THexDocument::RaiseWorkingCopyError() {
  try {
    throw;
  } catch (const EFileError& error) {
    if (error.Error().Kind == TFileErrorKind::DiskFull) throw EFileError("The temporary folder is full", error.Error());
    throw;
  }
}
