/*
 * Makes the data inspector from two child windows, a static title and a read-only multiline edit.
 * The owner calls PlaceAtRight on each resize to lay both out and learn where its own area ends;
 * Show hides or shows both and sets whether the pane takes width; SetText turns UTF-8 into the
 * edit's wide text.
 */
#include "hexedit/win32/data_sidebar.h"

#include <algorithm>

#include "platform/system/win32/unicode.h"
#include "platform/win32/gdi_values.h"

namespace {

// At 96 pixels per inch, scaled to the screen where used.
constexpr int PaneWidth = 240;

}  // namespace

// textId becomes the edit's control id, so the parent can tell its notifications apart.
TDataSidebar::TDataSidebar(HWND parent, int textId) {
  const auto font = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
  FTitle = ::CreateWindowExW(0, L"STATIC", L"Data inspector", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0, parent,
                             nullptr, ::GetModuleHandleW(nullptr), nullptr);
  FText = ::CreateWindowExW(
      WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0,
      0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(textId)), ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(FTitle, WM_SETFONT, font, FALSE);
  ::SendMessageW(FText, WM_SETFONT, font, FALSE);
  // Values line up after the longest name.
  const int valueColumn = 40;  // dialog units
  ::SendMessageW(FText, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&valueColumn));
}

void TDataSidebar::Show(bool visible) {
  FVisible = visible;
  const int show = visible ? SW_SHOW : SW_HIDE;
  ::ShowWindow(FTitle, show);
  ::ShowWindow(FText, show);
}

int TDataSidebar::PlaceAtRight(int clientWidth, int height) {
  // When hidden the pane takes no width, so left equals clientWidth and the control keeps the
  // whole area.
  const int width = FVisible ? ScaleToScreen(PaneWidth) : 0;
  // For a client 1000 wide at 96 pixels per inch, left is 760; when the client is narrower than
  // the pane, left stays 0.
  const int left = std::max<int>(0, clientWidth - width);
  const int textTop = ScaleToScreen(22);
  ::MoveWindow(FTitle, left + ScaleToScreen(6), ScaleToScreen(4), width - ScaleToScreen(12), ScaleToScreen(16), TRUE);
  ::MoveWindow(FText, left + ScaleToScreen(4), textTop, width - ScaleToScreen(8),
               std::max(0, height - textTop - ScaleToScreen(4)), TRUE);
  return left;
}

void TDataSidebar::SetText(const std::string& text) { ::SetWindowTextW(FText, WideFromUtf8(text).c_str()); }
