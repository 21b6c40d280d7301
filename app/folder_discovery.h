// Where the game is installed, read from the uninstall command line that its
// installer left behind.
#pragma once

#include <string>
#include <string_view>

// Everything up to and including the last backslash or colon; empty when there is none.
std::string ExtractFilePath(std::string_view path);
// The drive part of a path: "C:" for a drive letter, "\\server\share" for a network path.
std::string ExtractFileDrive(std::string_view path);

// The game folder, with its trailing backslash, named by an uninstall
// command line. An empty text gives an empty folder.
std::string FolderFromUninstallString(std::string_view text);

// Proposed when the uninstall entry names no folder.
inline constexpr std::string_view DefaultGameFolder = "C:\\Program Files\\Brennwick\\Ashvale2";
