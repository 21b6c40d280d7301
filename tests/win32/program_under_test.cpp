/*
 * Starts the program under test with CreateProcessW and lets tests see it from outside. Each
 * window search enumerates top-level windows and keeps only those of the child's process id. Waits
 * poll every 100 ms up to WindowTimeout, and each cross-process message gives up after
 * MessageTimeoutMs. The child inherits the test's environment, and the registry uninstall key is
 * written and deleted around a test.
 */
#include "program_under_test.h"

#include <gtest/gtest.h>
// After windows.h (through the header), which it needs.
#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <thread>

std::wstring ProgramPath;

namespace {

constexpr wchar_t UninstallKeyPath[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane: Tessarune(TM)";
// This is the limit for every SendMessageTimeoutW here. SMTO_ABORTIFHUNG also gives up at once on
// a hung window.
constexpr UINT MessageTimeoutMs = 10000;

template <typename TCondition>
bool WaitFor(TCondition condition, std::chrono::steady_clock::duration timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The condition is tested at least once, even with a zero timeout. After the deadline passes, it
  // gets one more test before false is returned.
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(100ms);
  }
}

struct TWindowSearch {
  DWORD ProcessId;
  std::wstring_view Caption;
  bool MustBeVisible;
  // An empty prefix matches any caption, so WaitForWindowStartingWith(L"") takes the first visible
  // window of the process.
  bool PrefixOnly = false;
  HWND Found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<TWindowSearch*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  if (owner != search.ProcessId) return TRUE;
  if (search.MustBeVisible && !::IsWindowVisible(window)) return TRUE;
  const std::wstring text = WindowText(window);
  if (search.PrefixOnly ? !text.starts_with(search.Caption) : text != search.Caption) return TRUE;
  search.Found = window;
  // Returning FALSE ends EnumWindows at the first match, in top-to-bottom Z-order.
  return FALSE;
}

HWND FindTopLevel(DWORD processId, std::wstring_view caption, bool mustBeVisible, bool prefixOnly = false) {
  TWindowSearch search{processId, caption, mustBeVisible, prefixOnly};
  ::EnumWindows(&MatchTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

BOOL CALLBACK CloseTopLevel(HWND window, LPARAM lParam) {
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  // A WM_CLOSE is posted to each visible window of the process. Returning TRUE keeps the
  // enumeration going to the end.
  if (owner == static_cast<DWORD>(lParam) && ::IsWindowVisible(window)) ::PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

int RunProgramTests(int argc, char** argv, const char* programName) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already removed its own flags, so exactly one argument must remain.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH-OF-%s\n", argv[0], programName);
    return 2;
  }
  ProgramPath = WindowsPathFromArgument(argv[1]);
  return RUN_ALL_TESTS();
}

std::wstring WindowsPathFromArgument(std::string_view argument) {
  // Each char is widened on its own, with no decoding of multibyte text.
  std::wstring path(argument.begin(), argument.end());
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  if (path.size() > 1 && path[0] == L'\\' && path[1] != L'\\') path = L"Z:" + path;
  return path;
}

TProgramUnderTest::TProgramUnderTest(const std::wstring& path, const std::wstring& arguments) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The path is quoted as the first token so that spaces in it survive. CreateProcessW needs a
  // writable command line, which is why commandLine is not const.
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &FProcess))
    throw std::runtime_error("cannot start the program under test");
}

TProgramUnderTest::~TProgramUnderTest() {
  // Only a process still running is stopped. Its windows are asked to close, it gets 10 s to end,
  // and only then is it terminated with code 1.
  if (::WaitForSingleObject(FProcess.hProcess, 0) == WAIT_TIMEOUT) {
    ::EnumWindows(&CloseTopLevel, static_cast<LPARAM>(FProcess.dwProcessId));
    if (::WaitForSingleObject(FProcess.hProcess, 10000) == WAIT_TIMEOUT) {
      ::TerminateProcess(FProcess.hProcess, 1);
      ::WaitForSingleObject(FProcess.hProcess, 10000);
    }
  }
  ::CloseHandle(FProcess.hThread);
  ::CloseHandle(FProcess.hProcess);
}

HWND TProgramUnderTest::WaitForWindow(std::wstring_view caption) const {
  HWND found = nullptr;
  // WaitFor's result is ignored, because found holds the last search and stays nullptr on timeout.
  WaitFor([&] { return (found = FindTopLevel(FProcess.dwProcessId, caption, true)) != nullptr; }, WindowTimeout);
  return found;
}

HWND TProgramUnderTest::WaitForWindowStartingWith(std::wstring_view prefix) const {
  HWND found = nullptr;
  WaitFor([&] { return (found = FindTopLevel(FProcess.dwProcessId, prefix, true, true)) != nullptr; },
          WindowTimeout);
  return found;
}

HWND TProgramUnderTest::FindWindowNow(std::wstring_view caption) const {
  // Hidden windows count too, such as a form not yet shown.
  return FindTopLevel(FProcess.dwProcessId, caption, false);
}

bool TProgramUnderTest::WaitUntilGone(HWND window) const {
  // A window that is merely hidden counts as gone.
  return WaitFor([&] { return !::IsWindow(window) || !::IsWindowVisible(window); }, WindowTimeout);
}

DWORD TProgramUnderTest::WaitForExit() const {
  const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(WindowTimeout);
  // With 180 s, this waits 180000 ms.
  if (::WaitForSingleObject(FProcess.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
    return STILL_ACTIVE;
  DWORD code = STILL_ACTIVE;
  ::GetExitCodeProcess(FProcess.hProcess, &code);
  return code;
}

std::wstring WindowText(HWND window) {
  // WM_GETTEXT, not GetWindowText: that returns only the caption a window
  // manager keeps, never an edit box's content, for other processes' windows.
  DWORD_PTR length = 0;
  // A window that does not answer yields this marker instead of text.
  if (!::SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, MessageTimeoutMs, &length))
    return L"<no answer>";
  // WM_GETTEXT takes the buffer size including the terminator, and copied excludes it. Resizing to
  // copied drops the terminator, and also any text added after the length was asked.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  ::SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        MessageTimeoutMs, &copied);
  text.resize(copied);
  return text;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  // A failed call returns 0, which gives an empty name.
  const int length = ::GetClassNameW(window, name, 256);
  return std::wstring(name, static_cast<std::size_t>(length));
}

std::vector<HWND> ChildWindows(HWND window) {
  std::vector<HWND> children;
  // GW_CHILD gives the top child in Z-order, and GW_HWNDNEXT walks down from there.
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

HWND ChildOfClass(HWND window, std::wstring_view className) {
  for (HWND child : ChildWindows(window))
    if (_wcsicmp(ClassName(child).c_str(), std::wstring(className).c_str()) == 0) return child;
  return nullptr;
}

namespace {

struct TTaskbarSearch {
  DWORD ProcessId;
  std::vector<HWND> Found;
};

BOOL CALLBACK MatchTaskbarWindow(HWND window, LPARAM lParam) {
  auto& search = *reinterpret_cast<TTaskbarSearch*>(lParam);
  DWORD owner = 0;
  ::GetWindowThreadProcessId(window, &owner);
  const auto extended = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
  // Unowned means no owner window and no WS_EX_TOOLWINDOW. WS_EX_APPWINDOW qualifies a window
  // either way.
  const bool unowned = ::GetWindow(window, GW_OWNER) == nullptr && !(extended & WS_EX_TOOLWINDOW);
  if (owner == search.ProcessId && ::IsWindowVisible(window) && (unowned || (extended & WS_EX_APPWINDOW)))
    search.Found.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> TProgramUnderTest::TaskbarWindows() const {
  TTaskbarSearch search{FProcess.dwProcessId, {}};
  ::EnumWindows(&MatchTaskbarWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

HWND FocusedWindow(HWND topLevel) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  // Focus is a per-thread state, so the question goes to the thread that owns topLevel. hwndFocus
  // may be null when that thread holds no focus.
  if (!::GetGUIThreadInfo(::GetWindowThreadProcessId(topLevel, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

void ClickButton(HWND button) {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, MessageTimeoutMs, &ignored);
}

bool Eventually(const std::function<bool()>& condition, std::chrono::steady_clock::duration timeout) {
  return WaitFor(condition, timeout);
}

std::wstring StatusText(HWND bar, int part) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(bar, &processId);
  // SB_GETTEXTW writes through its pointer in the bar's own process. A buffer is therefore
  // allocated there and read back.
  const HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return L"<no process>";
  constexpr std::size_t Capacity = 1024;
  void* remote = ::VirtualAllocEx(process, nullptr, Capacity * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
  std::wstring text(Capacity, L'\0');
  DWORD_PTR result = 0;
  if (remote &&
      ::SendMessageTimeoutW(bar, SB_GETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(remote),
                            SMTO_ABORTIFHUNG, MessageTimeoutMs, &result) &&
      ::ReadProcessMemory(process, remote, text.data(), Capacity * sizeof(wchar_t), nullptr)) {
    // The text ends at the first null in the 1024 wide chars read.
    text.resize(std::wcslen(text.c_str()));
  } else {
    text = L"<unreadable>";
  }
  if (remote) ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  ::CloseHandle(process);
  return text;
}

// For {{VK_CONTROL, 'S'}}, the order is Ctrl down, S down, S up, Ctrl up. SendInput delivers to
// whichever window has the keyboard focus.
void PressChords(std::initializer_list<std::initializer_list<WORD>> chords) {
  std::vector<INPUT> inputs;
  for (const auto& keys : chords) {
    for (const WORD key : keys) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key;
      inputs.push_back(input);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = *key;
      input.ki.dwFlags = KEYEVENTF_KEYUP;
      inputs.push_back(input);
    }
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  std::this_thread::sleep_for(200ms);
}

void PressKeys(std::initializer_list<WORD> keys) { PressChords({keys}); }

// The result is ignored, so removing a key that does not exist does nothing. SetUp and the
// destructor both rely on that.
void TUninstallEntry::Remove() { ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, UninstallKeyPath); }

TUninstallEntry::TUninstallEntry(DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, UninstallKeyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    throw std::runtime_error("cannot create the uninstall key");
  // The caller's size is in bytes. For strings it includes the terminator, as in (size + 1) *
  // sizeof(wchar_t).
  const LONG written = ::RegSetValueExW(key, L"UninstallString", 0, type, static_cast<const BYTE*>(data), size);
  ::RegCloseKey(key);
  // The key is closed before the check, so it is released even when the write fails.
  if (written != ERROR_SUCCESS) throw std::runtime_error("cannot write the uninstall value");
}
