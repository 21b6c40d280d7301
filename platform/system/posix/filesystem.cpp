// The file-system services on POSIX, where std::filesystem is the plain way.
#include "platform/system/filesystem.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path PathOf(const std::string& name) {
  // Going through u8string passes the name's bytes through as UTF-8, whatever the locale.
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string NameOf(const std::filesystem::path& path) {
  // The reverse of PathOf: the path's UTF-8 bytes copied back into a plain string.
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

TEntryInfo EntryInfo(const std::string& name) {
  std::error_code error;
  const auto status = std::filesystem::status(PathOf(name), error);
  // Any stat error, denied permission included, reports the name as Missing.
  if (error || !std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) return {TEntryKind::Other, 0};
  // A file_size failure after a successful status, such as a file removed in between, reports
  // Other rather than File.
  const auto size = std::filesystem::file_size(PathOf(name), error);
  if (error) return {TEntryKind::Other, 0};
  return {TEntryKind::File, static_cast<std::int64_t>(size)};
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An empty folder name means the current folder.
  std::filesystem::directory_iterator entries(PathOf(folder.empty() ? "." : folder), error);
  // An error opening or advancing ends the listing with the names gathered so far;
  // directory_iterator itself skips "." and "..".
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
    names.push_back(NameOf(entries->path().filename()));
  return names;
}

// unlink, not std::filesystem::remove: a file only, never an empty folder, as on Windows.
bool RemoveFile(const std::string& name) { return ::unlink(name.c_str()) == 0; }

// rename replaces an existing target in one step on the same file system; across file systems it
// fails and nothing moves.
bool MoveFileOver(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

std::string TemporaryFolder() {
  std::error_code error;
  const auto folder = std::filesystem::temp_directory_path(error);
  // A failure yields an empty string rather than a folder.
  return error ? std::string() : NameOf(folder);
}
