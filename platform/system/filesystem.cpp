#include "platform/system/filesystem.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <system_error>

std::filesystem::path PathFromUtf8(const std::string& name) {
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string ExtractFolder(const std::string& path) {
  const auto last = path.find_last_of(PathDelimiter == '\\' ? "\\/:" : "/");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string ChangeFileExt(const std::string& name, const std::string& extension) {
  const auto dot = name.find_last_of('.');
  const auto folderEnd = ExtractFolder(name).size();
  if (dot == std::string::npos || dot < folderEnd) return name + extension;
  return name.substr(0, dot) + extension;
}

bool FileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(name), error);
}

bool RemoveFile(const std::string& name) {
  std::error_code error;
  return std::filesystem::remove(PathFromUtf8(name), error);
}

std::int64_t FileSize(const std::string& name) {
  std::error_code error;
  const auto size = std::filesystem::file_size(PathFromUtf8(name), error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

std::string MatchFileNameCase(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  std::error_code error;
  const auto wanted = PathFromUtf8(path);
  if (std::filesystem::exists(wanted, error)) return path;
  const auto sameIgnoringCase = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  const std::string name = Utf8FromPath(wanted.filename());
  const auto folder = wanted.has_parent_path() ? wanted.parent_path() : std::filesystem::path(".");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (sameIgnoringCase(Utf8FromPath(entry.path().filename()), name))
      return Utf8FromPath(wanted.has_parent_path() ? entry.path() : entry.path().filename());
  return path;
#endif
}

std::string TemporaryFolder() {
  std::error_code error;
  const auto folder = std::filesystem::temp_directory_path(error);
  return error ? std::string() : Utf8FromPath(folder);
}

std::uint32_t TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
