// Drives a program as held keys and a search do, and prints how long it took
// to catch up: used by scripts/measure-response.sh, which runs the hex editor
// and the plain programs of tests/programs/ through it in one Wine session.
//
//   response_driver keys PROGRAM FILE       -> "down MS" and "pgdn MS"
//   response_driver find PROGRAM FILE TEXT  -> "find MS" and "find-dialog MS"
//   response_driver open PROGRAM FILE       -> "open MS"
//   response_driver replace PROGRAM FILE WHAT WITH TOLD -> "replace MS"
//
// keys: 100 key presses are posted to the window that takes the keys at once;
// the program has caught up when it shows the offset the last press leads to
// and has nothing left to paint. PROGRAM is hexedit.exe (the offset is on its
// status bar) or plain_keys.exe (in its caption).
// find: the Find dialog is filled in and confirmed, then Find Next is
// chosen; each search is over when the message that nothing was found
// appears. The time of Find Next is the search's; the first one's (which
// also closes the dialog) is printed as find-dialog.
// replace: Replace All of the text WHAT by WITH from the Replace dialog,
// until the program says how many it replaced, which must be TOLD.
// open: the time from starting the program with the file until it is ready:
// hexedit.exe names the file in its caption and has painted,
// plain_copy.exe has copied the file and ended.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "hexedit/command_table.h"
#include "platform/win32/message_dialog.h"
#include "program_under_test.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Presses = 100;
constexpr int EditorId = 1;
constexpr int StatusBarId = 2;
constexpr int StatusCaretPart = 1;
constexpr int InputId = 101;
constexpr int ReplaceWithId = 110;
constexpr int ReplaceAllId = 112;

// The offset in "Offset: 0x.. (N)"; -1 when there is none.
long OffsetIn(const std::wstring& text) {
  const auto open = text.find(L'(');
  return open == std::wstring::npos ? -1 : std::wcstol(text.c_str() + open + 1, nullptr, 10);
}

template <typename TCondition>
bool WaitUntil(TCondition condition, std::chrono::seconds timeout) {
  const auto deadline = TClock::now() + timeout;
  while (!condition()) {
    if (TClock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

struct TKeyTarget {
  HWND Keys = nullptr;           // gets the key messages
  std::function<long()> Offset;  // where the program shows its caret to be
};

void Post(HWND window, WORD key, int times) {
  for (int i = 0; i < times; ++i) {
    ::PostMessageW(window, WM_KEYDOWN, key, 1);
    ::PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  }
}

// Whether the window has painted everything and handled all it was sent.
bool Idle(HWND window) {
  DWORD_PTR ignored = 0;
  ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
  return !::GetUpdateRect(window, nullptr, FALSE);
}

// One press first, to learn how far a press moves; then the measured hundred.
double MeasureKey(const TKeyTarget& target, WORD key) {
  const long before = target.Offset();
  Post(target.Keys, key, 1);
  long step = 0;
  if (!WaitUntil([&] { return (step = target.Offset() - before) > 0 && Idle(target.Keys); }, 60s)) return -1;
  const long expected = before + step * (Presses + 1);
  const auto started = TClock::now();
  Post(target.Keys, key, Presses);
  if (!WaitUntil([&] { return target.Offset() == expected && Idle(target.Keys); }, 300s)) return -1;
  return std::chrono::duration<double, std::milli>(TClock::now() - started).count();
}

int Keys(const std::wstring& program, const std::wstring& file) {
  TProgramUnderTest running(program, L"\"" + file + L"\"");
  HWND main = running.WaitForWindowStartingWith(L"");
  if (!main) return 1;
  TKeyTarget target;
  if (ClassName(main) == L"PlainKeysWindow") {
    target.Keys = main;
    target.Offset = [main] { return OffsetIn(WindowText(main)); };
  } else {
    // The file is open when the caption names it.
    if (!WaitUntil([&] { return WindowText(main).find(L"response") != std::wstring::npos; }, 300s)) return 1;
    target.Keys = ::GetDlgItem(main, EditorId);
    const HWND bar = ::GetDlgItem(main, StatusBarId);
    target.Offset = [bar] { return OffsetIn(StatusText(bar, StatusCaretPart)); };
  }
  ::SetForegroundWindow(main);
  if (!WaitUntil([&] { return Idle(target.Keys); }, 60s)) return 1;
  std::printf("down %.0f\n", MeasureKey(target, VK_DOWN));
  std::printf("pgdn %.0f\n", MeasureKey(target, VK_NEXT));
  std::fflush(stdout);
  return 0;
}

// The program started on file, its window loaded and idle; null if not.
HWND StartedOn(const TProgramUnderTest& running) {
  const HWND main = running.WaitForWindowStartingWith(L"");
  if (!main || !WaitUntil([&] { return WindowText(main).find(L"response") != std::wstring::npos; }, 600s) ||
      !WaitUntil([&] { return Idle(main); }, 60s))
    return nullptr;
  return main;
}

// How long from start until the program tells the outcome in a message
// box, whose caption is the bare program title; the box is then closed.
// Negative when that never happens, or when told is given and the box says
// something else.
double UntilTold(const TProgramUnderTest& running, HWND main, const std::function<void()>& start,
                 std::wstring_view told = {}) {
  const auto started = TClock::now();
  start();
  HWND box = nullptr;
  if (!WaitUntil([&] { return (box = running.FindWindowNow(L"Hex Editor")) != nullptr; }, 600s)) return -1.0;
  const double elapsed = std::chrono::duration<double, std::milli>(TClock::now() - started).count();
  const bool toldRight = told.empty() || WindowText(::GetDlgItem(box, MessageTextId)) == told;
  ::PostMessageW(box, WM_COMMAND, IDOK, 0);
  if (!running.WaitUntilGone(box) || !WaitUntil([&] { return Idle(main); }, 60s) || !toldRight) return -1.0;
  return elapsed;
}

// The dialog a command opens, with text typed into its first line; null if none opens.
HWND DialogWith(const TProgramUnderTest& running, HWND main, int command, std::wstring_view caption,
                const std::wstring& text) {
  ::PostMessageW(main, WM_COMMAND, command, 0);
  const HWND dialog = running.WaitForWindow(caption);
  if (dialog) ::SetDlgItemTextW(dialog, InputId, text.c_str());
  return dialog;
}

int Find(const std::wstring& program, const std::wstring& file, const std::wstring& text) {
  TProgramUnderTest running(program, L"\"" + file + L"\"");
  const HWND main = StartedOn(running);
  if (!main) return 1;
  const HWND dialog = DialogWith(running, main, cmFind, L"Find", text);
  if (!dialog) return 1;
  // The first search closes the dialog, which repaints the window behind it;
  // Find Next then searches the same way with nothing else to do.
  const double first = UntilTold(running, main, [&] { ::PostMessageW(dialog, WM_COMMAND, IDOK, 0); });
  const double next = UntilTold(running, main, [&] { ::PostMessageW(main, WM_COMMAND, cmFindNext, 0); });
  std::printf("find %.0f\nfind-dialog %.0f\n", next, first);
  std::fflush(stdout);
  return 0;
}

int Replace(const std::wstring& program, const std::wstring& file, const std::wstring& what, const std::wstring& with,
            const std::wstring& told) {
  TProgramUnderTest running(program, L"\"" + file + L"\"");
  const HWND main = StartedOn(running);
  if (!main) return 1;
  const HWND dialog = DialogWith(running, main, cmReplace, L"Replace", what);
  if (!dialog) return 1;
  ::SetDlgItemTextW(dialog, ReplaceWithId, with.c_str());
  const double replaced = UntilTold(
      running, main,
      [&] {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(ReplaceAllId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(dialog, ReplaceAllId)));
      },
      told);
  std::printf("replace %.0f\n", replaced);
  std::fflush(stdout);
  return 0;
}

int Open(const std::wstring& program, const std::wstring& file) {
  const auto started = TClock::now();
  TProgramUnderTest running(program, L"\"" + file + L"\"");
  if (program.find(L"plain_copy") != std::wstring::npos) {
    if (running.WaitForExit() != 0) return 1;
  } else if (!StartedOn(running)) {
    return 1;
  }
  std::printf("open %.0f\n", std::chrono::duration<double, std::milli>(TClock::now() - started).count());
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "keys" && argc == 4) return Keys(WindowsPathFromArgument(argv[2]), WindowsPathFromArgument(argv[3]));
  // The texts searched for are ASCII.
  const auto wide = [](const std::string& text) { return std::wstring(text.begin(), text.end()); };
  if (mode == "find" && argc == 5)
    return Find(WindowsPathFromArgument(argv[2]), WindowsPathFromArgument(argv[3]), wide(argv[4]));
  if (mode == "open" && argc == 4) return Open(WindowsPathFromArgument(argv[2]), WindowsPathFromArgument(argv[3]));
  if (mode == "replace" && argc == 7) {
    return Replace(WindowsPathFromArgument(argv[2]), WindowsPathFromArgument(argv[3]), wide(argv[4]), wide(argv[5]),
                   wide(argv[6]));
  }
  std::fprintf(stderr,
               "usage: response_driver keys PROGRAM FILE | find PROGRAM FILE TEXT | open PROGRAM FILE | "
               "replace PROGRAM FILE WHAT WITH TOLD\n");
  return 2;
}
