/*
 * Starts a program from a UTF-8 command line and waits for it on the user-interface thread while
 * that thread's messages still get dispatched. LaunchProcess converts both strings to UTF-16,
 * creates the process and hands its handle to TWin32RunningProcess, which owns it and closes it on
 * destruction. WaitPumpingMessages alternates between checking the process and draining the queue
 * through PumpMessages. A WM_QUIT met while waiting is taken out of the queue and posted again
 * only once the wait is over.
 */
#include "platform/win32/process_launcher.h"

#include <windows.h>

#include <vector>

#include "platform/system/win32/unicode.h"

namespace {

class TWin32RunningProcess final : public TRunningProcess {
 public:
  explicit TWin32RunningProcess(HANDLE process) : FProcess(process) {}
  ~TWin32RunningProcess() override { ::CloseHandle(FProcess); }

  void WaitPumpingMessages() override {
    bool quitRequested = false;
    int exitCode = 0;
    // Block until the process ends or a message arrives; never spin.
    for (;;) {
      DWORD code = 0;
      // A failed exit-code query also ends the wait, so a handle that cannot be queried never
      // blocks the thread.
      if (!::GetExitCodeProcess(FProcess, &code) || code != STILL_ACTIVE) break;
      // MWMO_INPUTAVAILABLE makes the wait return for input already in the queue, even input an
      // earlier peek saw but left, so such messages are never waited on.
      const DWORD woken = ::MsgWaitForMultipleObjectsEx(1, &FProcess, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      // WAIT_OBJECT_0 + 1 means input arrived. WAIT_OBJECT_0 means the process ended, and the loop
      // goes back to the exit-code check, which then breaks. Any other result, such as a failure,
      // ends the wait.
      if (woken == WAIT_OBJECT_0 + 1) PumpMessages(quitRequested, exitCode);
      else if (woken != WAIT_OBJECT_0) break;
    }
    // The application ends only after the process has ended.
    if (quitRequested) ::PostQuitMessage(exitCode);
  }

 private:
  HANDLE FProcess;
};

}  // namespace

void PumpMessages(bool& quitRequested, int& exitCode) {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quitRequested = true;
      exitCode = static_cast<int>(message.wParam);
      // Returning at once leaves later messages queued; the wait loop wakes for them on its next
      // round.
      return;
    }
    // Messages go to their top-level window's dialog handling, so Tab, Enter and Esc work in a
    // dialog open during the wait.
    const HWND dialog = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (dialog && ::IsDialogMessageW(dialog, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

std::unique_ptr<TRunningProcess> LaunchProcess(const std::string& commandLine, const std::string& folder,
                                               int showCmd) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCmd);
  PROCESS_INFORMATION info{};
  // CreateProcessW may write into the command line buffer.
  std::wstring wideCommand = WideFromUtf8(commandLine);
  // CreateProcessW needs a writable, nul-terminated copy, which the wide string's own storage does
  // not promise.
  std::vector<wchar_t> buffer(wideCommand.begin(), wideCommand.end());
  buffer.push_back(L'\0');
  const std::wstring wideFolder = WideFromUtf8(folder);
  // With no application name, the program is the command line's first token. Handles are not
  // inherited, and the environment is the caller's.
  if (!::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                        wideFolder.c_str(), &startup, &info))
    return nullptr;
  ::CloseHandle(info.hThread);
  // Only the process handle is kept; the thread handle was closed just above because nothing uses
  // it.
  return std::make_unique<TWin32RunningProcess>(info.hProcess);
}
