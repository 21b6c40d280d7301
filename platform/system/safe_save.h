// Saving a stream's bytes over a file without ever losing the file.
//
// Two paths, with different guarantees:
//
// - Replacing (the normal path). The bytes go to a new file beside the
//   target, are flushed, get the target's attributes (Windows) or mode
//   (POSIX), and the new file is swapped in under the target's name as it is
//   stored, letter case included. After a failure at any step the target holds
//   all of its old bytes or, when the swap had already dropped the old file,
//   all of its new bytes, under its own name, and the new file is gone. The
//   only copy of the new bytes is never deleted while the target is missing:
//   if every attempt to put a file back under the target's name fails, both
//   files stay where they are. The swap itself is not forced to the disk: a
//   crash just after a save may bring back the old file, whole.
//
// - With a backup. The new file is written and flushed as above; then the
//   swap keeps the old file itself under a side name (a second link made just
//   before the rename on POSIX, ReplaceFileW's backup name on Windows), and
//   only then does that file replace the backup, in one rename that replaces
//   a link rather than writing through it. The bytes are written once. Where
//   the file system cannot keep the old file so (no hard links, or a target
//   with other names, whose backup must be a file of its own), the old bytes
//   are first copied to another new file beside the target, flushed, and
//   given the target's attributes (never read-only). A failure at any step
//   leaves the target with its old bytes and the older backup as it was, and
//   removes every file the save made.
//
// - In place (the fallback). Where the folder refuses to create a file but
//   the target itself may be written, the bytes are written over the target,
//   the file is cut to the new size and flushed. This is a plain copy's
//   guarantee only: a failure midway can leave the target partly written.
//
// Each save holds a mark, TARGET.XXXXXXXX.kwmark, that lists its side files
// (ownership_mark.h). A save that was killed leaves the mark and side files
// named TARGET.XXXXXXXX.tmp or .old beside the target; the next save of that
// target removes the files such an orphaned mark lists, and nothing else.
//
// A link is followed, on POSIX and on Windows (also a Unix link under Wine,
// which looks like a plain file there): the file it names is saved, the
// side files and the backup go beside that file, and the link stays.
//
// Every file-system call a save makes goes through TSaveFileSystem, so tests
// can make any one of them fail.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/system/file_stream.h"

// A file as the file system holds it.
struct TStoredFile {
  // The folder as given, then the last element spelt as it is stored.
  std::string Name;
  // Windows file attributes, or POSIX permission bits.
  std::uint32_t Attributes = 0;
  // POSIX owner and group; -1 where there is none to keep.
  std::int64_t Owner = -1;
  std::int64_t Group = -1;
};

enum class TLookup : std::uint8_t { Found, Missing, Failed };

enum class TCreateFailure : std::uint8_t { None, Exists, AccessDenied, Other };

enum class TSwapResult : std::uint8_t {
  Swapped,            // the target holds the new bytes; nothing else is left
  SwappedKeptBackup,  // the same, and the old bytes are under the backup name
  NotKept,            // nothing changed: the old file cannot be kept without a copy
  Failed,             // anything else: the caller looks at what is on disk
};

class TSaveFileSystem {
 public:
  virtual ~TSaveFileSystem() = default;

  // The file under name or, on a file system that tells case apart, the one
  // whose name differs from it only in the case of ASCII letters. Where name
  // is a link, the file it leads to.
  virtual TLookup Find(const std::string& name, TStoredFile& found) = 0;
  // A new, empty file, created exclusively and never through a link.
  virtual std::unique_ptr<TFileStream> CreateNew(const std::string& name, TCreateFailure& failure) = 0;
  // An existing file, for reading and writing without sharing; null on failure.
  virtual std::unique_ptr<TFileStream> OpenExisting(const std::string& name) = 0;
  // The first size bytes of from, to the start of to, telling progress.
  virtual bool Copy(TFileStream& from, TFileStream& to, std::int64_t size, const TCopyProgress& progress) = 0;
  virtual bool SetSize(TFileStream& file, std::int64_t size) = 0;
  // Pushes the file's bytes to the disk.
  virtual bool Flush(TFileStream& file) = 0;
  // Gives a closed file the attributes (or mode), owner and group of like,
  // where the user may give them.
  virtual bool SetAttributes(const std::string& name, const TStoredFile& like) = 0;
  // What a new file gets from the user's settings (the umask on POSIX).
  virtual TStoredFile NewFileAttributes() = 0;
  // Puts replacement in the place of target. Where the platform's swap moves
  // the old file aside first, it moves it to backup, a name that is free.
  // An empty backup means that target does not exist yet.
  virtual TSwapResult Swap(const std::string& replacement, const std::string& target, const std::string& backup) = 0;
  // Puts replacement in the place of target and keeps the old file itself,
  // never a copy, under backup, a free name beside it; target is never
  // missing. SwappedKeptBackup, NotKept where the file system cannot, or
  // Failed as Swap.
  virtual TSwapResult SwapKeepingOld(const std::string& replacement, const std::string& target,
                                     const std::string& backup) = 0;
  // Renames without replacing an existing file.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  // Renames over to: a link there is replaced, never followed, and a
  // read-only file there does not stand in the way.
  virtual bool Replace(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& name) = 0;
  // Removes a side file left by an earlier save, unless a live process
  // holds it or it is not a plain file of this user (CheckLeftoverFile).
  virtual TLeftoverState RemoveLeftover(const std::string& name) = 0;
  // Why the last call that failed failed.
  virtual const TFileError& LastFailure() const = 0;
};

// The steps that work on open streams, the same on every platform.
class TStreamSaveSteps : public TSaveFileSystem {
 public:
  std::unique_ptr<TFileStream> OpenExisting(const std::string& name) override;
  bool Copy(TFileStream& from, TFileStream& to, std::int64_t size, const TCopyProgress& progress) override;
  bool SetSize(TFileStream& file, std::int64_t size) override;
  bool Flush(TFileStream& file) override;
  const TFileError& LastFailure() const override { return FFailure; }

 protected:
  // Runs a stream step; false, with the reason kept, when it raises.
  template <typename TStep>
  bool Succeeds(TStep&& step);
  // Records why a call about path failed, from the system's last error.
  bool Failed(const std::string& path) {
    FFailure = LastSystemError(path);
    return false;
  }
  TFileError FFailure;
};

// The operating system's own file system.
TSaveFileSystem& OperatingSystemFileSystem();

// The file system that saves use: the operating system's unless a test has
// put another in its place (null puts the operating system's back).
TSaveFileSystem& SaveFileSystem();
void UseSaveFileSystem(TSaveFileSystem* fileSystem);

// The backup's name: the target's extension replaced by extension, or
// extension appended where that would give the target's own name.
std::string BackupName(const std::string& target, const std::string& extension);

// Writes the first size bytes of content over target, as described at the
// top, keeping the old bytes under BackupName(target, *backupExtension) when
// one is given and the target exists. False when the target does not now
// hold them, with the cause in error; a target that is read-only or held
// open by another process is not touched. progress hears the bytes of the
// new file written; when it says stop, the save ends as a failed one does,
// with the error Stopped (writing in place is never stopped halfway).
bool SaveStreamToFile(TFileStream& content, std::int64_t size, const std::string& target,
                      const std::optional<std::string>& backupExtension, TFileError& error,
                      const TCopyProgress& progress = {});
bool SaveStreamToFile(TFileStream& content, std::int64_t size, const std::string& target);
