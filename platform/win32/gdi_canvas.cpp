/*
 * Draws and measures for the portable TCanvas on a device context the caller owns. Text comes in
 * as ANSI bytes and is widened before each GDI call, and colours go through ColorToRgb. The one
 * font the canvas creates stays selected until the next SetFont or the destructor, which puts the
 * context's original font back before that handle is deleted.
 */
#include "platform/win32/gdi_canvas.h"

#include <string>

#include "platform/win32/gdi_values.h"

namespace {

RECT ToRect(const TRect& rect) { return RECT{rect.Left, rect.Top, rect.Right, rect.Bottom}; }

// The control's text is single-byte ANSI; drawing takes UTF-16.
std::wstring WideFromAnsi(std::string_view bytes) {
  // MultiByteToWideChar fails on a zero length, so empty text returns early.
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  // This first call only measures; if it fails, length is 0 and the result is empty.
  const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

TGdiCanvas::TGdiCanvas(HDC dc) : FDC(dc), FOriginalFont(::GetCurrentObject(dc, OBJ_FONT)) {}

// This runs before FFontHandle is destroyed, so the created font is no longer selected when it is
// deleted.
TGdiCanvas::~TGdiCanvas() { ::SelectObject(FDC, FOriginalFont); }

void TGdiCanvas::SetFont(const TFont& font) {
  // Creating a GDI font is costly, and the control sets the same one per cell.
  if (FFont == font) return;
  TFontHandle created = CreateFontHandle(font);
  ::SelectObject(FDC, created ? created.Get() : FOriginalFont);
  // The previous handle is released only here, after the new font has replaced it in the context.
  FFontHandle = std::move(created);
  FFont = font;
}

SIZE TGdiCanvas::TextExtent(std::string_view text) {
  const std::wstring wide = WideFromAnsi(text);
  SIZE size{};
  ::GetTextExtentPoint32W(FDC, wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

int TGdiCanvas::TextWidth(std::string_view text) { return static_cast<int>(TextExtent(text).cx); }

int TGdiCanvas::TextHeight(std::string_view text) { return static_cast<int>(TextExtent(text).cy); }

void TGdiCanvas::FillRect(const TRect& rect, TColor color) {
  const RECT area = ToRect(rect);
  const TBrushHandle brush(::CreateSolidBrush(ColorToRgb(color)));
  ::FillRect(FDC, &area, brush.Get());
}

void TGdiCanvas::FrameRect(const TRect& rect, TColor color) {
  const RECT area = ToRect(rect);
  const TBrushHandle brush(::CreateSolidBrush(ColorToRgb(color)));
  ::FrameRect(FDC, &area, brush.Get());
}

TColor TGdiCanvas::ColorToRGB(TColor color) const { return ColorToRgb(color); }

void TGdiCanvas::DrawFocusRect(const TRect& rect) {
  const RECT area = ToRect(rect);
  ::DrawFocusRect(FDC, &area);
}

void TGdiCanvas::TextRect(const TRect& rect, int x, int y, std::string_view text, TColor textColor,
                          TColor backColor) {
  const RECT clip = ToRect(rect);
  const std::wstring wide = WideFromAnsi(text);
  ::SetTextColor(FDC, ColorToRgb(textColor));
  ::SetBkColor(FDC, ColorToRgb(backColor));
  ::ExtTextOutW(FDC, x, y, ETO_CLIPPED | ETO_OPAQUE, &clip, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}
