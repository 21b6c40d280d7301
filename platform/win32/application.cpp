#include "platform/win32/application.h"

#include <commctrl.h>

#include <exception>

#include "platform/types.h"
#include "platform/win32/message_dialog.h"
#include "platform/system/win32/unicode.h"

TApplication Application;

void TApplication::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&controls);
}

namespace {

constexpr wchar_t ApplicationClassName[] = L"KorvaneApplication";

}  // namespace

void TApplication::CreateHandle() {
  if (FHandle) return;
  static const bool registered = RegisterTopLevelWindowClass(ApplicationClassName, &WindowProc);
  (void)registered;
  // No caption and no size: only its taskbar button is ever seen. The system
  // menu gives that button its Restore, Minimize and Close.
  if (!::CreateWindowExW(0, ApplicationClassName, WideFromUtf8(Title).c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                         0, 0, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), this))
    throw Exception("Cannot create the application window");
}

void TApplication::DestroyForms() {
  FForms.clear();
  if (FHandle) ::DestroyWindow(FHandle);
}

LRESULT CALLBACK TApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DispatchToOwner(window, message, wParam, lParam, &TApplication::FHandle, &TApplication::HandleMessage);
}

LRESULT TApplication::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) ActivateMainForm();
      return 0;
    case WM_SETFOCUS:
      ActivateMainForm();
      return 0;
    case WM_SIZE:
      // The forms go down with the button and come back with it.
      if (wParam == SIZE_MINIMIZED) ::ShowOwnedPopups(FHandle, FALSE);
      if (wParam == SIZE_RESTORED) ::ShowOwnedPopups(FHandle, TRUE);
      return 0;
    case WM_CLOSE:
      // Close on the taskbar button closes the program as the main form's close box does.
      if (FMainForm && FMainForm->Handle()) ::PostMessageW(FMainForm->Handle(), WM_CLOSE, 0, 0);
      return 0;
    case WM_NCDESTROY:
      DetachFromOwner(FHandle);
      return 0;
    default:
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
  }
}

void TApplication::ActivateMainForm() const {
  if (!FMainForm || !FMainForm->Handle() || ::IsIconic(FHandle)) return;
  ::SetActiveWindow(::GetLastActivePopup(FMainForm->Handle()));
}

void TApplication::Run() {
  if (!FMainForm || FTerminated) return;
  // The taskbar button appears with the main form, not while it is being made.
  if (FHandle) ::ShowWindow(FHandle, SW_SHOWNA);
  FMainForm->Show();
  RunMessageLoop();
}

namespace {

bool IsKeyOrButtonPress(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return message.wParam != VK_SHIFT && message.wParam != VK_CONTROL && message.wParam != VK_MENU;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

void TApplication::RunMessageLoop(HWND acceleratorWindow, HACCEL accelerators,
                                  const std::function<void()>& userAction) {
  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (userAction && IsKeyOrButtonPress(message)) userAction();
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

namespace {

// The program's own icon (resource 1) in the size the system shows it, or
// the system's application icon when the program carries none.
HICON ProgramIcon(int size) {
  if (auto* icon = static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size,
                                                   size, LR_DEFAULTCOLOR | LR_SHARED)))
    return icon;
  return ::LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

bool RegisterTopLevelWindowClass(const wchar_t* className, WNDPROC windowProc) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hIcon = ProgramIcon(::GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm = ProgramIcon(::GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  return ::RegisterClassExW(&windowClass) != 0;
}
