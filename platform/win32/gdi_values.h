// The portable font and colour values as GDI objects.
#pragma once

#include <windows.h>

#include <string>

#include "platform/types.h"
#include "platform/win32/handles.h"

// A system colour (top byte 0x80) becomes the colour the system uses for it now.
COLORREF ColorToRgb(TColor color);

TFontHandle CreateFontHandle(const TFont& font);

// The screen's pixels per inch, as the system scales for a DPI-aware program.
int ScreenPixelsPerInch();
// A length laid out at 96 pixels per inch, in the screen's pixels.
int ScaleToScreen(int designPixels);
// How wide text is drawn in a window's own font (WM_GETFONT), in pixels.
int TextWidthInWindowFont(HWND window, const std::wstring& text);
