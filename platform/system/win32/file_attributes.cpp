/*
 * Answers questions about one path through the Win32 wide-character attribute calls, converting
 * each UTF-8 name with WideFromUtf8 first. The functions share no state and can be called in any
 * order: a read-only test, an attribute reset, a size-and-write-time stamp, and a sorting of the
 * path into missing, too long, folder, device or file.
 */
#include <windows.h>

#include "platform/system/filesystem.h"
#include "platform/system/win32/unicode.h"

bool HasReadOnlyAttribute(const std::string& name) {
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(name).c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so it must be ruled out first or an unreadable path
  // would count as read-only.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Every other attribute, read-only included, is cleared; failure is ignored.
void SetArchiveOnlyAttribute(const std::string& name) {
  ::SetFileAttributesW(WideFromUtf8(name).c_str(), FILE_ATTRIBUTE_ARCHIVE);
}

std::optional<TFileStamp> FileStamp(const std::string& name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(WideFromUtf8(name).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  const auto join = [](DWORD high, DWORD low) {
    // High word shifted up, low word joined: high 1 and low 5 give 4294967301.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
  };
  return TFileStamp{join(data.nFileSizeHigh, data.nFileSizeLow),
                    join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}

TPathKind KindOfPath(const std::string& name) {
  const std::wstring wide = WideFromUtf8(name);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Read at once, before another call can overwrite the last error.
    const DWORD error = ::GetLastError();
    // Past MAX_PATH a plain path cannot be reached at all; Wine then says
    // "not found" rather than "too long".
    if (wide.size() >= MAX_PATH && !wide.starts_with(L"\\\\?\\")) return TPathKind::TooLong;
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? TPathKind::Missing
           : error == ERROR_FILENAME_EXCED_RANGE                          ? TPathKind::TooLong
                                                                          : TPathKind::Unknown;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return TPathKind::Folder;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return TPathKind::Special;
  // A device name such as NUL or COM1 has the attributes of a file.
  const HANDLE file = ::CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened still counts as a file, not as special.
  if (file == INVALID_HANDLE_VALUE) return TPathKind::File;
  const DWORD type = ::GetFileType(file);
  ::CloseHandle(file);
  return type == FILE_TYPE_DISK ? TPathKind::File : TPathKind::Special;
}
