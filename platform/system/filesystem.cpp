/*
 * Path-string helpers and small file queries built on EntryInfo and FolderEntryNames.
 * ExtractFolder is the base: JoinPath uses its length to see whether a folder already ends in a
 * separator, and ChangeFileExt uses it to see whether a dot lies in the last element.
 * MatchFileNameCase, on case-sensitive systems only, lists the folder of a missing path and looks
 * for an entry that differs only in ASCII case.
 */
#include "platform/system/filesystem.h"

#include <algorithm>
#include <cctype>
#include <chrono>

std::string ExtractFolder(const std::string& path) {
  // On Windows a backslash, slash or colon each ends the folder part, so "C:a.txt" gives "C:";
  // elsewhere only '/' counts.
  const auto last = path.find_last_of(PathDelimiter == '\\' ? "\\/:" : "/");
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // When ExtractFolder returns the whole string, the folder already ends in a separator: "/tmp/"
  // and "a" give "/tmp/a", not "/tmp//a".
  if (folder.empty() || ExtractFolder(folder).size() == folder.size()) return folder + name;
  return folder + PathDelimiter + name;
}

std::string ChangeFileExt(const std::string& name, const std::string& extension) {
  const auto dot = name.find_last_of('.');
  const auto folderEnd = ExtractFolder(name).size();
  // A dot before the folder end belongs to a folder: "dir.d/file" with ".txt" gives
  // "dir.d/file.txt", while "a/b.c" (dot 3, folderEnd 2) gives "a/b.txt".
  if (dot == std::string::npos || dot < folderEnd) return name + extension;
  return name.substr(0, dot) + extension;
}

bool FileExists(const std::string& name) { return EntryInfo(name).Kind == TEntryKind::File; }

std::int64_t FileSize(const std::string& name) {
  const TEntryInfo entry = EntryInfo(name);
  return entry.Kind == TEntryKind::File ? entry.Size : -1;
}

std::string MatchFileNameCase(const std::string& path) {
#ifdef _WIN32
  return path;
#else
  // Any existing entry, folder included, is returned unchanged; only a missing name is searched.
  if (EntryInfo(path).Kind != TEntryKind::Missing) return path;
  const auto sameIgnoringCase = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  };
  const std::string folder = ExtractFolder(path);
  const std::string name = path.substr(folder.size());
  // A path ending in a separator has no last element to match.
  if (name.empty()) return path;
  // When several entries differ only in case, the first in listing order wins.
  for (const std::string& entry : FolderEntryNames(folder))
    if (sameIgnoringCase(entry, name)) return JoinPath(folder, entry);
  return path;
#endif
}

std::uint32_t TickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // Truncating to 32 bits gives the wrap after 2^32 ms, about 49.7 days; steady_clock's epoch is
  // unspecified, so only differences mean anything.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
