#include "platform/win32/focus_memory.h"

bool TFocusMemory::OnActivate(HWND window, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    // The focus has not moved yet: it leaves after this message.
    const HWND focused = ::GetFocus();
    if (focused && ::IsChild(window, focused)) FFocused = focused;
    return false;
  }
  // A minimized window takes no keys; it is activated again when restored.
  if (HIWORD(wParam) != 0) return false;
  if (!FFocused || !::IsWindow(FFocused) || !::IsChild(window, FFocused) || !::IsWindowVisible(FFocused) ||
      !::IsWindowEnabled(FFocused))
    return false;
  ::SetFocus(FFocused);
  return true;
}
