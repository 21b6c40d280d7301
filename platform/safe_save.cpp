#include "platform/safe_save.h"

#include <cstdio>

#include "platform/filesystem.h"
#include "platform/types.h"

namespace {

TSaveFileSystem* CurrentFileSystem = nullptr;

// How many free names a save tries before it gives up on the folder.
constexpr int NameAttempts = 64;

std::string SideName(const std::string& target, std::uint32_t number, const char* extension) {
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%08X.%s", static_cast<unsigned>(number), extension);
  return target + suffix;
}

struct TReplacement {
  std::unique_ptr<TFileStream> File;
  std::string Name;
  std::string Backup;
  TCreateFailure Failure = TCreateFailure::Other;
};

// A new file beside target, under the first free name of the form
// target.XXXXXXXX.tmp; Backup is the matching .old name.
TReplacement CreateReplacement(TSaveFileSystem& fs, const std::string& target) {
  TReplacement result;
  std::uint32_t number = TickCount();
  for (int attempt = 0; attempt < NameAttempts; ++attempt, ++number) {
    result.Name = SideName(target, number, "tmp");
    result.File = fs.CreateNew(result.Name, result.Failure);
    if (result.File) {
      result.Backup = SideName(target, number, "old");
      return result;
    }
    if (result.Failure != TCreateFailure::Exists) break;
  }
  result.Name.clear();
  return result;
}

bool WriteInPlace(TSaveFileSystem& fs, TFileStream& content, std::int64_t size, const std::string& target) {
  const auto file = fs.OpenExisting(target);
  return file && fs.Copy(content, *file, size) && fs.SetSize(*file, size) && fs.Flush(*file);
}

// After a failed swap, gets a whole file back under the target's name. Files
// are removed only once another copy of their bytes is known to be in place.
void RecoverFromFailedSwap(TSaveFileSystem& fs, const TReplacement& replacement, const std::string& target) {
  TStoredFile found;
  const TLookup targetState = fs.Find(target, found);
  if (targetState == TLookup::Found) {
    // The swap changed nothing: the old file is still in place.
    fs.Remove(replacement.Name);
    return;
  }
  if (targetState == TLookup::Failed) return;  // Unknown state: keep every file.
  TStoredFile backup;
  if (!replacement.Backup.empty() && fs.Find(replacement.Backup, backup) == TLookup::Found) {
    // The old file was moved aside and the new one not moved in: put the old one back.
    if (fs.Rename(replacement.Backup, target)) {
      fs.Remove(replacement.Name);
    } else if (fs.Rename(replacement.Name, target)) {
      fs.Remove(replacement.Backup);
    }
    return;
  }
  // The old file is gone: the new bytes exist only in the replacement.
  fs.Rename(replacement.Name, target);
}

template <typename TStep>
bool Succeeds(TStep&& step) {
  try {
    step();
    return true;
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

std::unique_ptr<TFileStream> TStreamSaveSteps::OpenExisting(const std::string& name) {
  try {
    return TFileStream::Open(name, TFileStream::TOpenMode::ReadWriteExclusive);
  } catch (const Exception&) {
    return nullptr;
  }
}

bool TStreamSaveSteps::Copy(TFileStream& from, TFileStream& to, std::int64_t size) {
  return Succeeds([&] { CopyFileContents(from, to, size); });
}

bool TStreamSaveSteps::SetSize(TFileStream& file, std::int64_t size) {
  return Succeeds([&] { file.SetSize(size); });
}

bool TStreamSaveSteps::Flush(TFileStream& file) {
  return Succeeds([&] { file.Flush(); });
}

TSaveFileSystem& SaveFileSystem() { return CurrentFileSystem ? *CurrentFileSystem : OperatingSystemFileSystem(); }

void UseSaveFileSystem(TSaveFileSystem* fileSystem) { CurrentFileSystem = fileSystem; }

bool SaveStreamToFile(TFileStream& content, std::int64_t size, const std::string& target) {
  TSaveFileSystem& fs = SaveFileSystem();
  TStoredFile stored;
  const TLookup targetState = fs.Find(target, stored);
  if (targetState == TLookup::Failed) return false;
  const bool targetExists = targetState == TLookup::Found;
  if (!targetExists) stored.Name = target;
  // A target that is read-only or held open by another process is left alone.
  if (targetExists && !fs.OpenExisting(stored.Name)) return false;

  TReplacement replacement = CreateReplacement(fs, stored.Name);
  if (!replacement.File) {
    return targetExists && replacement.Failure == TCreateFailure::AccessDenied &&
           WriteInPlace(fs, content, size, stored.Name);
  }
  const bool written = fs.Copy(content, *replacement.File, size) && fs.Flush(*replacement.File);
  replacement.File.reset();
  if (!written || (targetExists && !fs.SetAttributes(replacement.Name, stored.Attributes))) {
    fs.Remove(replacement.Name);
    return false;
  }
  if (!targetExists) replacement.Backup.clear();
  const TSwapResult swapped = fs.Swap(replacement.Name, stored.Name, replacement.Backup);
  if (!targetExists && swapped == TSwapResult::Failed) {
    // Nothing to protect: the document itself is still in content.
    fs.Remove(replacement.Name);
    return false;
  }
  switch (swapped) {
    case TSwapResult::Swapped:
      return true;
    case TSwapResult::SwappedKeptBackup:
      fs.Remove(replacement.Backup);
      return true;
    case TSwapResult::Failed:
      break;
  }
  RecoverFromFailedSwap(fs, replacement, stored.Name);
  return false;
}
