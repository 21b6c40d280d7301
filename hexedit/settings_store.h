// Where the program keeps what it remembers between runs: named texts and
// numbers under one place of the user's own settings (on Windows a key of
// the user's registry hive). A value that is missing or of the other kind
// reads as nothing, so a damaged store never stops the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class TSettingsStore {
 public:
  virtual ~TSettingsStore() = default;
  virtual std::optional<std::string> ReadText(const std::string& name) = 0;
  virtual std::optional<std::int32_t> ReadNumber(const std::string& name) = 0;
  // Failures to write are ignored: remembering is a convenience.
  virtual void WriteText(const std::string& name, const std::string& value) = 0;
  virtual void WriteNumber(const std::string& name, std::int32_t value) = 0;
  virtual void Remove(const std::string& name) = 0;
};
