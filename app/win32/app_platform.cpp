/*
 * Implements TAppPlatform with Win32 calls, converting between the UTF-8 strings used elsewhere
 * and the wide strings the API takes. Failures in the module name or the registry come back as
 * empty strings. The one exception is a registry value of a non-string type, which throws.
 */
#include "app/win32/app_platform.h"

#include <windows.h>

#include "platform/system/process.h"
#include "platform/win32/application.h"
#include "platform/win32/handles.h"
#include "platform/win32/message_dialog.h"
#include "platform/system/win32/unicode.h"

std::string TWin32AppPlatform::ProgramFileName() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    // When the name is cut short, the call returns the full buffer size, so only a length below
    // the size proves the name is complete. The buffer is then doubled from 260 to 520 and so on.
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return Utf8FromWide(name);
    }
    name.resize(name.size() * 2);  // cut short: try a longer buffer
  }
}

std::string TWin32AppPlatform::ReadMachineString(const std::string& key, const std::string& value) {
  // The key is given absolute, from the root; the API takes it relative to the root.
  const std::string_view relative = !key.empty() && key.front() == '\\' ? std::string_view(key).substr(1) : key;
  HKEY opened = nullptr;
  if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, WideFromUtf8(relative).c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
    return {};
  // The handle is handed to TRegistryKey right after opening, so every later return, the throw
  // included, goes through its destructor.
  const TRegistryKey owned(opened);

  const std::wstring name = WideFromUtf8(value);
  DWORD type = 0;
  DWORD size = 0;
  // A null buffer asks only for the type and the size in bytes.
  if (::RegQueryValueExW(opened, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
  // REG_EXPAND_SZ text is returned as stored, with its environment references unexpanded.
  if (type != REG_SZ && type != REG_EXPAND_SZ) throw Exception("Invalid data type for '" + value + "'");

  // One spare character beyond the reported size, so a 10-byte value gets a 6-character buffer.
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  DWORD read = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (::RegQueryValueExW(opened, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &read) !=
      ERROR_SUCCESS)
    return {};
  // read holds the bytes actually written, which may be fewer than the buffer.
  text.resize(read / sizeof(wchar_t));
  // Stored strings may or may not carry their terminating nulls.
  while (!text.empty() && text.back() == L'\0') text.pop_back();
  return Utf8FromWide(text);
}

void TWin32AppPlatform::MessageDlg(const std::string& text, TMsgDlgType type) {
  switch (type) {
    case mtError:
      ShowMessageDialog("Error", text, IDI_HAND);
      break;
    case mtInformation:
      ShowMessageDialog("Information", text, IDI_ASTERISK);
      break;
    case mtWarning:
      ShowMessageDialog("Warning", text, IDI_EXCLAMATION);
      break;
    case mtConfirmation:
      ShowMessageDialog("Confirm", text, IDI_QUESTION);
      break;
  }
}

void TWin32AppPlatform::Terminate() { Application.Terminate(); }

std::unique_ptr<TRunningProcess> TWin32AppPlatform::StartProcess(const std::string& commandLine,
                                                                 const std::string& folder, int showCmd) {
  return LaunchProcess(commandLine, folder, showCmd);
}

void TWin32AppPlatform::SetScreenCursor(TCursor cursor) { Application.SetScreenCursor(cursor); }
