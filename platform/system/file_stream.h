// A positioned byte stream on a file, with the sharing rules the control
// needs: its working copy is opened exclusively, so no other process can
// change the document under it. Paths are UTF-8 everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/types.h"

// Why a file operation failed: what a user can act on, the system's own
// words, and the file concerned.
// Stopped: the user stopped a long copy through its progress (TCopyProgress).
enum class TFileErrorKind : std::uint8_t { None, DiskFull, AccessDenied, NotFound, InUse, Other, Stopped };

struct TFileError {
  TFileErrorKind Kind = TFileErrorKind::None;
  std::string Text;
  std::string Path;
};

// The operating system's last error (errno, or GetLastError on Windows)
// about path; call it before anything else can change that error.
TFileError LastSystemError(const std::string& path);
// An Exception that also tells why; its message ends with the system's own
// text in brackets.
class EFileError : public Exception {
 public:
  EFileError(const std::string& message, TFileError error)
      : Exception(error.Text.empty() ? message : message + " (" + error.Text + ")"), FError(std::move(error)) {}
  const TFileError& Error() const { return FError; }

 private:
  TFileError FError;
};

class TFileStream {
 public:
  enum class TOpenMode : std::uint8_t {
    ReadWriteExclusive,  // existing file, read and write, no sharing
    CreateExclusive,     // new file only, never through an existing name or link; read and write
    ReadShared,          // existing file, read only, others may read and write
  };

  // Raises EFileError("Cannot open file <name>") when the file cannot be opened.
  static std::unique_ptr<TFileStream> Open(const std::string& fileName, TOpenMode mode);

  virtual ~TFileStream() = default;
  virtual std::int64_t Size() = 0;
  // Truncates or extends the file. An extension may be sparse: only writing
  // finds out whether the disk has room.
  virtual void SetSize(std::int64_t size) = 0;
  // Extends the file to size bytes with the disk space taken now, so that
  // writing below size cannot run out of room. Raises EFileError (DiskFull)
  // and leaves the size as it was when the disk has no room.
  virtual void Reserve(std::int64_t size) = 0;
  // Returns the number of bytes read: fewer near the end of the file.
  virtual std::size_t ReadAt(std::int64_t position, void* buffer, std::size_t count) = 0;
  // Writing past the end extends the file. Raises on a failed or short write.
  virtual void WriteAt(std::int64_t position, const void* buffer, std::size_t count) = 0;
  // Pushes written bytes to the disk.
  virtual void Flush() = 0;
};

// Deletes a file that no stream of any live process holds (opened here for
// writing: on Windows without delete sharing, on POSIX under a lock), and
// never through a symbolic link. False when it is held or stays.
bool RemoveUnheldFile(const std::string& name);

// What a tidy-up finds under a name it would remove. Only Removable files
// are removed: a plain file (no link, folder, device or pipe, one name only)
// of the user running this process, not read-only, that no process holds
// (a lock on POSIX, any open at all on Windows).
enum class TLeftoverState : std::uint8_t { Removable, Missing, NotAPlainFile, NotOurs, InUse, Unknown };
TLeftoverState CheckLeftoverFile(const std::string& name);
// Removes name when it is Removable, never through a link; returns what it
// found (Removable once it is gone).
TLeftoverState RemoveLeftoverFile(const std::string& name);

// Copies size bytes from one position to another, between two streams or
// within one (the ranges must not overlap), in bounded blocks.
void CopyRange(TFileStream& from, std::int64_t fromPosition, TFileStream& to, std::int64_t toPosition,
               std::int64_t size);

// Hears how many bytes a long copy has done, between two of its blocks;
// false stops the copy, which then raises EFileError of kind Stopped.
using TCopyProgress = std::function<bool(std::int64_t done)>;

// Copies the first size bytes of from to the start of to, with the operating
// system's own copy where both are plain files. Raises when from is shorter
// or a write fails.
void CopyFileContents(TFileStream& from, TFileStream& to, std::int64_t size, const TCopyProgress& progress = {});
// The same through ReadAt and WriteAt, from offset start on.
void CopyInBlocks(TFileStream& from, TFileStream& to, std::int64_t start, std::int64_t size,
                  const TCopyProgress& progress = {});
// Tells progress the bytes done; raises Stopped, about path, when it says stop.
void ReportCopyProgress(const TCopyProgress& progress, std::int64_t done, const std::string& path);
// The block size of both copies: the fault injection below counts blocks.
constexpr std::int64_t CopyBlockSize = std::int64_t{1} << 20;

// Fault injection for tests: the nth write from now, through any stream or
// copy block, fails as a full disk would (0 switches it off). Lets tests prove that a
// failure midway loses nothing.
void InjectWriteFailure(int nthWrite);
// True when the write about to happen is the one chosen to fail.
bool WriteFailureDue();
// While one lives, writes are not counted: a leftover mark's bookkeeping
// leaves "the nth write" meaning the nth write of a document's bytes.
class TUncountedWrites {
 public:
  TUncountedWrites();
  ~TUncountedWrites();
  TUncountedWrites(const TUncountedWrites&) = delete;
  TUncountedWrites& operator=(const TUncountedWrites&) = delete;

 private:
  int FSaved;
};
// The same for changes of a file's size (counted apart from writes), as a
// disk that went away fails them; a Reserve that counts fails as a full disk.
void InjectResizeFailure(int nthResize);
bool ResizeFailureDue();
// For tests that race another process's tidy-up (RemoveUnheldFile) against
// the making of a file: the action runs with the file's name when
// CreateExclusive has made the file and does not hold it yet (an empty
// function switches it off). On Windows making and holding are one call,
// so the action never runs there.
void InjectBeforeHold(std::function<void(const std::string& name)> action);
void RunBeforeHold(const std::string& name);
// For tests: CreateExclusive on POSIX works as on a file system without
// unnamed files, which makes the file under its name and then holds it.
void InjectNoUnnamedFiles(bool on);
bool NoUnnamedFilesInjected();
