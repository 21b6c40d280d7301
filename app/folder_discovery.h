// Where the game is installed, read from the uninstall command line that its
// installer left behind.
#pragma once

#include <string>
#include <string_view>

// Where the game's installer left its uninstall command line: a string
// value under HKEY_LOCAL_MACHINE.
inline constexpr const char* UninstallKey =
    "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane: Tessarune(TM)";
inline constexpr const char* UninstallValue = "UninstallString";

// The game folder, with its trailing backslash, named by an uninstall
// command line. An empty text gives an empty folder.
std::string FolderFromUninstallString(std::string_view text);

// Proposed when the uninstall entry names no folder.
inline constexpr std::string_view DefaultGameFolder = "C:\\Program Files\\Brennwick\\Ashvale2";
