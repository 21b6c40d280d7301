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


bool RemoveUnheldFile(const std::string& name) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // Unlinked under the lock, and only when the name still leads to the
  // file locked: a process that wants it must lock it and cannot meanwhile.
  struct stat held {};
  struct stat named {};
  const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                       ::lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                       held.st_ino == named.st_ino && ::unlink(name.c_str()) == 0;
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

void CopyFileContents(TFileStream& from, TFileStream& to, std::int64_t size) {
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
    }
  }
#endif
  CopyInBlocks(from, to, done, size);
}

std::unique_ptr<TFileStream> TFileStream::Open(const std::string& fileName, TOpenMode mode) {
  int flags = (mode == TOpenMode::ReadShared ? O_RDONLY : O_RDWR) | O_CLOEXEC;
  if (mode == TOpenMode::CreateExclusive) flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  const int fd = ::open(fileName.c_str(), flags, 0600);
  if (fd < 0) throw EFileError("Cannot open file " + fileName, LastSystemError(fileName));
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
