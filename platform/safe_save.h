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
// - In place (the fallback). Where the folder refuses to create a file but
//   the target itself may be written, the bytes are written over the target,
//   the file is cut to the new size and flushed. This is a plain copy's
//   guarantee only: a failure midway can leave the target partly written.
//
// Every file-system call a save makes goes through TSaveFileSystem, so tests
// can make any one of them fail.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/file_stream.h"

// A file as the file system holds it.
struct TStoredFile {
  // The folder as given, then the last element spelt as it is stored.
  std::string Name;
  // Windows file attributes, or POSIX permission bits.
  std::uint32_t Attributes = 0;
};

enum class TLookup : std::uint8_t { Found, Missing, Failed };

enum class TCreateFailure : std::uint8_t { None, Exists, AccessDenied, Other };

enum class TSwapResult : std::uint8_t {
  Swapped,            // the target holds the new bytes; nothing else is left
  SwappedKeptBackup,  // the same, and the old bytes are under the backup name
  Failed,             // anything else: the caller looks at what is on disk
};

class TSaveFileSystem {
 public:
  virtual ~TSaveFileSystem() = default;

  // The file under name or, on a file system that tells case apart, the one
  // whose name differs from it only in the case of ASCII letters.
  virtual TLookup Find(const std::string& name, TStoredFile& found) = 0;
  // A new, empty file, created exclusively and never through a link.
  virtual std::unique_ptr<TFileStream> CreateNew(const std::string& name, TCreateFailure& failure) = 0;
  // An existing file, for reading and writing without sharing; null on failure.
  virtual std::unique_ptr<TFileStream> OpenExisting(const std::string& name) = 0;
  // The first size bytes of from, to the start of to.
  virtual bool Copy(TFileStream& from, TFileStream& to, std::int64_t size) = 0;
  virtual bool SetSize(TFileStream& file, std::int64_t size) = 0;
  // Pushes the file's bytes to the disk.
  virtual bool Flush(TFileStream& file) = 0;
  // Gives a closed file the attributes (or mode) that Find reported for another.
  virtual bool SetAttributes(const std::string& name, std::uint32_t attributes) = 0;
  // Puts replacement in the place of target. Where the platform's swap moves
  // the old file aside first, it moves it to backup, a name that is free.
  // An empty backup means that target does not exist yet.
  virtual TSwapResult Swap(const std::string& replacement, const std::string& target, const std::string& backup) = 0;
  // Renames without replacing an existing file.
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool Remove(const std::string& name) = 0;
};

// The steps that work on open streams, the same on every platform.
class TStreamSaveSteps : public TSaveFileSystem {
 public:
  std::unique_ptr<TFileStream> OpenExisting(const std::string& name) override;
  bool Copy(TFileStream& from, TFileStream& to, std::int64_t size) override;
  bool SetSize(TFileStream& file, std::int64_t size) override;
  bool Flush(TFileStream& file) override;
};

// The operating system's own file system.
TSaveFileSystem& OperatingSystemFileSystem();

// The file system that saves use: the operating system's unless a test has
// put another in its place (null puts the operating system's back).
TSaveFileSystem& SaveFileSystem();
void UseSaveFileSystem(TSaveFileSystem* fileSystem);

// Writes the first size bytes of content over target, as described at the
// top. False when the target does not now hold them; a target that is
// read-only or held open by another process is not touched.
bool SaveStreamToFile(TFileStream& content, std::int64_t size, const std::string& target);
