// The main window's place among the screens: the screens as they are now,
// where a new window goes, and the restored place read and set through the
// system's window placement, which counts from the primary work area.
#pragma once

#include <windows.h>

#include <optional>

#include "hexedit/program_memory.h"

TScreens CurrentScreens();

// A new window of the size asked, shrunk to the primary work area; where it
// fits the system places it, otherwise it starts at the work area's corner.
struct TNewWindowPlace {
  int Left = CW_USEDEFAULT;
  int Top = CW_USEDEFAULT;
  int Width = 0;
  int Height = 0;
};
TNewWindowPlace NewWindowPlace(int width, int height);

// Gives a window, not shown yet, the restored place it had.
void RestorePlace(HWND window, const TRect& restored);
std::optional<TWindowPlace> PlaceOf(HWND window);
