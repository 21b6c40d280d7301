// The program entry of the hex editor: its main window, a file named on the
// command line, and the message loop.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <optional>
#include <string>

#include "hexedit/win32/main_window.h"
#include "hexedit/window_texts.h"
#include "platform/win32/application.h"
#include "platform/system/win32/unicode.h"

namespace {

// The first argument, as a full path: the current folder may change later.
std::optional<std::string> FileFromCommandLine() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!arguments) return std::nullopt;
  std::optional<std::string> name;
  if (count > 1) {
    std::wstring full(MAX_PATH, L'\0');
    DWORD length = ::GetFullPathNameW(arguments[1], static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length >= full.size()) {
      full.resize(length);
      length = ::GetFullPathNameW(arguments[1], static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    full.resize(length);
    name = Utf8FromWide(length ? full : std::wstring(arguments[1]));
  }
  ::LocalFree(arguments);
  return name;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
  try {
    Application.Initialize();
    Application.Title = std::string(ProgramTitle);
    TMainWindow window;
    window.Show(showCommand);
    if (const auto name = FileFromCommandLine()) window.OpenFile(*name);
    Application.RunMessageLoop(window.Handle(), window.Accelerators(), [&] { window.UserActionStarted(); });
  } catch (...) {
    // The window could not be built: nothing to wait for.
    Application.HandleException();
    return 1;
  }
  return 0;
}
