#include "platform/system/file_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/system/posix/posix_file.h"
#include "platform/types.h"

namespace {

TFileError SystemError(int error, const std::string& path) {
  TFileErrorKind kind = TFileErrorKind::Other;
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      kind = TFileErrorKind::DiskFull;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      kind = TFileErrorKind::AccessDenied;
      break;
    case ENOENT:
    case ENOTDIR:
      kind = TFileErrorKind::NotFound;
      break;
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY:
      kind = TFileErrorKind::InUse;
      break;
    default:
      break;
  }
  return {kind, std::strerror(error), path};
}

[[noreturn]] void RaiseFileError(const std::string& message, const std::string& path, int error) {
  throw EFileError(message, SystemError(error, path));
}

class TPosixFileStream final : public TFileStream {
 public:
  TPosixFileStream(int fd, std::string name) : FFd(fd), FName(std::move(name)) {}
  ~TPosixFileStream() override { ::close(FFd); }

  std::int64_t Size() override {
    struct stat st {};
    if (::fstat(FFd, &st) != 0) throw EFileError("Cannot read the size of " + FName, LastSystemError(FName));
    return st.st_size;
  }

  void SetSize(std::int64_t size) override {
    if (ResizeFailureDue()) RaiseFileError("Cannot change the size of " + FName, FName, EIO);
    if (::ftruncate(FFd, size) != 0) RaiseFileError("Cannot change the size of " + FName, FName, errno);
  }

  void Reserve(std::int64_t size) override {
    const std::int64_t old = Size();
    if (size <= old) return;
    if (ResizeFailureDue()) RaiseFileError("Cannot change the size of " + FName, FName, ENOSPC);
    // Not every file system can reserve; there a write finds out later.
    const int error = ::posix_fallocate(FFd, old, size - old);
    if (error == 0 || error == EOPNOTSUPP || error == EINVAL) {
      if (::ftruncate(FFd, size) == 0) return;
      RaiseFileError("Cannot change the size of " + FName, FName, errno);
    }
    // What was taken before the disk ran full goes back.
    (void)!::ftruncate(FFd, old);
    RaiseFileError("Cannot change the size of " + FName, FName, error);
  }

  std::size_t ReadAt(std::int64_t position, void* buffer, std::size_t count) override {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      const ssize_t n = ::pread(FFd, out + done, count - done, position + static_cast<std::int64_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw EFileError("Read error in " + FName, LastSystemError(FName));
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  void WriteAt(std::int64_t position, const void* buffer, std::size_t count) override {
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
      if (WriteFailureDue()) RaiseFileError("Write error in " + FName, FName, ENOSPC);
      const ssize_t n = ::pwrite(FFd, in + done, count - done, position + static_cast<std::int64_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) RaiseFileError("Write error in " + FName, FName, n == 0 ? ENOSPC : errno);
      done += static_cast<std::size_t>(n);
    }
  }

  void Flush() override {
    if (::fsync(FFd) != 0) RaiseFileError("Write error in " + FName, FName, errno);
  }

  int Descriptor() const { return FFd; }
  const std::string& Name() const { return FName; }

 private:
  int FFd;
  std::string FName;
};

}  // namespace

TFileError LastSystemError(const std::string& path) { return SystemError(errno, path); }

namespace {

// Whether name, not followed if it is a link, leads to the regular file open
// on fd.
bool NameLeadsTo(int fd, const std::string& name) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::lstat(name.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string FolderOf(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

[[noreturn]] void RaiseOpenError(const std::string& name, int error) {
  RaiseFileError("Cannot open file " + name, name, error);
}

int LockWaiting(int fd) {
  int result = 0;
  do result = ::flock(fd, LOCK_EX);
  while (result != 0 && errno == EINTR);
  return result;
}

#ifdef O_TMPFILE
// Made without a name, held, and only then named: no other process can
// find the file before it is held. -1 where the file system or the
// missing /proc cannot do it.
int CreateUnnamedThenName(const std::string& name) {
  const int fd = ::open(FolderOf(name).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  RunBeforeHold(name);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    RaiseOpenError(name, error);
  }
  // Never through an existing name, a link included: that fails with EEXIST.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return fd;
  const int error = errno;
  ::close(fd);
  if (error == EEXIST) RaiseOpenError(name, error);
  return -1;
}
#endif

// Made under its name, then held. Another process's RemoveUnheldFile may
// take the file in between; then the name is made again, unless someone
// else has taken it meanwhile.
int CreateNamedThenHold(const std::string& name) {
  constexpr int Attempts = 16;
  for (int attempt = 1;; ++attempt) {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) RaiseOpenError(name, errno);
    RunBeforeHold(name);
    // A tidy-up holds its lock only while it looks: waiting is brief.
    if (LockWaiting(fd) != 0) {
      const int error = errno;
      if (NameLeadsTo(fd, name)) ::unlink(name.c_str());
      ::close(fd);
      RaiseOpenError(name, error);
    }
    // Held now: whoever removes a file holds it first and checks the name.
    if (NameLeadsTo(fd, name)) return fd;
    ::close(fd);
    if (attempt == Attempts) RaiseOpenError(name, EBUSY);
  }
}

// A new file, held before another process's RemoveUnheldFile can see it
// under its name. Windows makes and holds a file in one call (CreateFileW
// without sharing), so this is POSIX's alone.
int CreateHeld(const std::string& name) {
#ifdef O_TMPFILE
  if (!NoUnnamedFilesInjected()) {
    const int fd = CreateUnnamedThenName(name);
    if (fd >= 0) return fd;
  }
#endif
  return CreateNamedThenHold(name);
}

}  // namespace

namespace {

// Opens a leftover for a tidy-up's checks: never through a link, and a pipe
// or device is never opened at all. On Removable, fd is open and locked.
TLeftoverState OpenLeftover(const std::string& name, int& fd) {
  struct stat named {};
  if (::lstat(name.c_str(), &named) != 0)
    return errno == ENOENT || errno == ENOTDIR ? TLeftoverState::Missing : TLeftoverState::Unknown;
  // A second name (a hard link) means the bytes are someone else's as well.
  if (!S_ISREG(named.st_mode) || named.st_nlink != 1) return TLeftoverState::NotAPlainFile;
  // Somebody else's, or protected on purpose (the superuser could still write it).
  if (named.st_uid != ::geteuid() || (named.st_mode & S_IWUSR) == 0) return TLeftoverState::NotOurs;
  fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? TLeftoverState::Missing : TLeftoverState::Unknown;
  TLeftoverState state = TLeftoverState::Removable;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    state = errno == EWOULDBLOCK ? TLeftoverState::InUse : TLeftoverState::Unknown;
  } else if (!NameLeadsTo(fd, name)) {
    state = TLeftoverState::Unknown;  // replaced while we looked
  }
  // A plain open elsewhere cannot be seen without a lease, and a broken
  // lease would signal (and by default end) this process: only locks count.
  if (state != TLeftoverState::Removable) {
    ::close(fd);
    fd = -1;
  }
  return state;
}

void CloseLeftover(int fd) { ::close(fd); }

}  // namespace

TLeftoverState CheckLeftoverFile(const std::string& name) {
  int fd = -1;
  const TLeftoverState state = OpenLeftover(name, fd);
  if (fd >= 0) CloseLeftover(fd);
  return state;
}

TLeftoverState RemoveLeftoverFile(const std::string& name) {
  int fd = -1;
  TLeftoverState state = OpenLeftover(name, fd);
  if (fd < 0) return state;
  // Unlinked under the lock: whoever wants the file locks it first.
  if (::unlink(name.c_str()) != 0) state = errno == ENOENT ? TLeftoverState::Missing : TLeftoverState::Unknown;
  CloseLeftover(fd);
  return state;
}

bool RemoveUnheldFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // Unlinked under the lock, and only when the name still leads to the
  // file locked: a process that wants it must lock it and cannot meanwhile.
  const bool removed =
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && NameLeadsTo(fd, name) && ::unlink(name.c_str()) == 0;
  ::close(fd);
  return removed;
}

std::unique_ptr<TFileStream> AdoptDescriptor(int fd, std::string name) {
  return std::make_unique<TPosixFileStream>(fd, std::move(name));
}

int DescriptorOf(TFileStream& stream) {
  const auto* posix = dynamic_cast<TPosixFileStream*>(&stream);
  return posix ? posix->Descriptor() : -1;
}

void CopyFileContents(TFileStream& from, TFileStream& to, std::int64_t size, const TCopyProgress& progress) {
  std::int64_t done = 0;
#ifdef __linux__
  // The kernel copies between the page caches (or shares the blocks, where
  // the file system can): no round trip through our memory.
  const int source = DescriptorOf(from);
  const int target = DescriptorOf(to);
  if (source >= 0 && target >= 0) {
    const std::string& toName = dynamic_cast<TPosixFileStream&>(to).Name();
    while (done < size) {
      if (WriteFailureDue()) RaiseFileError("Write error in " + toName, toName, ENOSPC);
      loff_t in = done;
      loff_t out = done;
      const auto want = static_cast<std::size_t>(std::min(size - done, CopyBlockSize));
      const ssize_t n = ::copy_file_range(source, &in, target, &out, want, 0);
      if (n < 0 && errno == EINTR) continue;
      // Not offered between these two files: the plain copy does the rest.
      if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) break;
      if (n < 0) RaiseFileError("Write error in " + toName, toName, errno);
      if (n == 0) throw Exception("The file changed while it was being copied");
      done += n;
      ReportCopyProgress(progress, done, toName);
    }
  }
#endif
  CopyInBlocks(from, to, done, size, progress);
}

std::unique_ptr<TFileStream> TFileStream::Open(const std::string& fileName, TOpenMode mode) {
  if (mode == TOpenMode::CreateExclusive) return std::make_unique<TPosixFileStream>(CreateHeld(fileName), fileName);
  const int fd = ::open(fileName.c_str(), (mode == TOpenMode::ReadShared ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) RaiseOpenError(fileName, errno);
  // POSIX has no share modes; an advisory lock is the nearest equivalent and
  // keeps a second editor from opening the same working copy.
  // Honour the read-only attribute even for a superuser, as Windows does.
  struct stat st {};
  if (mode == TOpenMode::ReadWriteExclusive &&
      (::fstat(fd, &st) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
    ::close(fd);
    throw EFileError("Cannot open file " + fileName, {TFileErrorKind::AccessDenied, "The file is read-only", fileName});
  }
  const int lock = mode == TOpenMode::ReadShared ? LOCK_SH : LOCK_EX;
  if (::flock(fd, lock | LOCK_NB) != 0) {
    const TFileError error = LastSystemError(fileName);
    ::close(fd);
    throw EFileError("Cannot open file " + fileName, error);
  }
  return std::make_unique<TPosixFileStream>(fd, fileName);
}
