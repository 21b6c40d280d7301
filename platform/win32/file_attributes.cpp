/*
 * Checks and sets file attributes for a UTF-8 name.
 */
#include <windows.h>

#include "platform/filesystem.h"
#include "platform/win32/unicode.h"

bool HasReadOnlyAttribute(const std::string& name) {
  const DWORD attributes = ::GetFileAttributesW(WideFromUtf8(name).c_str());
  // A file whose attributes cannot be read counts as not read-only.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

// Replaces every attribute with archive alone, which also clears read-only.
void SetArchiveOnlyAttribute(const std::string& name) {
  ::SetFileAttributesW(WideFromUtf8(name).c_str(), FILE_ATTRIBUTE_ARCHIVE);
}
