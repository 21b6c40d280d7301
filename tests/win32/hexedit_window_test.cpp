// Black-box tests of hexedit.exe's window at the sizes and pixels per inch
// people use: the status bar's texts whole in their parts at 800x600, at 96
// and at 144 pixels per inch, a message first; and the window's size
// remembered in inches, so that a finer screen shows it as large.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hexedit_driver.h"
#include "program_under_test.h"

namespace {

constexpr wchar_t SettingsKey[] = L"Software\\Hex Editor";
constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
constexpr int MessagePart = 0;
constexpr int PartCount = 7;
constexpr int FindPatternBox = 101;
constexpr int FindHexBytes = 103;

DWORD ReadNumber(const wchar_t* keyName, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (::RegGetValueW(HKEY_CURRENT_USER, keyName, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
    return 0;
  return value;
}

void WriteNumber(const wchar_t* keyName, const wchar_t* name, DWORD value) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ::RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  ::RegCloseKey(key);
}

// The screen's pixels per inch for the programs started meanwhile (a
// program reads it when it starts); 96 again afterwards.
class TScreenPixelsPerInch {
 public:
  explicit TScreenPixelsPerInch(DWORD pixelsPerInch) { WriteNumber(DesktopKey, L"LogPixels", pixelsPerInch); }
  ~TScreenPixelsPerInch() { WriteNumber(DesktopKey, L"LogPixels", 96); }
  TScreenPixelsPerInch(const TScreenPixelsPerInch&) = delete;
  TScreenPixelsPerInch& operator=(const TScreenPixelsPerInch&) = delete;
};

// A part's rectangle in another process's status bar, written by the bar
// into memory of its own process.
RECT StatusPartRect(HWND bar, int part) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(bar, &processId);
  RECT rect{};
  const HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return rect;
  void* remote = ::VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
  DWORD_PTR result = 0;
  if (remote && ::SendMessageTimeoutW(bar, SB_GETRECT, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                                      SMTO_ABORTIFHUNG, 5000, &result))
    ::ReadProcessMemory(process, remote, &rect, sizeof(rect), nullptr);
  if (remote) ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  ::CloseHandle(process);
  return rect;
}

// The width of a text in the status bar's font as a program started at
// pixelsPerInch gets it: the system's status font, scaled from this
// program's pixels per inch.
int StatusTextWidth(const std::wstring& text, int pixelsPerInch) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HDC screen = ::GetDC(nullptr);
  const int ownPixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
  metrics.lfStatusFont.lfHeight = ::MulDiv(metrics.lfStatusFont.lfHeight, pixelsPerInch, ownPixelsPerInch);
  const HFONT font = ::CreateFontIndirectW(&metrics.lfStatusFont);
  const HGDIOBJ old = ::SelectObject(screen, font);
  SIZE size{};
  ::GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(screen, old);
  ::DeleteObject(font);
  ::ReleaseDC(nullptr, screen);
  return size.cx;
}

class HexEditWindow : public HexEditTest {
 protected:
  void SetUp() override {
    ::RegDeleteKeyW(HKEY_CURRENT_USER, SettingsKey);
    TBytes bytes;
    for (int i = 0; i < 8000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));
    WriteBytes(Document, bytes);
  }
  void TearDown() override {
    HexEditTest::TearDown();
    ::DeleteFileW(Document.c_str());
    ::RegDeleteKeyW(HKEY_CURRENT_USER, SettingsKey);
  }

  void Start() { StartProgram(L"\"" + Document + L"\"", Caption); }

  // Every part's text whole in its part: the text sits 3 pixels in from the
  // part's left edge, and the last part has the size grip over its right end.
  void ExpectEveryTextWhole(int pixelsPerInch, const std::string& when) {
    ASSERT_EQ(::SendMessageW(statusBar, SB_GETPARTS, 0, 0), PartCount) << when;
    const int grip = ::MulDiv(::GetSystemMetrics(SM_CXVSCROLL), pixelsPerInch, 96);
    for (int part = 0; part < PartCount; ++part) {
      const std::wstring text = StatusText(statusBar, part);
      const RECT rect = StatusPartRect(statusBar, part);
      if (text.empty()) continue;
      const int room = rect.right - rect.left - (part == PartCount - 1 ? grip : 0);
      EXPECT_LE(StatusTextWidth(text, pixelsPerInch) + 3, room)
          << when << ": \"" << Narrow(text) << "\" is cut in part " << part << " (" << rect.left << " to " << rect.right
          << ")";
    }
  }

  // At 800x600: the notice of a search that passed the end, then the panes
  // of a modified document with an undo step.
  void StatusBarAt800x600(int pixelsPerInch) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ::MoveWindow(frame, 0, 0, 800, 600, TRUE);
    PressKeys({VK_CONTROL, VK_END});
    PressKeys({VK_CONTROL, 'F'});
    HWND find = program->WaitForWindow(L"Find");
    ASSERT_NE(find, nullptr);
    ClickButton(::GetDlgItem(find, FindHexBytes));
    ::SetDlgItemTextW(find, FindPatternBox, L"46");  // 0x46 = 10 * 7
    ClickButton(::GetDlgItem(find, IDOK));
    const std::wstring notice = L"Passed the end of the file; continued from the start. Found at 0xA (10).";
    ASSERT_TRUE(Eventually([&] { return StatusText(statusBar, MessagePart) == notice; }))
        << Narrow(StatusText(statusBar, MessagePart));
    ExpectEveryTextWhole(pixelsPerInch, "with the notice");
    EXPECT_FALSE(StatusText(statusBar, 1).empty()) << "the caret's offset stays beside the message";

    Focus();
    PressKeys({'A'});
    ASSERT_TRUE(Eventually([&] { return StatusText(statusBar, MessagePart).empty(); }));
    ASSERT_TRUE(Eventually([&] { return StatusText(statusBar, 5) == L"Undo: Typing"; }));
    ExpectEveryTextWhole(pixelsPerInch, "without a message");
    if (pixelsPerInch == 96) {
      for (int part = 1; part < PartCount; ++part)
        EXPECT_FALSE(StatusText(statusBar, part).empty()) << "every pane shows at 800x600: part " << part;
    }
    QuitWithoutSaving();
  }

  const std::wstring Document = L"C:\\hexedit-window.bin";
  const std::wstring Caption = L"hexedit-window.bin - Hex Editor";
};

TEST_F(HexEditWindow, StatusBarTextsAreWholeAt800x600) { StatusBarAt800x600(96); }

TEST_F(HexEditWindow, StatusBarTextsAreWholeAt800x600On144PixelsPerInch) {
  const TScreenPixelsPerInch fine(144);
  StatusBarAt800x600(144);
}

// A window of 600x400 at 96 pixels per inch comes back as 900x600 at 144,
// where it was, and is remembered as 600x400 again.
TEST_F(HexEditWindow, TheRememberedSizeIsScaledToTheScreensPixelsPerInch) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ::MoveWindow(frame, 40, 50, 600, 400, TRUE);
  ASSERT_NO_FATAL_FAILURE(Quit());
  EXPECT_EQ(ReadNumber(SettingsKey, L"WindowWidth"), 600u);

  {
    const TScreenPixelsPerInch fine(144);
    ASSERT_NO_FATAL_FAILURE(Start());
    RECT bounds{};
    ::GetWindowRect(frame, &bounds);
    EXPECT_EQ(bounds.left, 40);
    EXPECT_EQ(bounds.top, 50);
    EXPECT_EQ(bounds.right - bounds.left, 900);
    EXPECT_EQ(bounds.bottom - bounds.top, 600);
    ASSERT_NO_FATAL_FAILURE(Quit());
  }
  EXPECT_EQ(ReadNumber(SettingsKey, L"WindowWidth"), 600u);
  EXPECT_EQ(ReadNumber(SettingsKey, L"WindowHeight"), 400u);
}

}  // namespace

int main(int argc, char** argv) { return RunProgramTests(argc, argv, "hexedit.exe"); }
