#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/filesystem.h"
#include "platform/system/posix/posix_file.h"
#include "platform/system/safe_save.h"

namespace {

// Makes a rename made to recover from a failed swap survive a crash.
void SyncFolderOf(const std::string& name) {
  const std::string folder = ExtractFolder(name);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

// A link is followed: the save replaces the file it leads to, and the link
// stays as it is.
TLookup FindRegularFile(const std::string& name, TStoredFile& found, TFileError& failure) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    failure = LastSystemError(name);
    return errno == ENOENT || errno == ENOTDIR ? TLookup::Missing : TLookup::Failed;
  }
  if (!S_ISREG(st.st_mode)) {
    failure = {TFileErrorKind::Other, "It is not a file", name};
    return TLookup::Failed;
  }
  std::string stored = name;
  struct stat link {};
  if (::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char* resolved = ::realpath(name.c_str(), nullptr);
    if (!resolved) {
      failure = LastSystemError(name);
      return TLookup::Failed;
    }
    stored = resolved;
    std::free(resolved);
  }
  found = {stored, static_cast<std::uint32_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
  return TLookup::Found;
}

class TPosixSaveFileSystem final : public TStreamSaveSteps {
 public:
  TLookup Find(const std::string& name, TStoredFile& found) override {
    const TLookup exact = FindRegularFile(name, found, FFailure);
    if (exact != TLookup::Missing) return exact;
    const std::string stored = MatchFileNameCase(name);
    return stored == name ? TLookup::Missing : FindRegularFile(stored, found, FFailure);
  }

  std::unique_ptr<TFileStream> CreateNew(const std::string& name, TCreateFailure& failure) override {
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      failure = errno == EEXIST                     ? TCreateFailure::Exists
                : errno == EACCES || errno == EPERM ? TCreateFailure::AccessDenied
                                                    : TCreateFailure::Other;
      Failed(name);
      return nullptr;
    }
    failure = TCreateFailure::None;
    ::flock(fd, LOCK_EX | LOCK_NB);
    return AdoptDescriptor(fd, name);
  }

  bool SetAttributes(const std::string& name, const TStoredFile& like) override {
    // Owner and group first, since a change of owner clears the set-id bits.
    // A user who may not give them (only the superuser may give a file away)
    // still saves: the file is then theirs, as any file they write.
    if (like.Owner >= 0 &&
        ::chown(name.c_str(), static_cast<uid_t>(like.Owner), static_cast<gid_t>(like.Group)) != 0 && errno != EPERM)
      return Failed(name);
    return ::chmod(name.c_str(), static_cast<mode_t>(like.Attributes)) == 0 || Failed(name);
  }

  TStoredFile NewFileAttributes() override {
    // The umask can only be read by setting it; it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    TStoredFile result;
    result.Attributes = 0666 & ~static_cast<std::uint32_t>(mask);
    return result;
  }

  TSwapResult Swap(const std::string& replacement, const std::string& target, const std::string&) override {
    // One atomic rename: no moment without a file under target's name. The
    // folder is not synced: its commit would double the cost of a small save,
    // and a crash before the kernel writes it back brings back the old file,
    // whole, since the new bytes were flushed before the rename.
    if (::rename(replacement.c_str(), target.c_str()) == 0) return TSwapResult::Swapped;
    Failed(target);
    return TSwapResult::Failed;
  }

  // A second name made just before the rename keeps the old file: no byte is
  // copied. A crash between the two leaves that name listed in the save's
  // mark; once the next save has replaced the target it is the old file's
  // only name, and the save after that tidies it away.
  TSwapResult SwapKeepingOld(const std::string& replacement, const std::string& target,
                             const std::string& backup) override {
    // A file with other names keeps them; its backup must be a file of its
    // own, so that one is copied.
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return TSwapResult::NotKept;
    // Where the file system has no hard links, the caller copies.
    if (::link(target.c_str(), backup.c_str()) != 0) return TSwapResult::NotKept;
    if (::rename(replacement.c_str(), target.c_str()) == 0) return TSwapResult::SwappedKeptBackup;
    Failed(target);
    ::unlink(backup.c_str());
    return TSwapResult::Failed;
  }

  bool Rename(const std::string& from, const std::string& to) override {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return Failed(to);
      // The file system cannot promise not to replace: ask first.
      if (::access(to.c_str(), F_OK) == 0 || ::rename(from.c_str(), to.c_str()) != 0) return Failed(to);
    }
#else
    if (::access(to.c_str(), F_OK) == 0 || ::rename(from.c_str(), to.c_str()) != 0) return Failed(to);
#endif
    SyncFolderOf(to);
    return true;
  }

  // rename replaces a link at to, and does not ask whether to is writable.
  // Where from and to are already names of one file (two saves racing both
  // kept the same old file), rename leaves both: from then goes by itself.
  bool Replace(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return Failed(to);
    struct stat left {};
    struct stat placed {};
    if (::lstat(from.c_str(), &left) == 0 && ::lstat(to.c_str(), &placed) == 0 && left.st_dev == placed.st_dev &&
        left.st_ino == placed.st_ino)
      ::unlink(from.c_str());
    return true;
  }

  bool Remove(const std::string& name) override { return ::unlink(name.c_str()) == 0 || Failed(name); }

  TLeftoverState RemoveLeftover(const std::string& name) override {
    const TLeftoverState state = RemoveLeftoverFile(name);
    if (state != TLeftoverState::Removable) Failed(name);
    return state;
  }
};

}  // namespace

TSaveFileSystem& OperatingSystemFileSystem() {
  static TPosixSaveFileSystem fileSystem;
  return fileSystem;
}
