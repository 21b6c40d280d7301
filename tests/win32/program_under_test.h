// korvane-fix.exe started for a test, and what a test reads of its windows.
// Everything here goes through other processes' windows, as a user would.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

// Starting a program takes seconds when Wine runs emulated.
constexpr std::chrono::seconds WindowTimeout = 180s;

// The program to test, a Windows path; set by main from the command line.
extern std::wstring ProgramPath;

// The main of a test program whose one argument is the program under test.
int RunProgramTests(int argc, char** argv, const char* programName);

// A Unix path as CMake gives it becomes the same file's path on Wine's
// drive Z:; a Windows path keeps its drive and gets backslashes.
std::wstring WindowsPathFromArgument(std::string_view argument);

class TProgramUnderTest {
 public:
  explicit TProgramUnderTest(const std::wstring& path, const std::wstring& arguments = {});
  // Ends the program if the test has not: closes its windows, then kills it.
  ~TProgramUnderTest();
  TProgramUnderTest(const TProgramUnderTest&) = delete;
  TProgramUnderTest& operator=(const TProgramUnderTest&) = delete;

  // The program's visible top-level window with this caption; nullptr when
  // none appears in time.
  HWND WaitForWindow(std::wstring_view caption) const;
  // The same for the first window whose caption starts with prefix.
  HWND WaitForWindowStartingWith(std::wstring_view prefix) const;
  // Whether the window is gone within the timeout.
  bool WaitUntilGone(HWND window) const;
  // The program's exit code once it has ended; STILL_ACTIVE when it has not in time.
  DWORD WaitForExit() const;
  // The program's top-level window with this caption, visible or not.
  HWND FindWindowNow(std::wstring_view caption) const;
  // The program's windows that get a button on the taskbar: visible, and
  // either unowned and no tool window, or marked as an application window.
  std::vector<HWND> TaskbarWindows() const;

 private:
  PROCESS_INFORMATION FProcess{};
};

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
// The direct children of window in creation order.
std::vector<HWND> ChildWindows(HWND window);
// The first child of this window class.
HWND ChildOfClass(HWND window, std::wstring_view className);
// The window of the thread of topLevel that has the keyboard focus.
HWND FocusedWindow(HWND topLevel);
// Presses a button as a click does.
void ClickButton(HWND button);
// Whether the condition comes true within the timeout; asked every 100 ms.
bool Eventually(const std::function<bool()>& condition, std::chrono::steady_clock::duration timeout = 20s);
// The text of a part of another process's status bar: the bar writes it
// into memory of its own process, read from there.
std::wstring StatusText(HWND bar, int part);
// Presses the keys together and lets them go in reverse order, as a hand
// does, then gives the program a moment.
void PressKeys(std::initializer_list<WORD> keys);
// The same for several such chords, one after another, sent in one go: the
// program finds them all in its queue together.
void PressChords(std::initializer_list<std::initializer_list<WORD>> chords);

// The game's uninstall entry in the registry for the life of the object.
class TUninstallEntry {
 public:
  static void Remove();
  TUninstallEntry(DWORD type, const void* data, DWORD size);
  ~TUninstallEntry() { Remove(); }
  TUninstallEntry(const TUninstallEntry&) = delete;
  TUninstallEntry& operator=(const TUninstallEntry&) = delete;
};
