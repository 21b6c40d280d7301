#include <windows.h>

#include "platform/filesystem.h"
#include "platform/win32/unicode.h"

bool HasReadOnlyAttribute(const std::string& name) {
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool ReplaceFileAtomically(const std::string& replacement, const std::string& target) {
  const std::wstring from = WideFromUtf8(replacement);
  const std::wstring to = WideFromUtf8(target);
  // ReplaceFileW keeps the target's attributes; a new target needs a plain move.
  if (::GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES)
    return ::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void SetArchiveOnlyAttribute(const std::string& name) {
  ::SetFileAttributesW(WideFromUtf8(name).c_str(), FILE_ATTRIBUTE_ARCHIVE);
}
