// File-system services with UTF-8 names, so a temporary folder such as
// C:\Users\Jiří\AppData\Local\Temp works on every platform.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& name);
std::string Utf8FromPath(const std::filesystem::path& path);

// True for an existing file; False for folders and missing names.
bool FileExists(const std::string& name);
// Deletes a file; False when it could not be deleted.
bool RemoveFile(const std::string& name);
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
