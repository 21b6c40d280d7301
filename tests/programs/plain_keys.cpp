// The plain window the hex editor's key handling is measured against: Down
// and PgDn move a current row, the window repaints the rows that changed
// with one line of text each and shows the current offset (16 bytes a row)
// in its caption, as "Offset: 0x... (N)".
#include <windows.h>

#include <cwchar>

namespace {

// Pixels per row, used both to map rows to the client area and to size a page.
constexpr int RowHeight = 16;
// CurrentRow and TopRow are shared by MoveTo, Paint and PageRows. They only ever grow, since no
// key here moves up or scrolls back.
int CurrentRow = 0;
int TopRow = 0;

// Whole rows that fit in the client area, at least one. A 100-pixel client gives 6; a 10-pixel one
// gives 1.
int PageRows(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return client.bottom / RowHeight > 1 ? client.bottom / RowHeight : 1;
}

void InvalidateRow(HWND window, int row) {
  // The row's band relative to the top visible row, 2000 pixels wide so any line is covered.
  const RECT line{0, (row - TopRow) * RowHeight, 2000, (row - TopRow + 1) * RowHeight};
  ::InvalidateRect(window, &line, FALSE);
}

void MoveTo(HWND window, int row) {
  const int page = PageRows(window);
  // The old row is invalidated before CurrentRow changes so its marker gets erased.
  InvalidateRow(window, CurrentRow);
  CurrentRow = row;
  // When the row falls below the page, it scrolls so the row becomes the last visible one. With a
  // 6-row page and TopRow 0, row 6 gives TopRow 1, and everything is repainted.
  if (row >= TopRow + page) {
    TopRow = row - page + 1;
    ::InvalidateRect(window, nullptr, FALSE);
  }
  InvalidateRow(window, CurrentRow);
  wchar_t caption[64];
  // Offset of the row's first byte, in hex and decimal: row 3 gives "Offset: 0x30 (48)".
  std::swprintf(caption, 64, L"Offset: 0x%X (%d)", row * 16, row * 16);
  ::SetWindowTextW(window, caption);
}

void Paint(HWND window) {
  PAINTSTRUCT paint{};
  const HDC dc = ::BeginPaint(window, &paint);
  ::SelectObject(dc, ::GetStockObject(ANSI_FIXED_FONT));
  // Only rows touching the update rectangle are drawn, starting at the one holding its top edge.
  for (int y = paint.rcPaint.top / RowHeight; y * RowHeight < paint.rcPaint.bottom; ++y) {
    const int row = TopRow + y;
    wchar_t line[96];
    const int length = std::swprintf(line, 96, L"%08X  %c 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F", row * 16,
                                     row == CurrentRow ? L'>' : L' ');
    const RECT rect{0, y * RowHeight, 2000, (y + 1) * RowHeight};
    ::ExtTextOutW(dc, 2, y * RowHeight, ETO_OPAQUE, &rect, line, static_cast<UINT>(length), nullptr);
  }
  ::EndPaint(window, &paint);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_DOWN) MoveTo(window, CurrentRow + 1);
      // A page move keeps one row of overlap: a 6-row page moves 5 rows down.
      if (wParam == VK_NEXT) MoveTo(window, CurrentRow + PageRows(window) - 1);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"PlainKeysWindow";
  ::RegisterClassW(&windowClass);
  const HWND window = ::CreateWindowExW(0, L"PlainKeysWindow", L"Offset: 0x0 (0)", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                        CW_USEDEFAULT, 980, 620, nullptr, nullptr, instance, nullptr);
  ::ShowWindow(window, showCommand);
  ::UpdateWindow(window);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
