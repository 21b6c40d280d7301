// TCanvas over a GDI device context: a window's while it paints, or a memory
// context for measuring text when the control has no window.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/ui/host.h"
#include "platform/win32/handles.h"

class TGdiCanvas final : public TCanvas {
 public:
  // Draws on dc, which the caller owns and keeps alive longer than the canvas.
  explicit TGdiCanvas(HDC dc);
  ~TGdiCanvas() override;
  TGdiCanvas(const TGdiCanvas&) = delete;
  TGdiCanvas& operator=(const TGdiCanvas&) = delete;

  void SetFont(const TFont& font) override;
  // Until SetFont, the font the device context came with, described as the default TFont.
  const TFont& Font() const override { return FFont ? *FFont : FDefaultFont; }
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  TColor ColorToRGB(TColor color) const override;

  void FillRect(const TRect& rect, TColor color) override;
  void FrameRect(const TRect& rect, TColor color) override;
  void DrawFocusRect(const TRect& rect) override;
  void TextRect(const TRect& rect, int x, int y, std::string_view text, TColor textColor,
                TColor backColor) override;

 private:
  SIZE TextExtent(std::string_view text);

  HDC FDC;
  HGDIOBJ FOriginalFont;
  std::optional<TFont> FFont;
  TFont FDefaultFont;
  TFontHandle FFontHandle;
};
