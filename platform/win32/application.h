// The application object: process set-up, the forms it owns, the message
// loop and the error box for exceptions that escape event handlers.
#pragma once

#include <windows.h>

#include <memory>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/form_window.h"

class TApplication {
 public:
  void Initialize();

  // The text of the application's own error boxes and of its taskbar button.
  std::string Title;

  // The hidden window that stands for the program on the taskbar, titled
  // Title, so that the main form's caption may say something else; it owns
  // every form. Made with the first form; nullptr before.
  HWND Handle() const { return FHandle; }

  // Creates a form, then raises its OnCreate. The first form created is the
  // main form: Run shows it, and closing it ends the program.
  template <typename TFormClass>
  TFormClass& CreateForm() {
    if (!FMainForm) CreateHandle();
    auto form = std::make_unique<TFormClass>();
    TFormClass& created = *form;
    if (!FMainForm) {
      FMainForm = form.get();
      FMainForm->OnDestroy = [this] { Terminate(); };
    }
    FForms.push_back(std::move(form));
    Guard([&] { created.DoCreate(); });
    return created;
  }

  // Shows the main form and processes messages until Terminate.
  void Run();
  // The message loop of Run, for a program whose main window is no form:
  // the keys of the accelerator table become commands of acceleratorWindow
  // before anything else sees them, and the rest go to the focused control
  // as they are (Tab included), not through dialog navigation.
  // userAction, when given, learns of each key (but a modifier alone) or
  // mouse button the user presses, before anything else sees it.
  void RunMessageLoop(HWND acceleratorWindow = nullptr, HACCEL accelerators = nullptr,
                      const std::function<void()>& userAction = {});
  // For long work that runs on this thread: delivers what waits in the
  // queue, so windows repaint, but drops the user's keys and clicks. True
  // when Esc was pressed meanwhile.
  bool ProcessMessagesWhileBusy();
  // Ends the message loop once the running handler has returned.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Runs an event handler. An exception that escapes it is shown in the error
  // box and goes no further: none may cross a window procedure.
  template <typename THandler>
  void Guard(THandler&& handler) noexcept {
    try {
      std::forward<THandler>(handler)();
    } catch (...) {
      HandleException();
    }
  }
  // Shows the exception being handled; call it from a catch block only.
  void HandleException() noexcept;
  // The error box: the message with a full stop at its end, titled with Title.
  void ShowException(const std::string& message) noexcept;

  // The application-wide cursor: anything but crDefault overrides every
  // window's own, as the hourglass must during long work.
  TCursor ScreenCursor() const { return FScreenCursor; }
  void SetScreenCursor(TCursor cursor);

  // The forms, and the window that owns them, go before the program's statics do.
  void DestroyForms();

 private:
  void CreateHandle();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Where the keyboard goes when the taskbar button activates the program:
  // the main form, or the dialog it shows.
  void ActivateMainForm() const;

  HWND FHandle = nullptr;
  std::vector<std::unique_ptr<TFormWindow>> FForms;
  TFormWindow* FMainForm = nullptr;
  bool FTerminated = false;
  TCursor FScreenCursor = crDefault;
};

extern TApplication Application;

// The window procedure of a window that belongs to one object: the object
// arrives with WM_NCCREATE (as the creation parameter), learns its handle,
// and gets every message through its handler, guarded so that no exception
// crosses the window procedure.
template <typename TOwner>
LRESULT DispatchToOwner(HWND window, UINT message, WPARAM wParam, LPARAM lParam, HWND TOwner::*handle,
                        LRESULT (TOwner::*handler)(UINT, WPARAM, LPARAM)) {
  if (message == WM_NCCREATE) {
    auto* creating = static_cast<TOwner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    creating->*handle = window;
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creating));
  }
  auto* owner = reinterpret_cast<TOwner*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!owner) return ::DefWindowProcW(window, message, wParam, lParam);
  LRESULT result = 0;
  bool handled = false;
  Application.Guard([&] {
    result = (owner->*handler)(message, wParam, lParam);
    handled = true;
  });
  // A handler that failed has been reported; the message still gets its default answer.
  return handled ? result : ::DefWindowProcW(window, message, wParam, lParam);
}

// For WM_NCDESTROY of such a window: it reaches its owner no more, and the
// owner forgets its handle.
inline void DetachFromOwner(HWND& handle) {
  ::SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
  handle = nullptr;
}

// Registers the class of a program's top-level window: the arrow, the
// application icon, the dialog face colour behind its controls. False when
// the system refused it.
bool RegisterTopLevelWindowClass(const wchar_t* className, WNDPROC windowProc);

// Shows one of the system's cursor shapes now.
void ShowCursorShape(TCursor cursor);
