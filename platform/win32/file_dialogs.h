// The system's standard Open and Save As dialogs. Names are UTF-8.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The file chosen to open; nothing when the user cancels. Only existing files can be chosen.
std::optional<std::string> ChooseFileToOpen(HWND owner);
// The name to save under, starting from suggested; the dialog asks before
// an existing file is replaced. Nothing when the user cancels.
std::optional<std::string> ChooseFileToSave(HWND owner, const std::string& suggested);
