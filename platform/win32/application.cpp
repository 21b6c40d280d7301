#include "platform/win32/application.h"

#include <commctrl.h>

#include <exception>

#include "platform/types.h"
#include "platform/win32/message_dialog.h"

TApplication Application;

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
}

void TApplication::Run() {
  if (!FMainForm || FTerminated) return;
  FMainForm->Show();
  RunMessageLoop();
}

void TApplication::RunMessageLoop(HWND acceleratorWindow, HACCEL accelerators) {
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (accelerators && ::TranslateAcceleratorW(acceleratorWindow, accelerators, &message)) continue;
    // Tab and arrow keys move between the controls of a form in front.
    const HWND topLevel = ::GetAncestor(message.hwnd, GA_ROOT);
    if (topLevel && topLevel != acceleratorWindow && ::IsDialogMessageW(topLevel, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

namespace {

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

}  // namespace

bool TApplication::ProcessMessagesWhileBusy() {
  bool escape = false;
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The loop that waits for it is the outer one.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) escape = true;
    if (IsUserInput(message.message)) continue;
    ::DispatchMessageW(&message);
  }
  return escape;
}

void ShowCursorShape(TCursor cursor) {
  const wchar_t* shape = IDC_ARROW;
  if (cursor == crIBeam) shape = IDC_IBEAM;
  if (cursor == crHourGlass) shape = IDC_WAIT;
  ::SetCursor(::LoadCursorW(nullptr, shape));
}

void TApplication::SetScreenCursor(TCursor cursor) {
  FScreenCursor = cursor;
  // Waiting sends no WM_SETCURSOR: change the shape at once.
  ShowCursorShape(cursor == crDefault ? crArrow : cursor);
}

void TApplication::Terminate() {
  if (FTerminated) return;
  FTerminated = true;
  ::PostQuitMessage(0);
}

void TApplication::HandleException() noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    ShowException(error.what());
  } catch (...) {
    ShowException("Unknown error");
  }
}

void TApplication::ShowException(const std::string& message) noexcept {
  try {
    std::string text = message;
    if (!text.empty() && text.back() != '.') text += '.';
    ShowMessageDialog(Title, text, IDI_HAND);
  } catch (...) {
    // Out of memory while reporting: nothing left to show it with.
  }
}

bool RegisterTopLevelWindowClass(const wchar_t* className, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  return ::RegisterClassExW(&windowClass) != 0;
}
