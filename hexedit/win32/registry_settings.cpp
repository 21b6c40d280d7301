/*
 * Keeps settings as named values of one key under HKEY_CURRENT_USER, converting names and texts
 * between UTF-8 and UTF-16 at each call. Reads go through Read, which opens the key for query only
 * and returns the raw type and data; the typed readers then check the type before decoding. Writes
 * go through Write, which creates the key when it is missing. Each call opens and closes the key
 * itself, so no handle is held between calls. A missing key or value, or a failed call, reads as
 * nothing, and a failed write or removal is silently dropped.
 */
#include "hexedit/win32/registry_settings.h"

#include <cstring>

#include "platform/scope_exit.h"
#include "platform/system/win32/unicode.h"

TRegistrySettings::TRegistrySettings(std::string keyPath) : FKeyPath(WideFromUtf8(keyPath)) {}

std::optional<std::pair<DWORD, std::wstring>> TRegistrySettings::Read(const std::string& name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, FKeyPath.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return std::nullopt;
  const TScopeExit closeKey{[key] { ::RegCloseKey(key); }};
  const std::wstring valueName = WideFromUtf8(name);
  DWORD type = 0;
  DWORD size = 0;
  // This first query passes a null buffer, so it only reports the value's size in bytes.
  if (::RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
    return std::nullopt;
  // Room for a terminator the stored text may lack.
  std::wstring data(size / sizeof(wchar_t) + 2, L'\0');
  // The second query may fill the whole buffer, including the two spare characters; afterwards it
  // holds the number of bytes actually written.
  size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (::RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return std::nullopt;
  // An odd byte count is rounded up so a trailing half character is kept; for example, 7 bytes
  // give 4 wchar_t.
  data.resize(size / sizeof(wchar_t) + (size % sizeof(wchar_t) ? 1 : 0));
  return std::pair{type, std::move(data)};
}

std::optional<std::string> TRegistrySettings::ReadText(const std::string& name) {
  auto value = Read(name);
  if (!value || value->first != REG_SZ) return std::nullopt;
  std::wstring& text = value->second;
  // Cutting at the first null drops both the stored terminator and the spare room Read added.
  text.resize(std::wcslen(text.c_str()));
  return Utf8FromWide(text);
}

std::optional<std::int32_t> TRegistrySettings::ReadNumber(const std::string& name) {
  const auto value = Read(name);
  // A DWORD takes 4 bytes, which is two wchar_t, so fewer than two characters is too little data
  // to copy.
  if (!value || value->first != REG_DWORD || value->second.size() < 2) return std::nullopt;
  DWORD number = 0;
  std::memcpy(&number, value->second.data(), sizeof(number));
  return static_cast<std::int32_t>(number);
}

void TRegistrySettings::Write(const std::string& name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  if (::RegCreateKeyExW(HKEY_CURRENT_USER, FKeyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return;
  const TScopeExit closeKey{[key] { ::RegCloseKey(key); }};
  ::RegSetValueExW(key, WideFromUtf8(name).c_str(), 0, type, static_cast<const BYTE*>(data), size);
}

void TRegistrySettings::WriteText(const std::string& name, const std::string& value) {
  const std::wstring text = WideFromUtf8(value);
  // The size counts the terminating null, so a 3-character text writes 8 bytes.
  Write(name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void TRegistrySettings::WriteNumber(const std::string& name, std::int32_t value) {
  // A negative number keeps its bit pattern as a DWORD, and ReadNumber's cast turns it back into
  // the same value.
  const auto number = static_cast<DWORD>(value);
  Write(name, REG_DWORD, &number, sizeof(number));
}

void TRegistrySettings::Remove(const std::string& name) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, FKeyPath.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  const TScopeExit closeKey{[key] { ::RegCloseKey(key); }};
  ::RegDeleteValueW(key, WideFromUtf8(name).c_str());
}
