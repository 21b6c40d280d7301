// The narrow interface through which a control asks its window system for
// services. The control never talks to a window system in any other way, so
// a headless host (tests, command-line use) and a Win32 window are equivalent
// to it.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/messages.h"
#include "platform/types.h"

// Drawing surface with the text metrics of the font currently selected.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual void SetFont(const TFont& font) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;

  virtual void FillRect(const TRect& rect, TColor color) = 0;
  virtual void FrameRect(const TRect& rect, TColor color) = 0;
  // Single-byte ANSI text drawn at (x, y), clipped to and over the background of rect.
  virtual void TextRect(const TRect& rect, int x, int y, std::string_view text, TColor textColor,
                        TColor backColor) = 0;
};

class TWinControl;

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

  // Caret shaped from a monochrome bitmap of width x height; a caret belongs
  // to the focused window only.
  virtual void CreateCaret(int width, int height) = 0;
  virtual void SetCaretPos(TPoint position) = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual void DestroyCaret() = 0;

  virtual void SetScrollInfo(TScrollBarKind bar, const TScrollInfo& info) = 0;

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
