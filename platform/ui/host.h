// The narrow interface through which a control asks its window system for
// services. The control never talks to a window system in any other way, so
// a headless host (tests, command-line use) and a Win32 window are equivalent
// to it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/menus.h"
#include "platform/ui/messages.h"
#include "platform/types.h"

// Drawing surface with the text metrics of the font currently selected.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual void SetFont(const TFont& font) = 0;
  virtual const TFont& Font() const = 0;
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
  // The plain 0x00BBGGRR value that a colour shows as now; a system colour
  // (top byte 0x80) is looked up, a plain one returned as it is.
  virtual TColor ColorToRGB(TColor color) const = 0;

  virtual void FillRect(const TRect& rect, TColor color) = 0;
  // A one-pixel outline just inside rect; the inside is left as it is.
  virtual void FrameRect(const TRect& rect, TColor color) = 0;
  // The dotted outline that marks a focused item, drawn by exclusive-or, so
  // drawing it twice takes it away again.
  virtual void DrawFocusRect(const TRect& rect) = 0;
  // Single-byte ANSI text drawn at (x, y), clipped to and over the background of rect.
  virtual void TextRect(const TRect& rect, int x, int y, std::string_view text, TColor textColor,
                        TColor backColor) = 0;
};

class TWinControl;

// The shape of a caret: Width x Height pixels of 0x00BBGGRR, row by row. The
// window system combines it with the screen by exclusive-or: black leaves
// the screen as it is, any other pixel inverts it by its value.
struct TCaretBitmap {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;

  TCaretBitmap() = default;
  // A size below 1 either way gives the empty bitmap.
  TCaretBitmap(int width, int height, TColor color) {
    if (width < 1 || height < 1) return;
    Width = width;
    Height = height;
    Pixels.assign(static_cast<std::size_t>(width * height), color);
  }
  TColor Pixel(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
  // Paints the part of rect (right and bottom exclusive) that lies on the bitmap.
  void Fill(const TRect& rect, TColor color);
  bool operator==(const TCaretBitmap&) const = default;
};

inline void TCaretBitmap::Fill(const TRect& rect, TColor color) {
  for (int y = rect.Top < 0 ? 0 : rect.Top; y < rect.Bottom && y < Height; ++y)
    for (int x = rect.Left < 0 ? 0 : rect.Left; x < rect.Right && x < Width; ++x)
      Pixels[static_cast<std::size_t>(y * Width + x)] = color;
}

enum class TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };

struct TScrollInfo {
  int Min = 0;
  int Max = 0;
  int Page = 0;
  int Pos = 0;
  bool operator==(const TScrollInfo&) const = default;
};

class TControlHost {
 public:
  virtual ~TControlHost() = default;

  // Whether the control has a window; posted messages need one.
  virtual bool HandleAllocated() const = 0;
  virtual TRect ClientRect() const = 0;

  virtual void Invalidate() = 0;
  virtual void InvalidateRect(const TRect& rect) = 0;
  // Paints whatever is invalid now instead of at the next idle moment.
  virtual void Update() = 0;

  // Queues a message for the control's own window; it arrives through
  // TWinControl::WndProc after the current operation has returned.
  virtual void PostToSelf(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

  virtual bool KeyIsDown(int virtualKey) const = 0;

  virtual bool Focused() const = 0;
  virtual void SetFocus() = 0;
  virtual void SetMouseCapture(bool capture) = 0;

  // Caret of the bitmap's shape, hidden until ShowCaret; a caret belongs to
  // the focused window only, and a new one replaces the old.
  virtual void CreateCaret(const TCaretBitmap& shape) = 0;
  virtual void SetCaretPos(TPoint position) = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void DestroyCaret() = 0;

  virtual void SetScrollInfo(TScrollBarKind bar, const TScrollInfo& info) = 0;
  // Rows to scroll for one notch of the mouse wheel; 0 means a page.
  virtual int WheelScrollLines() const { return 3; }

  // Shows the menu at a client point and waits for the user: the index of
  // the item chosen, or -1 when the menu was dismissed.
  virtual int TrackPopupMenu(const TPopupMenu& menu, TPoint at) = 0;

  // The control's Enabled, TabStop or BorderStyle changed: the window follows.
  virtual void WindowStyleChanged() {}

  // Freezes (true) or releases (false) the painting of the control's window
  // while it is rebuilt. A host that cannot freeze painting may ignore it.
  virtual void LockWindowUpdate(bool /*lock*/) {}

  // The mouse cursor shown over the control (the hourglass during long work).
  virtual void SetCursor(TCursor cursor) = 0;

  // A canvas for measuring text, usable with or without a window.
  virtual TCanvas& MeasuringCanvas() = 0;

  // The control is being destroyed. Its window may outlive it (a window
  // destroyed later still gets messages such as the loss of the focus), but
  // nothing may reach the control any more.
  virtual void ControlDestroyed(const TWinControl& control) = 0;
};
