#include "platform/system/safe_save.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/system/filesystem.h"
#include "platform/system/ownership_mark.h"
#include "platform/types.h"

namespace {

TSaveFileSystem* CurrentFileSystem = nullptr;

// How many free names a save tries before it gives up on the folder.
constexpr int NameAttempts = 64;

// TARGET.XXXXXXXX.tmp, .old or .kwmark; the extension with its dot.
std::string SideName(const std::string& target, std::uint32_t number, std::string_view extension) {
  char number8[16];
  std::snprintf(number8, sizeof number8, ".%08X", static_cast<unsigned>(number));
  return target + number8 + std::string(extension);
}

// What follows the target's name in a name SideName gives with extension:
// ".XXXXXXXX" in upper-case hex, then the extension.
bool IsSideSuffix(std::string_view suffix, std::string_view extension) {
  return suffix.size() == 9 + extension.size() && suffix[0] == '.' && suffix.ends_with(extension) &&
         std::all_of(suffix.begin() + 1, suffix.begin() + 9,
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

bool IsSideFileOf(const std::string& name, const std::string& targetName) {
  if (!name.starts_with(targetName)) return false;
  const std::string_view suffix = std::string_view(name).substr(targetName.size());
  return IsSideSuffix(suffix, ".tmp") || IsSideSuffix(suffix, ".old");
}

// TARGET.XXXXXXXX.kwmark: the mark of one save, listing its side files.
bool IsMarkOf(const std::string& name, const std::string& targetName) {
  return name.starts_with(targetName) && IsSideSuffix(std::string_view(name).substr(targetName.size()), MarkExtension);
}

std::string LastElement(const std::string& path) { return path.substr(ExtractFolder(path).size()); }

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The backup keeps the target's attributes but stays writable, so that it
// never stands in the way of the next save.
TStoredFile Writable(TStoredFile file) {
#ifdef _WIN32
  file.Attributes &= ~std::uint32_t{0x1};  // read-only
#else
  file.Attributes |= 0200;  // the owner may write
#endif
  return file;
}

struct TSideFile {
  std::unique_ptr<TFileStream> File;
  std::string Name;
  // The matching .old name, where a swap moves the old file aside.
  std::string Backup;
  TCreateFailure Failure = TCreateFailure::Other;
};

// A new file beside target, under the first free name of the form
// target.XXXXXXXX.tmp from number on; number moves past the name taken, so
// that the next side file of the same save does not try it again.
// The save's mark lists both names once the file exists.
TSideFile CreateSideFile(TSaveFileSystem& fs, const std::string& target, std::uint32_t& number, TOwnershipMark* mark) {
  TSideFile result;
  for (int attempt = 0; attempt < NameAttempts; ++attempt, ++number) {
    result.Name = SideName(target, number, ".tmp");
    result.File = fs.CreateNew(result.Name, result.Failure);
    if (result.File) {
      result.Backup = SideName(target, number++, ".old");
      if (mark) {
        mark->Add(LastElement(result.Name));
        mark->Add(LastElement(result.Backup));
      }
      return result;
    }
    if (result.Failure != TCreateFailure::Exists) break;
  }
  result.Name.clear();
  return result;
}

// Removes the side files that a killed save of target left beside it: only
// those that its orphaned mark lists.
void RemoveLeftovers(TSaveFileSystem& fs, const std::string& target) {
  const std::string folder = ExtractFolder(target);
  const std::string targetName = target.substr(folder.size());
  std::vector<std::string> marks;
  // An unreadable folder lists nothing and keeps its leftovers; the save itself goes on.
  for (const std::string& name : FolderEntryNames(folder))
    if (IsMarkOf(name, targetName)) marks.push_back(JoinPath(folder, name));
  for (const auto& mark : marks)
    TidyOrphanedMark(
        mark, [&](const std::string& name) { return IsSideFileOf(name, targetName); },
        [&](const std::string& path) { return fs.RemoveLeftover(path); });
}

bool WriteInPlace(TSaveFileSystem& fs, TFileStream& content, std::int64_t size, const std::string& target) {
  const auto file = fs.OpenExisting(target);
  return file && fs.Copy(content, *file, size, {}) && fs.SetSize(*file, size) && fs.Flush(*file);
}

// After a failed swap, gets a whole file back under the target's name. Files
// are removed only once another copy of their bytes is known to be in place.
// True when a whole file is under the target's name.
bool RecoverFromFailedSwap(TSaveFileSystem& fs, const TSideFile& replacement, const std::string& target) {
  TStoredFile found;
  const TLookup targetState = fs.Find(target, found);
  if (targetState == TLookup::Found) {
    // The swap changed nothing: the old file is still in place.
    fs.Remove(replacement.Name);
    return true;
  }
  if (targetState == TLookup::Failed) return false;  // Unknown state: keep every file.
  TStoredFile backup;
  if (!replacement.Backup.empty() && fs.Find(replacement.Backup, backup) == TLookup::Found) {
    // The old file was moved aside and the new one not moved in: put the old one back.
    if (fs.Rename(replacement.Backup, target)) {
      fs.Remove(replacement.Name);
      return true;
    }
    if (fs.Rename(replacement.Name, target)) {
      fs.Remove(replacement.Backup);
      return true;
    }
    return false;
  }
  // The old file is gone: the new bytes exist only in the replacement.
  return fs.Rename(replacement.Name, target);
}

// One save, with the first cause of failure.
class TSave {
 public:
  TSave(TSaveFileSystem& fileSystem, const std::string& target, TFileError& error)
      : FFileSystem(fileSystem), FTarget(target), FError(error) {
    FError = {};
  }
  // The mark goes last, once the save has removed what it could: side files
  // that stay after a failure are then never taken for leftovers.
  ~TSave() {
    if (FMark) FMark->Remove();
  }
  TSave(const TSave&) = delete;
  TSave& operator=(const TSave&) = delete;

  bool Run(TFileStream& content, std::int64_t size, const std::optional<std::string>& backupExtension,
           const TCopyProgress& progress);

 private:
  // Keeps why the step that just failed failed; later failures of the
  // cleanup do not hide it.
  bool Fail() {
    if (FError.Kind != TFileErrorKind::None) return false;
    FError = FFileSystem.LastFailure();
    if (FError.Kind == TFileErrorKind::None) FError = {TFileErrorKind::Other, "The file could not be written", FTarget};
    return false;
  }
  bool WriteBackupCopy(TFileStream& existing, const TStoredFile& stored);
  void RemoveBackupCopy() {
    if (!FBackupCopy.Name.empty()) FFileSystem.Remove(FBackupCopy.Name);
  }
  bool PutOldBytesBack(const std::string& target);
  void PutCopyUnderTarget(const std::string& target);
  bool KeepOldFileAsBackup(const std::string& kept, const TStoredFile& stored, const std::string& backupName);
  bool SwapWithCopiedBackup(const TSideFile& replacement, const TStoredFile& stored);
  void MakeMark(const std::string& target);

  TSaveFileSystem& FFileSystem;
  const std::string& FTarget;
  TFileError& FError;
  TSideFile FBackupCopy;
  std::uint32_t FSideNumber = TickCount();
  // Held for the whole save: another save's tidy-up leaves its files alone.
  std::unique_ptr<TOwnershipMark> FMark;
};

// Where the folder refuses the mark, the save goes on without one: its side
// files are then never tidied by anyone, which is safe.
void TSave::MakeMark(const std::string& target) {
  for (int attempt = 0; attempt < NameAttempts && !FMark; ++attempt, ++FSideNumber) {
    const std::string name = SideName(target, FSideNumber, MarkExtension);
    if (FileExists(name)) continue;
    FMark = TOwnershipMark::Create(name);
    if (!FMark) return;
  }
}

// The old bytes in a new side file, flushed, with the target's attributes.
bool TSave::WriteBackupCopy(TFileStream& existing, const TStoredFile& stored) {
  FBackupCopy = CreateSideFile(FFileSystem, stored.Name, FSideNumber, FMark.get());
  if (!FBackupCopy.File) return Fail();
  std::int64_t size = 0;
  bool copied = false;
  try {
    size = existing.Size();
    copied = FFileSystem.Copy(existing, *FBackupCopy.File, size, {}) && FFileSystem.Flush(*FBackupCopy.File);
  } catch (const EFileError& error) {
    FError = error.Error();
  }
  FBackupCopy.File.reset();
  if (copied && FFileSystem.SetAttributes(FBackupCopy.Name, Writable(stored))) return true;
  Fail();
  RemoveBackupCopy();
  return false;
}

// The backup could not take its name after the swap: the old bytes go back
// under the target's name, and the new ones stay in the document only.
bool TSave::PutOldBytesBack(const std::string& target) {
  switch (FFileSystem.Swap(FBackupCopy.Name, target, FBackupCopy.Backup)) {
    case TSwapResult::SwappedKeptBackup:
      FFileSystem.Remove(FBackupCopy.Backup);
      break;
    case TSwapResult::Swapped:
      break;
    case TSwapResult::NotKept:
    case TSwapResult::Failed: {
      // Where the target still holds the new bytes, the copy keeps the old ones.
      TStoredFile found;
      if (FFileSystem.Find(target, found) == TLookup::Missing) PutCopyUnderTarget(target);
      break;
    }
  }
  return false;
}

// The target's name is free after a failed swap back: the copy's old bytes
// take it. A swap that moved the target aside left the new bytes under the
// copy's .old name; the document still holds them, so they give way, and
// take the name themselves only where the copy cannot.
void TSave::PutCopyUnderTarget(const std::string& target) {
  TStoredFile aside;
  const bool movedAside = FFileSystem.Find(FBackupCopy.Backup, aside) == TLookup::Found;
  if (FFileSystem.Rename(FBackupCopy.Name, target)) {
    if (movedAside) FFileSystem.Remove(FBackupCopy.Backup);
  } else if (movedAside) {
    FFileSystem.Rename(FBackupCopy.Backup, target);
  }
}

// The old file itself, kept under a side name by the swap, takes the
// backup's name. Where it cannot, the old file goes back under the target's
// name in one rename, and the new bytes stay in the document only.
bool TSave::KeepOldFileAsBackup(const std::string& kept, const TStoredFile& stored, const std::string& backupName) {
  const TStoredFile writable = Writable(stored);
  if ((writable.Attributes != stored.Attributes && !FFileSystem.SetAttributes(kept, writable)) ||
      !FFileSystem.Replace(kept, backupName)) {
    Fail();
    // Where even this rename fails, the target keeps the new bytes and the
    // kept file stays beside it with the old ones.
    FFileSystem.Replace(kept, stored.Name);
    return false;
  }
  return true;
}

// The save with a backup where the old file cannot be kept by a rename: its
// bytes are copied to a side file first, which replaces the backup after the
// swap.
bool TSave::SwapWithCopiedBackup(const TSideFile& replacement, const TStoredFile& stored) {
  const auto existing = FFileSystem.OpenExisting(stored.Name);
  if (!existing) {
    Fail();
    FFileSystem.Remove(replacement.Name);
    return false;
  }
  if (!WriteBackupCopy(*existing, stored)) {
    FFileSystem.Remove(replacement.Name);
    return false;
  }
  return true;
}

bool TSave::Run(TFileStream& content, std::int64_t size, const std::optional<std::string>& backupExtension,
                const TCopyProgress& progress) {
  TStoredFile stored;
  const TLookup targetState = FFileSystem.Find(FTarget, stored);
  if (targetState == TLookup::Failed) return Fail();
  const bool targetExists = targetState == TLookup::Found;
  if (!targetExists) stored.Name = FTarget;
  const bool withBackup = targetExists && backupExtension.has_value();
  if (!targetExists) MakeMark(stored.Name);
  if (targetExists) {
    // A target that is read-only or held open by another process is left alone.
    const auto existing = FFileSystem.OpenExisting(stored.Name);
    if (!existing) return Fail();
    MakeMark(stored.Name);
    RemoveLeftovers(FFileSystem, stored.Name);
  }

  TSideFile replacement = CreateSideFile(FFileSystem, stored.Name, FSideNumber, FMark.get());
  if (!replacement.File) {
    Fail();
    if (!targetExists || withBackup || replacement.Failure != TCreateFailure::AccessDenied) return false;
    if (!WriteInPlace(FFileSystem, content, size, stored.Name)) return false;
    FError = {};
    return true;
  }
  const bool written =
      FFileSystem.Copy(content, *replacement.File, size, progress) && FFileSystem.Flush(*replacement.File);
  replacement.File.reset();
  if (!written ||
      !FFileSystem.SetAttributes(replacement.Name, targetExists ? stored : FFileSystem.NewFileAttributes())) {
    Fail();
    FFileSystem.Remove(replacement.Name);
    return false;
  }
  if (!targetExists) replacement.Backup.clear();
  TSwapResult swapped = TSwapResult::NotKept;
  bool backupCopied = false;
  if (withBackup) {
    swapped = FFileSystem.SwapKeepingOld(replacement.Name, stored.Name, replacement.Backup);
    if (swapped == TSwapResult::NotKept) {
      if (!SwapWithCopiedBackup(replacement, stored)) return false;
      backupCopied = true;
    }
  }
  if (swapped == TSwapResult::NotKept) swapped = FFileSystem.Swap(replacement.Name, stored.Name, replacement.Backup);
  if (swapped == TSwapResult::Failed || swapped == TSwapResult::NotKept) {
    Fail();
    // Nothing to protect without a target: the document itself is still in content.
    if (!targetExists) {
      FFileSystem.Remove(replacement.Name);
    } else if (RecoverFromFailedSwap(FFileSystem, replacement, stored.Name)) {
      RemoveBackupCopy();
    }
    return false;
  }
  if (!withBackup) {
    if (swapped == TSwapResult::SwappedKeptBackup) FFileSystem.Remove(replacement.Backup);
    return true;
  }
  const std::string backupName = BackupName(stored.Name, *backupExtension);
  if (!backupCopied) return KeepOldFileAsBackup(replacement.Backup, stored, backupName);
  if (swapped == TSwapResult::SwappedKeptBackup) FFileSystem.Remove(replacement.Backup);
  if (!FFileSystem.Replace(FBackupCopy.Name, backupName)) {
    Fail();
    return PutOldBytesBack(stored.Name);
  }
  return true;
}

}  // namespace

template <typename TStep>
bool TStreamSaveSteps::Succeeds(TStep&& step) {
  try {
    step();
    return true;
  } catch (const EFileError& error) {
    FFailure = error.Error();
  } catch (const Exception& error) {
    FFailure = {TFileErrorKind::Other, error.what(), {}};
  }
  return false;
}

std::unique_ptr<TFileStream> TStreamSaveSteps::OpenExisting(const std::string& name) {
  try {
    return TFileStream::Open(name, TFileStream::TOpenMode::ReadWriteExclusive);
  } catch (const EFileError& error) {
    FFailure = error.Error();
    return nullptr;
  }
}

bool TStreamSaveSteps::Copy(TFileStream& from, TFileStream& to, std::int64_t size, const TCopyProgress& progress) {
  return Succeeds([&] { CopyFileContents(from, to, size, progress); });
}

bool TStreamSaveSteps::SetSize(TFileStream& file, std::int64_t size) {
  return Succeeds([&] { file.SetSize(size); });
}

bool TStreamSaveSteps::Flush(TFileStream& file) {
  return Succeeds([&] { file.Flush(); });
}

TSaveFileSystem& SaveFileSystem() { return CurrentFileSystem ? *CurrentFileSystem : OperatingSystemFileSystem(); }

void UseSaveFileSystem(TSaveFileSystem* fileSystem) { CurrentFileSystem = fileSystem; }

std::string BackupName(const std::string& target, const std::string& extension) {
  const std::string name = ChangeFileExt(target, extension);
  return SameIgnoringAsciiCase(name, target) ? target + extension : name;
}

bool SaveStreamToFile(TFileStream& content, std::int64_t size, const std::string& target,
                      const std::optional<std::string>& backupExtension, TFileError& error,
                      const TCopyProgress& progress) {
  return TSave(SaveFileSystem(), target, error).Run(content, size, backupExtension, progress);
}

bool SaveStreamToFile(TFileStream& content, std::int64_t size, const std::string& target) {
  TFileError ignored;
  return SaveStreamToFile(content, size, target, std::nullopt, ignored);
}
