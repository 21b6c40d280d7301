// The Win32 window of a control, in this process: a control destroyed before
// its window is never reached again, though the window still gets messages
// (the loss of the focus while it is destroyed).
#include "platform/win32/control_host.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "hexeditor/hexeditor.h"
#include "platform/ui/control.h"
#include "platform/system/win32/unicode.h"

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

// Records the keys and characters that reach it.
class TKeyRecordingControl final : public TWinControl {
 public:
  using TWinControl::TWinControl;
  void KeyDown(std::uint16_t& key, TShiftState /*shift*/) override { Log.push_back("down " + std::to_string(key)); }
  void KeyUp(std::uint16_t& key, TShiftState /*shift*/) override { Log.push_back("up " + std::to_string(key)); }
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_CHAR) Log.push_back("char " + std::string(1, static_cast<char>(message.WParam)));
    TWinControl::WndProc(message);
  }
  std::vector<std::string> Log;
};

// The release of Alt marks the next character as an Alt+keypad code, so the
// control must hear keys that come with Alt; the system must still get
// those it leaves, such as Alt+F4.
TEST(ControlWindowKeys, KeysWithAltReachTheControlAndThenTheSystem) {
  HWND frame = ::CreateWindowExW(0, L"STATIC", L"Control host keys", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                                 320, 200, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  TWin32ControlHost host(frame, 1);
  TKeyRecordingControl control(host);
  control.Bounds = {8, 8, 208, 108};
  host.Attach(control);
  ::ShowWindow(frame, SW_SHOWNORMAL);
  const HWND window = host.Handle();
  ASSERT_NE(window, nullptr);
  constexpr LPARAM AltHeld = LPARAM{1} << 29;
  constexpr LPARAM Released = LPARAM{3} << 30;

  ::SendMessageW(window, WM_SYSKEYUP, VK_MENU, AltHeld | Released);
  ::SendMessageW(window, WM_CHAR, 'a', 0);
  EXPECT_EQ(control.Log, (std::vector<std::string>{"up 18", "char a"}));

  ::SendMessageW(window, WM_SYSKEYDOWN, VK_F4, AltHeld);
  EXPECT_EQ(control.Log.back(), "down 115");
  // The system closes the top-level window through a posted command.
  MSG message{};
  for (int attempt = 0; attempt < 50 && ::IsWindow(frame); ++attempt) {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    ::Sleep(10);
  }
  EXPECT_FALSE(::IsWindow(frame)) << "Alt+F4 did not reach the system";
  if (::IsWindow(frame)) ::DestroyWindow(frame);
}

// An Alt+keypad code reaches a Unicode window as the Unicode character of
// the code: Alt+0nnn the ANSI character nnn, Alt+nnn the OEM character nnn.
// The window gives the control the ANSI byte, which the character pane then
// stores as its OEM code. The messages are those the system sends for the
// key presses (Wine does not compose these codes from keypad keys).
TEST(ControlWindowKeys, AltKeypadCodesAreStoredAsTheirOemCodes) {
  wchar_t folder[MAX_PATH]{};
  ::GetTempPathW(MAX_PATH, folder);
  const std::wstring path = std::wstring(folder) + L"korvane-alt-codes.bin";
  {
    std::FILE* file = ::_wfopen(path.c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fputs("........", file);
    std::fclose(file);
  }
  HWND frame = ::CreateWindowExW(0, L"STATIC", L"Alt codes", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40, 640, 300,
                                 nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  TWin32ControlHost host(frame, 1);
  THexEditor hex(host);
  hex.Bounds = {8, 8, 608, 208};
  hex.Loaded();
  host.Attach(hex);
  ASSERT_TRUE(hex.LoadFromFile(Utf8FromWide(path)));
  hex.MoveColRow(hex.TwinColumn(2), 0, true, true);
  const HWND window = host.Handle();
  constexpr LPARAM AltHeld = LPARAM{1} << 29;
  constexpr LPARAM Released = LPARAM{3} << 30;
  const auto altCode = [&](std::initializer_list<int> digits, wchar_t delivered) {
    ::SendMessageW(window, WM_SYSKEYDOWN, VK_MENU, AltHeld);
    for (const int digit : digits) {
      ::SendMessageW(window, WM_SYSKEYDOWN, VK_NUMPAD0 + digit, AltHeld);
      ::SendMessageW(window, WM_SYSKEYUP, VK_NUMPAD0 + digit, AltHeld | Released);
    }
    ::SendMessageW(window, WM_KEYUP, VK_MENU, Released);
    ::SendMessageW(window, WM_CHAR, delivered, 0);
  };
  const auto unicodeOf = [](UINT codePage, char code) {
    wchar_t character = 0;
    ::MultiByteToWideChar(codePage, 0, &code, 1, &character, 1);
    return character;
  };
  // ANSI 154 is š in the Western and the Central European page alike; its
  // low byte as Unicode would be 'a'.
  altCode({0, 1, 5, 4}, unicodeOf(CP_ACP, '\x9A'));
  // OEM 130 is é in both OEM pages.
  altCode({1, 3, 0}, unicodeOf(CP_OEMCP, '\x82'));
  // OEM characters the ANSI page lacks come as their glyphs: Alt+1 as a
  // smiling face, stored as code 1; Alt+179 as a box line, which an ANSI
  // window gets as the line's best fit in the ANSI page.
  const auto glyphOf = [](char code) {
    wchar_t glyph = 0;
    ::MultiByteToWideChar(CP_OEMCP, MB_USEGLYPHCHARS, &code, 1, &glyph, 1);
    return glyph;
  };
  altCode({1}, glyphOf('\x01'));
  altCode({1, 7, 9}, glyphOf('\xB3'));
  // The same glyphs typed otherwise have no byte in the ANSI page.
  ::SendMessageW(window, WM_KEYUP, 'X', Released);
  ::SendMessageW(window, WM_CHAR, glyphOf('\x01'), 0);
  ::SendMessageW(window, WM_CHAR, glyphOf('\xB3'), 0);

  char ansi154 = '\x9A';
  ::CharToOemBuffA(&ansi154, &ansi154, 1);
  char line = '\xB3';
  ::OemToCharBuffA(&line, &line, 1);
  ::CharToOemBuffA(&line, &line, 1);
  const std::vector<std::uint8_t> expected{static_cast<std::uint8_t>(ansi154), 130, 1, static_cast<std::uint8_t>(line),
                                           '.', '.', '.', '.'};
  EXPECT_EQ(hex.GetBytes(0, hex.DataSize()), expected) << "code page " << ::GetACP();
  ::DestroyWindow(frame);
  ::DeleteFileW(path.c_str());
}

}  // namespace
