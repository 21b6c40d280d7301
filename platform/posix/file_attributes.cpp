/*
 * POSIX versions of file attribute operations: read-only means no write bit for owner, group or
 * others, a replacement takes the target's mode before it is renamed over it, and the archive-only
 * attribute becomes the owner's write bit.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/filesystem.h"

bool HasReadOnlyAttribute(const std::string& name) {
  struct stat st {};
  // A file that cannot be stat'ed, a missing one included, counts as not read-only.
  return ::stat(name.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool ReplaceFileAtomically(const std::string& replacement, const std::string& target) {
  struct stat st {};
  // A missing target skips the chmod, and only the permission bits under 07777 are carried over.
  if (::stat(target.c_str(), &st) == 0 && ::chmod(replacement.c_str(), st.st_mode & 07777) != 0) return false;
  if (::rename(replacement.c_str(), target.c_str()) != 0) return false;
  // Make the rename itself durable.
  const std::string folder = ExtractFolder(target);
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is not an error: the rename has already happened.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

void SetArchiveOnlyAttribute(const std::string& name) {
  // The nearest POSIX equivalent of "archive only": writable by its owner.
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) ::chmod(name.c_str(), (st.st_mode & 07777) | S_IWUSR);
}
