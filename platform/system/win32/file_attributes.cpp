#include <windows.h>

#include "platform/system/filesystem.h"
#include "platform/system/win32/unicode.h"

bool HasReadOnlyAttribute(const std::string& name) {
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

void SetArchiveOnlyAttribute(const std::string& name) {
  ::SetFileAttributesW(WideFromUtf8(name).c_str(), FILE_ATTRIBUTE_ARCHIVE);
}

std::optional<TFileStamp> FileStamp(const std::string& name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(WideFromUtf8(name).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  const auto join = [](DWORD high, DWORD low) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
  };
  return TFileStamp{join(data.nFileSizeHigh, data.nFileSizeLow),
                    join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)};
}
