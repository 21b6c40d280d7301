/*
 * Wraps the common-controls status bar. The constructor registers the bar classes, then creates
 * the bar as a visible child with a size grip, and throws if creation fails. The other methods
 * send it messages, converting UTF-8 text to UTF-16 first.
 */
#include "platform/win32/status_bar.h"

#include <commctrl.h>

#include "platform/system/win32/unicode.h"
#include "platform/types.h"
#include "platform/win32/gdi_values.h"

namespace {

// Runs inside the constructor's initializer, so the class exists before CreateWindowExW needs it;
// the instance is the executable's module.
HINSTANCE WithBarClasses() {
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&classes);
  return ::GetModuleHandleW(nullptr);
}

}  // namespace

// Zero position and size: the bar places itself along its parent's bottom on WM_SIZE.
TStatusBar::TStatusBar(HWND parent, int id)
    : FHandle(::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), WithBarClasses(), nullptr)) {
  if (!FHandle) throw Exception("Cannot create the status bar");
}

// SB_SETPARTS takes the part count in wParam and the array of right edges in lParam.
void TStatusBar::SetPartRights(const std::vector<int>& rights) {
  ::SendMessageW(FHandle, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

void TStatusBar::SetText(int part, const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  ::SendMessageW(FHandle, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(wide.c_str()));
}

int TStatusBar::TextWidth(const std::string& text) const { return TextWidthInWindowFont(FHandle, WideFromUtf8(text)); }

int TStatusBar::Width() const {
  RECT client{};
  ::GetClientRect(FHandle, &client);
  // A client rectangle's left is 0, so its right edge is the width.
  return client.right;
}

// On WM_SIZE the bar refits itself to its parent. The window rectangle then gives its full height,
// which the parent can take off its own client area.
int TStatusBar::Resize() {
  ::SendMessageW(FHandle, WM_SIZE, 0, 0);
  RECT bar{};
  ::GetWindowRect(FHandle, &bar);
  return bar.bottom - bar.top;
}
