// File-system services with UTF-8 names, so a temporary folder such as
// C:\Users\Jiří\AppData\Local\Temp works on every platform. On Windows
// they go through the system's own wide-character calls (win32/filesystem.cpp),
// never through std::filesystem, whose MinGW build behaves otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The folder part of a path, up to and including its last separator.
std::string ExtractFolder(const std::string& path);
// A name inside a folder: the folder, a separator unless it ends with one, the name.
std::string JoinPath(const std::string& folder, const std::string& name);
// The name with the extension of its last element replaced (or appended).
std::string ChangeFileExt(const std::string& name, const std::string& extension);

// On a file system that tells case apart, the existing entry whose last
// element matches path's case-insensitively (ASCII letters); otherwise, or
// when there is none, path itself. Windows names are case-insensitive anyway.
std::string MatchFileNameCase(const std::string& path);

// What a name stands for: nothing, a file with its size, or something else
// (a folder, a device).
enum class TEntryKind { Missing, File, Other };
struct TEntryInfo {
  TEntryKind Kind = TEntryKind::Missing;
  std::int64_t Size = 0;  // of a file only
};
TEntryInfo EntryInfo(const std::string& name);

// The names (not paths) of the entries of a folder, without "." and "..";
// an empty folder name stands for the current folder. Empty when the folder
// cannot be read.
std::vector<std::string> FolderEntryNames(const std::string& folder);

// True for an existing file; False for folders and missing names.
bool FileExists(const std::string& name);
// Deletes a file; False when it could not be deleted.
bool RemoveFile(const std::string& name);
// Renames a closed file over to, replacing a file there in one step; False
// when it could not, and then nothing changed.
bool MoveFileOver(const std::string& from, const std::string& to);
// The read-only attribute: set, nobody writes through the name, whoever
// they are (on POSIX: no write permission bit at all).
bool HasReadOnlyAttribute(const std::string& name);
// Reduces a file's attributes to "archive": no longer read-only, hidden or
// system. Failures, a missing file included, are ignored.
void SetArchiveOnlyAttribute(const std::string& name);
// The size of an existing file, or -1.
std::int64_t FileSize(const std::string& name);

// What tells that a file was changed: its size and the time of its last
// change, in the platform's finest unit.
struct TFileStamp {
  std::int64_t Size = 0;
  std::int64_t Modified = 0;
  bool operator==(const TFileStamp&) const = default;
};
// The stamp of an existing file; nothing for a missing one.
std::optional<TFileStamp> FileStamp(const std::string& name);

// The user's temporary folder as the platform reports it (trailing separator optional).
std::string TemporaryFolder();
// A millisecond counter that wraps at 2^32.
std::uint32_t TickCount();
// The folder separator of the platform's paths.
constexpr char PathDelimiter =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

// What is under a name, for saying why it cannot be opened as a file.
enum class TPathKind : std::uint8_t { File, Missing, Folder, Special, TooLong, Unknown };
// Special: a device, pipe or socket. Links are followed.
TPathKind KindOfPath(const std::string& name);
