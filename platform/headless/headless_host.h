// A host without a display, for tests and command-line use. It records what
// the control asks of it, keeps posted messages in a queue that the test
// pumps, and measures text with fixed metrics: "w" is 9 pixels wide and a
// line is 16 pixels high.
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/host.h"

class THeadlessCanvas final : public TCanvas {
 public:
  static constexpr int CharWidth = 9;
  static constexpr int LineHeight = 16;
  // What the system colours show as here.
  static constexpr TColor WindowColor = 0xFFFFFF;
  static constexpr TColor WindowTextColor = 0x000000;
  static constexpr TColor OtherSystemColor = 0x808080;

  struct TTextCall {
    TRect Rect;
    int X = 0;
    int Y = 0;
    std::string Text;
    TColor TextColor = 0;
    TColor BackColor = 0;
    TFont Font;  // the canvas font it was drawn in
  };

  void SetFont(const TFont& font) override { FFont = font; }
  const TFont& Font() const override { return FFont; }
  int TextWidth(std::string_view text) override { return CharWidth * static_cast<int>(text.size()); }
  int TextHeight(std::string_view) override { return LineHeight; }
  TColor ColorToRGB(TColor color) const override;
  void FillRect(const TRect& rect, TColor color) override { Fills.push_back({rect, color}); }
  void FrameRect(const TRect& rect, TColor color) override { Frames.push_back({rect, color}); }
  void DrawFocusRect(const TRect& rect) override { FocusRects.push_back(rect); }
  void TextRect(const TRect& rect, int x, int y, std::string_view text, TColor textColor,
                TColor backColor) override {
    Texts.push_back({rect, x, y, std::string(text), textColor, backColor, FFont});
  }

  std::vector<std::pair<TRect, TColor>> Fills;
  std::vector<std::pair<TRect, TColor>> Frames;
  std::vector<TRect> FocusRects;
  std::vector<TTextCall> Texts;

 private:
  TFont FFont;
};

// Not final: a test may derive to make one of the host's answers fail.
class THeadlessHost : public TControlHost {
 public:
  explicit THeadlessHost(TRect clientRect = {0, 0, 320, 120}) : FClientRect(clientRect) {}

  // Gives the control a (pretend) window, as a real host does when the
  // control is shown, and runs its CreateWnd step.
  void CreateHandle(TWinControl& control);
  void DestroyHandle();
  // Delivers queued messages to the control; returns how many were delivered.
  int ProcessMessages();
  std::size_t PendingMessages() const { return FQueue.size(); }

  void SetKeyDown(int virtualKey, bool down);

  // ---- Input as a window system delivers it to the control's window: the
  // key state changes first (so the control's own key queries agree), then
  // the control's entry point runs with the modifiers and buttons held.
  void PressMouse(TMouseButton button, TPoint at, bool doubleClick = false);
  void MoveMouse(TPoint at);
  void ReleaseMouse(TMouseButton button, TPoint at);
  // Returns the key as the control left it (0: consumed).
  std::uint16_t PressKey(int virtualKey);
  void ReleaseKey(int virtualKey);
  // A character as the window system delivers it after its key went down
  // (msg::Char), one byte of the ANSI code page.
  void TypeChar(char character);
  // Turns the mouse wheel by delta (WheelDelta per notch, positive away
  // from the user) over a point.
  void TurnWheel(int delta, TPoint at = {});
  // The keyboard focus goes to another window.
  void RemoveFocus();
  // Paints the whole client area onto Canvas.
  void Paint();
  TShiftState ShiftState() const;

  // ---- What the control asked for, for tests to inspect.
  int WholeInvalidations = 0;
  std::vector<TRect> InvalidatedRects;
  int Updates = 0;
  std::vector<TCursor> CursorChanges;
  bool CaretVisible = false;
  bool CaretExists = false;
  TPoint CaretPos;
  TCaretBitmap CaretShape;
  int CaretsCreated = 0;
  // The menu shown last and where; the answer the user gives to menus.
  const TPopupMenu* PopupShown = nullptr;
  TPoint PopupShownAt;
  int PopupChoice = -1;
  int WindowStyleChanges = 0;
  TScrollInfo ScrollInfo[2];
  bool MouseCaptured = false;
  int WindowUpdateLocks = 0;    // LockWindowUpdate(true) calls
  bool WindowUpdateLocked = false;
  THeadlessCanvas Canvas;
  void ClearRecords();

  // ---- TControlHost
  bool HandleAllocated() const override { return FControl != nullptr; }
  TRect ClientRect() const override { return FClientRect; }
  void Invalidate() override { ++WholeInvalidations; }
  void InvalidateRect(const TRect& rect) override { InvalidatedRects.push_back(rect); }
  void Update() override { ++Updates; }
  void PostToSelf(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool KeyIsDown(int virtualKey) const override { return FKeysDown.count(virtualKey) != 0; }
  bool Focused() const override { return FFocused; }
  // As a window system does: the control hears of it (msg::SetFocus) unless
  // it had the focus already; a disabled or windowless control gets none.
  void SetFocus() override;
  void SetMouseCapture(bool capture) override { MouseCaptured = capture; }
  void CreateCaret(const TCaretBitmap& shape) override;
  void SetCaretPos(TPoint position) override { CaretPos = position; }
  void ShowCaret() override { CaretVisible = CaretExists; }
  void HideCaret() override { CaretVisible = false; }
  void DestroyCaret() override { CaretExists = CaretVisible = false; }
  void SetScrollInfo(TScrollBarKind bar, const TScrollInfo& info) override {
    ScrollInfo[static_cast<int>(bar)] = info;
  }
  int TrackPopupMenu(const TPopupMenu& menu, TPoint at) override;
  void WindowStyleChanged() override { ++WindowStyleChanges; }
  void LockWindowUpdate(bool lock) override;
  void SetCursor(TCursor cursor) override { CursorChanges.push_back(cursor); }
  TCanvas& MeasuringCanvas() override { return Canvas; }
  void ControlDestroyed(const TWinControl& control) override;

  // Sets the focus state alone, without telling the control.
  void SetFocused(bool focused) { FFocused = focused; }
  void SetClientRect(const TRect& rect) { FClientRect = rect; }

 private:
  TWinControl& Window() const;
  // The window when it takes input now: it exists and is enabled.
  TWinControl* InputWindow() const;
  void Deliver(std::uint32_t message);

  TWinControl* FControl = nullptr;
  std::deque<TMessage> FQueue;
  std::set<int> FKeysDown;
  TRect FClientRect;
  bool FFocused = false;
};
