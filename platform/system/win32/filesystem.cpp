// The file-system services on Windows, through the system's own wide-character
// calls: std::filesystem of the MinGW runtime differs from Windows in its
// details and is kept out of the programs altogether.
#include "platform/system/filesystem.h"

#include <windows.h>

#include "platform/system/win32/unicode.h"

TEntryInfo EntryInfo(const std::string& name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (name.empty() || !::GetFileAttributesExW(WideFromUtf8(name).c_str(), GetFileExInfoStandard, &data)) return {};
  if ((data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return {TEntryKind::Other, 0};
  const auto size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return {TEntryKind::File, static_cast<std::int64_t>(size)};
}

std::vector<std::string> FolderEntryNames(const std::string& folder) {
  std::wstring pattern = WideFromUtf8(folder);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' && pattern.back() != L':') pattern += L'\\';
  pattern += L'*';
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8FromWide(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

bool RemoveFile(const std::string& name) { return ::DeleteFileW(WideFromUtf8(name).c_str()) != 0; }

bool MoveFileOver(const std::string& from, const std::string& to) {
  return ::MoveFileExW(WideFromUtf8(from).c_str(), WideFromUtf8(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

std::string TemporaryFolder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  DWORD length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  if (length > folder.size()) {
    // The buffer was too small: length is what it needs, the terminator included.
    folder.assign(length, L'\0');
    length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
  }
  if (length == 0 || length > folder.size()) return {};
  folder.resize(length);
  return Utf8FromWide(folder);
}
