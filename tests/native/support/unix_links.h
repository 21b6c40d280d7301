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

// Runs a line of the Unix shell and waits for it; Wine starts Unix programs
// as it starts Windows ones.
inline bool RunUnixShell(const std::string& line) {
  std::wstring command = L"Z:\\bin\\sh -c \"" + WideFromUtf8(line) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  ::WaitForSingleObject(process.hProcess, 30000);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}
}  // namespace unix_links_detail
#endif

// Whether name is still a symbolic link.
inline bool IsUnixLink(const std::string& name) {
#ifdef _WIN32
  const std::string folder = unix_links_detail::UnixPathOf(ExtractFolder(name));
  if (folder.empty()) return false;
  const std::string leaf = name.substr(ExtractFolder(name).size());
  const std::string unixName = folder + (folder.ends_with("/") ? "" : "/") + leaf;
  // The shell answers with a file of its own beside the link.
  const std::string answer = name + ".is-link";
  ::DeleteFileW(WideFromUtf8(answer).c_str());
  unix_links_detail::RunUnixShell("test -L '" + unixName + "' && touch '" + unixName + ".is-link'");
  const bool link = ::GetFileAttributesW(WideFromUtf8(answer).c_str()) != INVALID_FILE_ATTRIBUTES;
  ::DeleteFileW(WideFromUtf8(answer).c_str());
  return link;
#else
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
#endif
}

// Makes link lead to target (a path as the link stores it, '/' between
// folders). False where no Unix link can be made.
inline bool MakeUnixLink(const std::string& target, const std::string& link) {
#ifdef _WIN32
  const std::string folder = unix_links_detail::UnixPathOf(ExtractFolder(link));
  if (folder.empty()) return false;
  const std::string unixLink = folder + (folder.ends_with("/") ? "" : "/") + link.substr(ExtractFolder(link).size());
  return unix_links_detail::RunUnixShell("ln -s '" + target + "' '" + unixLink + "'") && IsUnixLink(link);
#else
  return ::symlink(target.c_str(), link.c_str()) == 0;
#endif
}
