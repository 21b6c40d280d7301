// Files dropped on a window from a file manager.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Lets the window receive WM_DROPFILES.
void AcceptDroppedFiles(HWND window);
// The names (UTF-8) of a WM_DROPFILES drop, which it releases.
std::vector<std::string> TakeDroppedFiles(WPARAM drop);
