/*
 * Reads Windows-style path text with plain string searches and queries the file system only for a
 * size.
 */
#include "app/paths.h"

#include "platform/system/filesystem.h"

std::string FolderPartOf(std::string_view path) {
  // "C:\Games\a.exe" gives "C:\Games\", and "C:a.exe" gives "C:".
  const auto last = path.find_last_of("\\:");
  return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string DrivePartOf(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    // \\server\share: up to, not including, the backslash after the share.
    const auto afterServer = path.find('\\', 2);
    // "\\srv" alone comes back whole. "\\srv\share\x" gives "\\srv\share", and "\\srv\share"
    // without a further backslash comes back whole through substr's npos.
    if (afterServer == std::string_view::npos) return std::string(path);
    const auto afterShare = path.find('\\', afterServer + 1);
    return std::string(path.substr(0, afterShare));
  }
  return {};
}

std::string AddBackslash(const std::string& text) {
  if (text.empty() || text.back() == '\\' || text.back() == PathDelimiter) return text;
  return text + PathDelimiter;
}

std::int64_t FileSizeLow32(const std::string& name) {
  const TEntryInfo entry = EntryInfo(name);
  switch (entry.Kind) {
    case TEntryKind::Missing:
      return -1;
    case TEntryKind::Other:
      return 0;
    case TEntryKind::File:
      break;
  }
  // A size of 4,294,967,296 + 95,232 bytes gives 95,232. A folder or other entry gives 0.
  return entry.Size & 0xFFFFFFFF;
}
