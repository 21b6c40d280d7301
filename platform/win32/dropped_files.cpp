/*
 * Lets a window accept files dropped on it, and turns each WM_DROPFILES handle into a list of
 * UTF-8 names before releasing the drop.
 */
#include "platform/win32/dropped_files.h"

#include <shellapi.h>

#include "platform/system/win32/unicode.h"

void AcceptDroppedFiles(HWND window) { ::DragAcceptFiles(window, TRUE); }

std::vector<std::string> TakeDroppedFiles(WPARAM drop) {
  const auto handle = reinterpret_cast<HDROP>(drop);
  std::vector<std::string> names;
  const UINT count = ::DragQueryFileW(handle, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The length query leaves out the terminating null, hence the +1; the second call's count
    // trims the null off again.
    std::wstring name(::DragQueryFileW(handle, i, nullptr, 0) + 1, L'\0');
    name.resize(::DragQueryFileW(handle, i, name.data(), static_cast<UINT>(name.size())));
    names.push_back(Utf8FromWide(name));
  }
  ::DragFinish(handle);
  return names;
}
