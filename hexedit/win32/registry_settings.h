// The program's settings as values of one key under HKEY_CURRENT_USER:
// texts as REG_SZ (UTF-16, so a path such as C:\Users\Jiří\data.bin comes
// back as it went), numbers as REG_DWORD.
#pragma once

#include <windows.h>

#include <string>

#include "hexedit/settings_store.h"

class TRegistrySettings final : public TSettingsStore {
 public:
  // keyPath below HKEY_CURRENT_USER, made on the first write.
  explicit TRegistrySettings(std::string keyPath);

  std::optional<std::string> ReadText(const std::string& name) override;
  std::optional<std::int32_t> ReadNumber(const std::string& name) override;
  void WriteText(const std::string& name, const std::string& value) override;
  void WriteNumber(const std::string& name, std::int32_t value) override;
  void Remove(const std::string& name) override;

 private:
  // Raw value bytes and type; nothing when the value or the key is missing.
  std::optional<std::pair<DWORD, std::wstring>> Read(const std::string& name);
  void Write(const std::string& name, DWORD type, const void* data, DWORD size);

  std::wstring FKeyPath;
};
