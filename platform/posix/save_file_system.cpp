#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/filesystem.h"
#include "platform/posix/posix_file.h"
#include "platform/safe_save.h"

namespace {

// Makes a rename made to recover from a failed swap survive a crash.
void SyncFolderOf(const std::string& name) {
  const std::string folder = ExtractFolder(name);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

TLookup FindRegularFile(const std::string& name, TStoredFile& found) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? TLookup::Missing : TLookup::Failed;
  if (!S_ISREG(st.st_mode)) return TLookup::Failed;
  found = {name, static_cast<std::uint32_t>(st.st_mode & 07777)};
  return TLookup::Found;
}

class TPosixSaveFileSystem final : public TStreamSaveSteps {
 public:
  TLookup Find(const std::string& name, TStoredFile& found) override {
    const TLookup exact = FindRegularFile(name, found);
    if (exact != TLookup::Missing) return exact;
    const std::string stored = MatchFileNameCase(name);
    return stored == name ? TLookup::Missing : FindRegularFile(stored, found);
  }

  std::unique_ptr<TFileStream> CreateNew(const std::string& name, TCreateFailure& failure) override {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      failure = errno == EEXIST                     ? TCreateFailure::Exists
                : errno == EACCES || errno == EPERM ? TCreateFailure::AccessDenied
                                                    : TCreateFailure::Other;
      return nullptr;
    }
    failure = TCreateFailure::None;
    ::flock(fd, LOCK_EX | LOCK_NB);
    return AdoptDescriptor(fd, name);
  }

  bool SetAttributes(const std::string& name, std::uint32_t attributes) override {
    return ::chmod(name.c_str(), static_cast<mode_t>(attributes)) == 0;
  }

  TSwapResult Swap(const std::string& replacement, const std::string& target, const std::string&) override {
    // One atomic rename: no moment without a file under target's name. The
    // folder is not synced: its commit would double the cost of a small save,
    // and a crash before the kernel writes it back brings back the old file,
    // whole, since the new bytes were flushed before the rename.
    return ::rename(replacement.c_str(), target.c_str()) == 0 ? TSwapResult::Swapped : TSwapResult::Failed;
  }

  bool Rename(const std::string& from, const std::string& to) override {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return false;
      // The file system cannot promise not to replace: ask first.
      if (::access(to.c_str(), F_OK) == 0 || ::rename(from.c_str(), to.c_str()) != 0) return false;
    }
#else
    if (::access(to.c_str(), F_OK) == 0 || ::rename(from.c_str(), to.c_str()) != 0) return false;
#endif
    SyncFolderOf(to);
    return true;
  }

  bool Remove(const std::string& name) override { return ::unlink(name.c_str()) == 0; }
};

}  // namespace

TSaveFileSystem& OperatingSystemFileSystem() {
  static TPosixSaveFileSystem fileSystem;
  return fileSystem;
}
