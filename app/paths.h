// Names of files and folders as the patch utility reads them: Windows
// spelling, where a backslash ends a folder and a colon a drive, whatever
// system the code runs on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Everything up to and including the last backslash or colon; empty when
// there is none.
std::string FolderPartOf(std::string_view path);
// "C:" for a path on a drive letter, "\\server\share" for a network path,
// empty otherwise.
std::string DrivePartOf(std::string_view path);
// The text with the folder separator (a backslash on Windows) appended,
// unless it is empty or already ends with one.
std::string AddBackslash(const std::string& text);
// The low 32 bits of the size of the file or folder entry, as the game's
// files are measured; -1 when there is no entry.
std::int64_t FileSizeLow32(const std::string& name);
