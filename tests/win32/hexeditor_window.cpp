// A window that shows one visible THexEditor on a file, for tests that use
// the control as a user does. Its caption reports the selection after each
// state change, and the layout metrics a test needs to find the cells:
//   "Hex editor <SelStart> <SelEnd> <CharWidth> <RowHeight> <OffsetChars>"
#include <windows.h>

#include <cstdio>
#include <string>

#include "hexeditor/hexeditor.h"
#include "platform/win32/application.h"
#include "platform/win32/control_host.h"
#include "platform/win32/unicode.h"

namespace {

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateFrame() {
  WNDCLASSEXW frameClass{};
  frameClass.cbSize = sizeof frameClass;
  frameClass.lpfnWndProc = FrameProc;
  frameClass.hInstance = ::GetModuleHandleW(nullptr);
  frameClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  frameClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  frameClass.lpszClassName = L"KorvaneHexEditorFrame";
  ::RegisterClassExW(&frameClass);
  return ::CreateWindowExW(0, frameClass.lpszClassName, L"Hex editor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                           760, 420, nullptr, nullptr, frameClass.hInstance, nullptr);
}

void ShowState(HWND frame, THexEditor& hex) {
  wchar_t caption[128];
  std::swprintf(caption, 128, L"Hex editor %d %d %d %d %d", hex.SelStart(), hex.SelEnd(), hex.CharWidth(),
                hex.RowHeight(), hex.OffsetChars());
  ::SetWindowTextW(frame, caption);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  const HWND frame = CreateFrame();
  TWin32ControlHost host(frame, 1);
  THexEditor hex(host);
  hex.Bounds = {8, 8, 728, 368};
  hex.Loaded();
  host.Attach(hex);
  hex.OnStateChanged = [&](TObject*) { ShowState(frame, hex); };
  // The one argument: the file to show, quoted or not.
  std::wstring fileName = commandLine ? commandLine : L"";
  std::erase(fileName, L'"');
  if (!fileName.empty() && !hex.LoadFromFile(Utf8FromWide(fileName))) return 2;
  ShowState(frame, hex);
  ::ShowWindow(frame, SW_SHOWNORMAL);
  ::SetFocus(host.Handle());

  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
