#include "platform/win32/gdi_values.h"

#include <optional>

#include "platform/system/win32/unicode.h"
#include "platform/ui/forms.h"

COLORREF ColorToRgb(TColor color) {
  if (IsSystemColor(color)) return ::GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

namespace {

// A fixed pitch asks for the modern family too: where the named face is
// missing, the mapper then picks another typewriter face.
BYTE PitchAndFamily(TFontPitch pitch) {
  switch (pitch) {
    case fpFixed:
      return FIXED_PITCH | FF_MODERN;
    case fpVariable:
      return VARIABLE_PITCH | FF_DONTCARE;
    default:
      return DEFAULT_PITCH | FF_DONTCARE;
  }
}

}  // namespace

TFontHandle CreateFontHandle(const TFont& font) {
  // The stored height is in pixels already (negative: character height
  // without internal leading), which is what GDI takes in MM_TEXT.
  return TFontHandle(::CreateFontW(font.Height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                   font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   PitchAndFamily(font.Pitch), WideFromUtf8(font.Name).c_str()));
}

int ScreenPixelsPerInch() {
  const HDC screen = ::GetDC(nullptr);
  const int pixelsPerInch = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ::ReleaseDC(nullptr, screen);
  return pixelsPerInch > 0 ? pixelsPerInch : DesignPixelsPerInch;
}

int ScaleToScreen(int designPixels) { return MulDivRounded(designPixels, ScreenPixelsPerInch(), DesignPixelsPerInch); }

int TextWidthInWindowFont(HWND window, const std::wstring& text) {
  if (text.empty()) return 0;
  const TWindowDC dc(window);
  if (!dc.Get()) return 0;
  const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0));
  // A window without a font of its own draws in the device context's.
  std::optional<TSelectedObject> selected;
  if (font) selected.emplace(dc.Get(), font);
  SIZE size{};
  ::GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}
