#include "platform/win32/gdi_values.h"

#include "platform/win32/unicode.h"

COLORREF ColorToRgb(TColor color) {
  if (IsSystemColor(color)) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

TFontHandle CreateFontHandle(const TFont& font) {
  // The stored height is in pixels already (negative: character height
  // without internal leading), which is what GDI takes in MM_TEXT.
  return TFontHandle(::CreateFontW(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                   font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, WideFromUtf8(font.Name).c_str()));
}
