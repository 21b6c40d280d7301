// Keeps the keyboard with the control that had it while a top-level window
// is inactive: a message box or dialog takes the focus away, and when the
// window is activated again the focus goes back to that control instead of
// to the window itself, where no key does anything.
#pragma once

#include <windows.h>

class TFocusMemory {
 public:
  // For WM_ACTIVATE of window. True when it placed the focus, so the message
  // must not reach DefWindowProc (which would put it on the window).
  bool OnActivate(HWND window, WPARAM wParam);

 private:
  HWND FFocused = nullptr;
};
