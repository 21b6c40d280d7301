/*
 * Reads the running executable's version resource and takes its texts from the first translation
 * listed. The module's path is found first, growing the buffer until it fits; then the whole block
 * is loaded and queried. A failed step leaves every text not yet read empty.
 */
#include "hexedit/win32/version_info.h"

#include <windows.h>

#include <cstdio>
#include <vector>

#include "platform/system/win32/unicode.h"

namespace {

std::wstring ModuleFileName() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // GetModuleFileNameW returns the full buffer size when it cuts the path, so only a shorter
    // length proves the path fit; otherwise the buffer doubles, from 260 to 520.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

TProgramVersion ReadProgramVersion() {
  TProgramVersion version;
  const std::wstring module = ModuleFileName();
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(module.c_str(), &ignored);
  if (size == 0) return version;
  std::vector<BYTE> block(size);
  if (!::GetFileVersionInfoW(module.c_str(), 0, size, block.data())) return version;

  // The texts live under the first language and code page the resource lists.
  struct TLanguage {
    WORD Language;
    WORD CodePage;
  };
  void* data = nullptr;
  UINT length = 0;
  if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &data, &length) || length < sizeof(TLanguage))
    return version;
  const auto language = *static_cast<const TLanguage*>(data);
  wchar_t prefix[64];
  // The language and the code page are written as four hex digits each; language 0x0001 with code
  // page 0x0002 gives "00010002".
  std::swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", language.Language, language.CodePage);
  const auto text = [&](const wchar_t* name) -> std::string {
    void* value = nullptr;
    UINT characters = 0;
    if (!::VerQueryValueW(block.data(), (std::wstring(prefix) + name).c_str(), &value, &characters) ||
        characters == 0)
      return {};
    std::wstring wide(static_cast<const wchar_t*>(value), characters);
    // The reported count may include the terminator; cutting at the first null drops it.
    wide.resize(std::wcslen(wide.c_str()));
    return Utf8FromWide(wide);
  };
  version.CompanyName = text(L"CompanyName");
  version.ProductName = text(L"ProductName");
  version.Version = text(L"ProductVersion");
  version.Copyright = text(L"LegalCopyright");
  version.Licence = text(L"Comments");
  return version;
}
