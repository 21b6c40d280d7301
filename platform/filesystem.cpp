/*
 * Converts between UTF-8 strings and std::filesystem paths, and wraps file checks, deletion and
 * the temporary folder so that failures come back as return values instead of exceptions.
 */
#include "platform/filesystem.h"

#include <chrono>
#include <system_error>

std::filesystem::path PathFromUtf8(const std::string& name) {
  // Building the path from a u8string makes the library read the bytes as UTF-8 rather than in the
  // narrow locale encoding.
  return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool FileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::is_regular_file(PathFromUtf8(name), error);
}

bool RemoveFile(const std::string& name) {
  std::error_code error;
  return std::filesystem::remove(PathFromUtf8(name), error);
}

std::string TemporaryFolder() {
  std::error_code error;
  const auto folder = std::filesystem::temp_directory_path(error);
  // An empty result means the platform could not report a temporary folder.
  return error ? std::string() : Utf8FromPath(folder);
}

std::uint32_t TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the counter wraps about every 49.7 days.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
