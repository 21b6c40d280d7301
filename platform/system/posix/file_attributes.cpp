#include <sys/stat.h>

#include <cerrno>

#include "platform/system/filesystem.h"

bool HasReadOnlyAttribute(const std::string& name) {
  struct stat st {};
  // Read-only means no write bit for owner, group or others; a failed stat reports false.
  return ::stat(name.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

void SetArchiveOnlyAttribute(const std::string& name) {
  // The nearest POSIX equivalent of "archive only": writable by its owner.
  struct stat st {};
  // The permission and special bits (07777) are kept and owner write added; a failed stat or chmod
  // is ignored.
  if (::stat(name.c_str(), &st) == 0) ::chmod(name.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

std::optional<TFileStamp> FileStamp(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return std::nullopt;
  // Nanoseconds since the epoch: 12 s plus 5 ns gives 12000000005.
  return TFileStamp{st.st_size, static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TPathKind KindOfPath(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? TPathKind::Missing
           : errno == ENAMETOOLONG            ? TPathKind::TooLong
                                              : TPathKind::Unknown;
  if (S_ISREG(st.st_mode)) return TPathKind::File;
  return S_ISDIR(st.st_mode) ? TPathKind::Folder : TPathKind::Special;
}
