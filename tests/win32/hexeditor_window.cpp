// A window that shows one visible THexEditor on a file, for tests that use
// the control as a user does. It is a dialog-style form: an "OK" button
// beside the editor, and a message loop that lets the dialog manager have
// Tab, Shift+Tab and Enter unless the focused control wants them. Its
// caption reports, after each change a test waits for:
//   "Hex editor <SelStart> <SelEnd> <CharWidth> <RowHeight> <OffsetChars>
//    <Col> <Row> <OK presses> <double-clicks> <DataSize> <insert mode in effect>
//    <TopRow> <LeftCol>"
// Insert mode is allowed, so that the Insert key switches it.
// Arguments: the file to show, then optionally
//   /notabs     the editor without goTabs, as a control that leaves Tab to the dialog
//   /showcase   a selection, two markers and a steady caret, for a screenshot
//   /narrow     an editor too narrow for its columns, so that it scrolls sideways
//   /save       on closing, write the document back over the file (no backup),
//               so that a test can read what the editing made of it
#include <windows.h>

#include <cstdio>
#include <string>

#include "hexeditor/hexeditor.h"
#include "platform/win32/application.h"
#include "platform/win32/control_host.h"
#include "platform/system/win32/unicode.h"

namespace {

struct TFormState {
  HWND Frame = nullptr;
  THexEditor* Hex = nullptr;
  int OkPresses = 0;
  int DoubleClicks = 0;
  bool SaveOnClose = false;
  bool SaveFailed = false;
};
TFormState Form;

std::wstring WindowTextOf(HWND window) {
  wchar_t text[200]{};
  ::GetWindowTextW(window, text, 200);
  return text;
}

void ShowState() {
  THexEditor& hex = *Form.Hex;
  wchar_t caption[200];
  std::swprintf(caption, 200, L"Hex editor %d %d %d %d %d %d %d %d %d %d %d %d %d", hex.SelStart(), hex.SelEnd(),
                hex.CharWidth(), hex.RowHeight(), hex.OffsetChars(), hex.Col(), hex.Row(), Form.OkPresses,
                Form.DoubleClicks, hex.DataSize(), hex.InsertModeActive() ? 1 : 0, hex.TopRow(), hex.LeftCol());
  // Unchanged text would only repaint the caption again.
  if (WindowTextOf(Form.Frame) != caption) ::SetWindowTextW(Form.Frame, caption);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The button, or Enter given to the dialog manager.
      if (LOWORD(wParam) == IDOK && Form.Hex) {
        ++Form.OkPresses;
        ShowState();
      }
      return 0;
    case WM_CLOSE:
      if (Form.SaveOnClose && Form.Hex) {
        Form.Hex->CreateBackup = false;
        Form.SaveFailed = !Form.Hex->SaveToFile(Form.Hex->FileName());
      }
      return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_TIMER:
      // Scrolling raises no event: the caption follows the view this way.
      if (Form.Hex) ShowState();
      return 0;
    case WM_DESTROY:
      ::PostQuitMessage(0);
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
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
  return ::CreateWindowExW(WS_EX_CONTROLPARENT, frameClass.lpszClassName, L"Hex editor",
                           WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 760, 440, nullptr, nullptr,
                           frameClass.hInstance, nullptr);
}

// Takes a switch off the end of the command line; true when it was there.
bool TakeSwitch(std::wstring& commandLine, std::wstring_view name) {
  const std::wstring suffix = L" " + std::wstring(name);
  if (!commandLine.ends_with(suffix)) return false;
  commandLine.resize(commandLine.size() - suffix.size());
  return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  std::wstring arguments = commandLine ? commandLine : L"";
  Form.SaveOnClose = TakeSwitch(arguments, L"/save");
  const bool narrow = TakeSwitch(arguments, L"/narrow");
  const bool showcase = TakeSwitch(arguments, L"/showcase");
  const bool noTabs = TakeSwitch(arguments, L"/notabs");

  Form.Frame = CreateFrame();
  TWin32ControlHost host(Form.Frame, 1);
  THexEditor hex(host);
  Form.Hex = &hex;
  hex.Bounds = {8, 8, narrow ? 308 : 728, 368};
  if (noTabs) hex.SetOptions(hex.Options() & ~goTabs);
  hex.SetAllowInsertMode(true);
  hex.Loaded();
  host.Attach(hex);
  ::CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 8, 376, 80, 24,
                    Form.Frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), ::GetModuleHandleW(nullptr),
                    nullptr);
  hex.OnStateChanged = [](TObject*) { ShowState(); };
  hex.OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { ShowState(); };
  hex.OnDblClick = [](TObject*) {
    ++Form.DoubleClicks;
    ShowState();
  };
  // The file to show, quoted or not.
  std::erase(arguments, L'"');
  if (!arguments.empty() && !hex.LoadFromFile(Utf8FromWide(arguments))) return 2;
  if (showcase) {
    // A caret that does not blink, so that a screenshot finds it shown.
    ::SetCaretBlinkTime(INFINITE);
    hex.SetMarker(3, 2);
    hex.SetMarker(7, 5);
    // Bytes overwritten as typing does, so that the changed colours show,
    // one of them inside the selection.
    for (const int position : {0x2A, 0x44, 0x45, 0x46})
      hex.ChangeByte(hex.GetMemory(position), 0xEE, position, hex.LineOfPosition(position));
    hex.SetSelStart(0x3A);
    hex.SetSelEnd(0x24);
  }
  ShowState();
  ::SetTimer(Form.Frame, 1, 50, nullptr);
  ::ShowWindow(Form.Frame, SW_SHOWNORMAL);
  ::SetFocus(host.Handle());

  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (::IsDialogMessageW(Form.Frame, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return Form.SaveFailed ? 3 : 0;
}
