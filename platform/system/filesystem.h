// File-system services with UTF-8 names, so a temporary folder such as
// C:\Users\Jiří\AppData\Local\Temp works on every platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& name);
std::string Utf8FromPath(const std::filesystem::path& path);

// The folder part of a path, up to and including its last separator.
std::string ExtractFolder(const std::string& path);
// The name with the extension of its last element replaced (or appended).
std::string ChangeFileExt(const std::string& name, const std::string& extension);

// On a file system that tells case apart, the existing entry whose last
// element matches path's case-insensitively (ASCII letters); otherwise, or
// when there is none, path itself. Windows names are case-insensitive anyway.
std::string MatchFileNameCase(const std::string& path);

// True for an existing file; False for folders and missing names.
bool FileExists(const std::string& name);
// Deletes a file; False when it could not be deleted.
bool RemoveFile(const std::string& name);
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
