#include "platform/headless/headless_host.h"

void THeadlessHost::CreateHandle(TWinControl& control) {
  FControl = &control;
  control.CreateWnd();
}

void THeadlessHost::DestroyHandle() {
  FControl = nullptr;
  FQueue.clear();
}

int THeadlessHost::ProcessMessages() {
  int delivered = 0;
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

void THeadlessHost::CreateCaret(int width, int height) {
  CaretExists = true;
  CaretVisible = false;
  CaretSize = {width, height};
}

void THeadlessHost::ClearRecords() {
  WholeInvalidations = 0;
  InvalidatedRects.clear();
  Updates = 0;
  CursorChanges.clear();
  Canvas.Fills.clear();
  Canvas.Frames.clear();
  Canvas.Texts.clear();
}
