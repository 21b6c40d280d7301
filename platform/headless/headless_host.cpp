/*
 * Stands in for a window system: the control pointer is the pretend window, posted messages wait
 * in a queue until ProcessMessages runs, and simulated input first updates the set of held keys
 * and then calls the control's handlers. Every service the control requests is recorded in public
 * fields for tests to inspect, and ClearRecords resets most of them between steps.
 */
#include "platform/headless/headless_host.h"

#include <stdexcept>

void THeadlessHost::CreateHandle(TWinControl& control) {
  // The pointer is set before CreateWnd, so that CreateWnd already sees HandleAllocated as true
  // and can post messages to itself.
  FControl = &control;
  control.CreateWnd();
}

void THeadlessHost::DestroyHandle() {
  FControl = nullptr;
  // Messages still queued are dropped, not delivered later.
  FQueue.clear();
}

void THeadlessHost::ControlDestroyed(const TWinControl& control) {
  // The pretend window is the control itself: it goes, and what was posted to it.
  if (FControl == &control) DestroyHandle();
}

int THeadlessHost::ProcessMessages() {
  int delivered = 0;
  // FControl is checked again on each pass because a delivered message may destroy the handle.
  // Messages posted during delivery are delivered in the same call.
  while (FControl && !FQueue.empty()) {
    TMessage message = FQueue.front();
    FQueue.pop_front();
    FControl->WndProc(message);
    ++delivered;
  }
  return delivered;
}

void THeadlessHost::PostToSelf(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // A window that does not exist cannot receive messages.
  if (!FControl) return;
  FQueue.push_back(TMessage{message, wParam, lParam, 0});
}

void THeadlessHost::SetKeyDown(int virtualKey, bool down) {
  if (down)
    FKeysDown.insert(virtualKey);
  else
    FKeysDown.erase(virtualKey);
}

namespace {
int ButtonKey(TMouseButton button) {
  switch (button) {
    case TMouseButton::mbLeft: return vk::LButton;
    case TMouseButton::mbRight: return vk::RButton;
    case TMouseButton::mbMiddle: return vk::MButton;
  }
  // Reached only for a value outside the enumeration.
  return vk::LButton;
}
}  // namespace

TShiftState THeadlessHost::ShiftState() const {
  // Built from the key set on each call, so it reflects a key change made just before.
  TShiftState shift = TShiftState::None;
  if (KeyIsDown(vk::Shift)) shift = shift | TShiftState::Shift;
  if (KeyIsDown(vk::Control)) shift = shift | TShiftState::Ctrl;
  if (KeyIsDown(vk::Menu)) shift = shift | TShiftState::Alt;
  if (KeyIsDown(vk::LButton)) shift = shift | TShiftState::Left;
  return shift;
}

TWinControl& THeadlessHost::Window() const {
  // Input reaches only a window that exists; a test that forgot CreateHandle
  // must not pass silently.
  if (!FControl) throw std::logic_error("input without a window: call CreateHandle first");
  return *FControl;
}

TWinControl* THeadlessHost::InputWindow() const {
  TWinControl& window = Window();
  return window.Enabled() ? &window : nullptr;
}

void THeadlessHost::PressMouse(TMouseButton button, TPoint at, bool doubleClick) {
  TWinControl* window = InputWindow();
  if (!window) return;
  // The button counts as down before MouseDown runs, so pressing the left button while Shift is
  // held reports Shift and Left.
  SetKeyDown(ButtonKey(button), true);
  TShiftState shift = ShiftState();
  if (doubleClick) shift = shift | TShiftState::Double;
  window->MouseDown(button, shift, at.X, at.Y);
}

void THeadlessHost::MoveMouse(TPoint at) {
  if (TWinControl* window = InputWindow()) window->MouseMove(ShiftState(), at.X, at.Y);
}

void THeadlessHost::ReleaseMouse(TMouseButton button, TPoint at) {
  TWinControl* window = InputWindow();
  if (!window) return;
  // The button is released before MouseUp runs, so releasing the left button no longer reports
  // Left.
  SetKeyDown(ButtonKey(button), false);
  window->MouseUp(button, ShiftState(), at.X, at.Y);
  // A right button released over a window asks it for its context menu.
  if (button == TMouseButton::mbRight) window->ContextPopup(at);
}

void THeadlessHost::TurnWheel(int delta, TPoint at) {
  if (TWinControl* window = InputWindow()) window->MouseWheel(ShiftState(), delta, at.X, at.Y);
}

std::uint16_t THeadlessHost::PressKey(int virtualKey) {
  TWinControl* window = InputWindow();
  if (!window) return 0;
  SetKeyDown(virtualKey, true);
  auto key = static_cast<std::uint16_t>(virtualKey);
  window->KeyDown(key, ShiftState());
  return key;
}

void THeadlessHost::ReleaseKey(int virtualKey) {
  TWinControl* window = InputWindow();
  if (!window) return;
  SetKeyDown(virtualKey, false);
  auto key = static_cast<std::uint16_t>(virtualKey);
  window->KeyUp(key, ShiftState());
}

void THeadlessHost::TypeChar(char character) {
  TWinControl* window = InputWindow();
  if (!window) return;
  // Going through unsigned char keeps bytes above 0x7F as 128 to 255 in wParam instead of
  // sign-extending them.
  TMessage message{msg::Char, static_cast<unsigned char>(character), 0, 0};
  window->WndProc(message);
}

void THeadlessHost::Deliver(std::uint32_t message) {
  TMessage delivered{message, 0, 0, 0};
  // Callers check FControl first; Deliver itself does not.
  FControl->WndProc(delivered);
}

void THeadlessHost::SetFocus() {
  // A control that already has the focus gets no second msg::SetFocus.
  if (FFocused || !FControl || !FControl->Enabled()) return;
  FFocused = true;
  Deliver(msg::SetFocus);
}

void THeadlessHost::RemoveFocus() {
  if (!FFocused) return;
  // The flag is cleared even without a window, so Focused reports false afterwards.
  FFocused = false;
  if (FControl) Deliver(msg::KillFocus);
}

int THeadlessHost::TrackPopupMenu(const TPopupMenu& menu, TPoint at) {
  // Nothing is shown: the menu and point are recorded and the preset PopupChoice is returned, -1
  // unless a test sets it.
  PopupShown = &menu;
  PopupShownAt = at;
  return PopupChoice;
}

TColor THeadlessCanvas::ColorToRGB(TColor color) const {
  // A colour that is not a system colour keeps only its low 24 bits.
  if (!IsSystemColor(color)) return color & 0xFFFFFF;
  if (color == clWindow) return WindowColor;
  if (color == clWindowText) return WindowTextColor;
  return OtherSystemColor;
}

// Throws through Window() when CreateHandle has not run.
void THeadlessHost::Paint() { Window().Paint(Canvas, FClientRect); }

void THeadlessHost::LockWindowUpdate(bool lock) {
  // Only locking calls are counted; WindowUpdateLocked reflects the latest call alone, so nested
  // locks are not tracked.
  if (lock) ++WindowUpdateLocks;
  WindowUpdateLocked = lock;
}

void THeadlessHost::CreateCaret(const TCaretBitmap& shape) {
  // A new caret stays hidden until ShowCaret.
  CaretExists = true;
  CaretVisible = false;
  CaretShape = shape;
  ++CaretsCreated;
}

void THeadlessHost::ClearRecords() {
  // Caret, popup, scroll, capture, key and focus state are left as they are.
  WholeInvalidations = 0;
  InvalidatedRects.clear();
  Updates = 0;
  WindowUpdateLocks = 0;
  CursorChanges.clear();
  Canvas.Fills.clear();
  Canvas.Frames.clear();
  Canvas.FocusRects.clear();
  Canvas.Texts.clear();
}
