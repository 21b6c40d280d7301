// Symbolic links as a Unix user makes them, for tests of saves and tidy-ups
// that meet one. Natively through the system calls; under Wine through the
// Unix shell, since a Windows program there has no call that makes a Unix
// link, and a Unix link is exactly what players on Linux keep. Elsewhere
// (Windows itself) there is none, and the tests skip.
#pragma once

#include <string>

#ifdef _WIN32
#include <windows.h>

#include <fstream>

#include "platform/system/filesystem.h"
#include "platform/system/win32/unicode.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef _WIN32
namespace unix_links_detail {
// Wine's own call from a Windows path to the Unix one; null outside Wine.
inline std::string UnixPathOf(const std::string& name) {
  using TUnixName = char*(__cdecl*)(LPCWSTR);
  static const auto unixName = reinterpret_cast<TUnixName>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!unixName) return {};
  char* path = unixName(WideFromUtf8(name).c_str());
  if (!path) return {};
  std::string result = path;
  ::HeapFree(::GetProcessHeap(), 0, path);
  return result;
}

// Runs a line of the Unix shell and gives back its exit status, or -1. Wine
// starts Unix programs as it starts Windows ones, but their handles never
// signal: the shell leaves its status in a file of its own, which is awaited.
inline int RunUnixShell(const std::string& line, const std::string& folder, const std::string& unixFolder) {
  static int runs = 0;
  const std::string answer = "unix-shell-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++runs);
  const std::string script = "cd '" + unixFolder + "' && { " + line + "; }; echo $? > " + answer + ".part && mv " +
                             answer + ".part " + answer;
  std::wstring command = L"Z:\\bin\\sh -c \"" + WideFromUtf8(script) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return -1;
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  const std::string answerFile = folder + answer;
  for (int wait = 0; wait < 1000; ++wait) {
    std::ifstream in(PathFromUtf8(answerFile));
    int status = -1;
    if (in >> status) {
      in.close();
      ::DeleteFileW(WideFromUtf8(answerFile).c_str());
      return status;
    }
    ::Sleep(10);
  }
  return -1;
}
}  // namespace unix_links_detail
#endif

// The folder of name, as Windows and as Unix spell it; empty outside Wine.
#ifdef _WIN32
namespace unix_links_detail {
inline bool Folders(const std::string& name, std::string& folder, std::string& unixFolder) {
  folder = ExtractFolder(name);
  unixFolder = UnixPathOf(folder);
  return !unixFolder.empty();
}
}  // namespace unix_links_detail
#endif

// Whether name is still a symbolic link.
inline bool IsUnixLink(const std::string& name) {
#ifdef _WIN32
  std::string folder, unixFolder;
  if (!unix_links_detail::Folders(name, folder, unixFolder)) return false;
  return unix_links_detail::RunUnixShell("test -L '" + name.substr(folder.size()) + "'", folder, unixFolder) == 0;
#else
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
#endif
}

// Makes link lead to target (a path as the link stores it, '/' between
// folders). False where no Unix link can be made.
inline bool MakeUnixLink(const std::string& target, const std::string& link) {
#ifdef _WIN32
  std::string folder, unixFolder;
  if (!unix_links_detail::Folders(link, folder, unixFolder)) return false;
  return unix_links_detail::RunUnixShell("ln -s '" + target + "' '" + link.substr(folder.size()) + "'", folder,
                                         unixFolder) == 0;
#else
  return ::symlink(target.c_str(), link.c_str()) == 0;
#endif
}

// Removes every link under folder (a path ending in its separator). Under
// Wine a folder with a Unix link in it cannot be removed through Windows
// calls: deleting the link deletes the file it leads to, and the dangling
// link then stays for ever. Natively removing a folder never follows links.
inline void RemoveUnixLinks([[maybe_unused]] const std::string& folder) {
#ifdef _WIN32
  std::string windowsFolder, unixFolder;
  if (unix_links_detail::Folders(folder, windowsFolder, unixFolder))
    unix_links_detail::RunUnixShell("find . -type l -exec rm -f {} +", windowsFolder, unixFolder);
#endif
}
