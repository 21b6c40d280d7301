// The portable font and colour values as GDI objects.
#pragma once

#include <windows.h>

#include "platform/types.h"
#include "platform/win32/handles.h"

// A system colour (top byte 0x80) becomes the colour the system uses for it now.
COLORREF ColorToRgb(TColor color);

TFontHandle CreateFontHandle(const TFont& font);
