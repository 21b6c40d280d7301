// The Win32 window of a control, in this process: a control destroyed before
// its window is never reached again, though the window still gets messages
// (the loss of the focus while it is destroyed).
#include "platform/win32/control_host.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/control.h"

namespace {

// Counts the focus messages that reach it, in a tally that outlives it. Its
// memory is poisoned, not returned, when it is deleted: a call through a
// stale pointer then faults instead of finding an intact object.
class TFocusCountingControl final : public TWinControl {
 public:
  TFocusCountingControl(TControlHost& host, int& focusLosses) : TWinControl(host), FFocusLosses(focusLosses) {}

  void WndProc(TMessage& message) override {
    if (message.Msg == WM_KILLFOCUS) ++FFocusLosses;
    TWinControl::WndProc(message);
  }

  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* memory, std::size_t size) {
    std::memset(memory, 0xA5, size);
    Poisoned().push_back(memory);
  }
  static void ReleasePoisoned() {
    for (void* memory : Poisoned()) ::operator delete(memory);
    Poisoned().clear();
  }

 private:
  static std::vector<void*>& Poisoned() {
    static std::vector<void*> blocks;
    return blocks;
  }
  int& FFocusLosses;
};

// A fault ends the test program at once with a failure, instead of waiting
// for a debugger to attach.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* fault) {
  std::fprintf(stderr, "fault 0x%08lx: a message reached freed memory\n",
               static_cast<unsigned long>(fault->ExceptionRecord->ExceptionCode));
  std::fflush(stderr);
  ::ExitProcess(3);
}

class ControlWindow : public ::testing::Test {
 protected:
  ControlWindow() {
    ::SetUnhandledExceptionFilter(ReportFault);
    frame = ::CreateWindowExW(0, L"STATIC", L"Control host test", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 320,
                              200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    host = std::make_unique<TWin32ControlHost>(frame, 1);
    control = std::make_unique<TFocusCountingControl>(*host, focusLosses);
    control->Bounds = {8, 8, 208, 108};
    host->Attach(*control);
    ::ShowWindow(frame, SW_SHOWNORMAL);
  }
  ~ControlWindow() override {
    control.reset();  // a host outlives its control
    host.reset();
    ::DestroyWindow(frame);
    TFocusCountingControl::ReleasePoisoned();
  }

  void FocusControl() {
    ::SetFocus(host->Handle());
    ASSERT_EQ(::GetFocus(), host->Handle());
  }

  HWND frame = nullptr;
  int focusLosses = 0;
  std::unique_ptr<TWin32ControlHost> host;
  std::unique_ptr<TFocusCountingControl> control;
};

TEST_F(ControlWindow, ALiveControlHearsItsWindowLoseTheFocus) {
  ASSERT_NE(host->Handle(), nullptr);
  FocusControl();
  ::SetFocus(frame);
  EXPECT_EQ(focusLosses, 1);
  FocusControl();
  host->DestroyHandle();
  EXPECT_EQ(focusLosses, 2) << "destroying the focused window takes the focus away";
  EXPECT_EQ(host->Handle(), nullptr);
}

TEST_F(ControlWindow, AControlDestroyedFirstIsNotReachedWhenItsWindowGoes) {
  FocusControl();
  control.reset();
  ASSERT_NE(host->Handle(), nullptr) << "the window outlives the control";
  // Messages without a control get the window's own answers.
  ::InvalidateRect(host->Handle(), nullptr, TRUE);
  ::UpdateWindow(host->Handle());
  ::SendMessageW(host->Handle(), WM_USER + 7, 0, 0);
  host->DestroyHandle();
  EXPECT_EQ(host->Handle(), nullptr);
  EXPECT_EQ(focusLosses, 0);
}

}  // namespace
