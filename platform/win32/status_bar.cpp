#include "platform/win32/status_bar.h"

#include <commctrl.h>

#include "platform/types.h"
#include "platform/system/win32/unicode.h"

namespace {

HINSTANCE WithBarClasses() {
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  ::InitCommonControlsEx(&classes);
  return ::GetModuleHandleW(nullptr);
}

}  // namespace

TStatusBar::TStatusBar(HWND parent, int id)
    : FHandle(::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), WithBarClasses(), nullptr)) {
  if (!FHandle) throw Exception("Cannot create the status bar");
}

void TStatusBar::SetPartWidths(std::vector<int> widths) {
  FWidths = std::move(widths);
  ApplyParts();
}

void TStatusBar::ApplyParts() {
  RECT client{};
  ::GetClientRect(FHandle, &client);
  // The bar takes the right edges of its parts; the first part is what the others leave.
  std::vector<int> rights(FWidths.size() + 1);
  int right = client.right;
  rights.back() = -1;
  for (std::size_t i = FWidths.size(); i > 0; --i) {
    right -= FWidths[i - 1];
    rights[i - 1] = right;
  }
  ::SendMessageW(FHandle, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
}

void TStatusBar::SetText(int part, const std::string& text) {
  const std::wstring wide = WideFromUtf8(text);
  ::SendMessageW(FHandle, SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(wide.c_str()));
}

int TStatusBar::Resize() {
  ::SendMessageW(FHandle, WM_SIZE, 0, 0);
  ApplyParts();
  RECT bar{};
  ::GetWindowRect(FHandle, &bar);
  return bar.bottom - bar.top;
}
