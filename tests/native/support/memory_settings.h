// A settings store in memory, with each value's kind, for the program's tests.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "hexedit/settings_store.h"

// Keeps settings in memory as a map from name to either text or a 32-bit number. A read returns
// nothing when the name is absent or holds the other kind, a write replaces whatever value the
// name held, and Remove drops it.
class TMemorySettings final : public TSettingsStore {
 public:
  std::optional<std::string> ReadText(const std::string& name) override {
    const auto found = Values.find(name);
    // A number stored under this name reads as absent here, not converted to text.
    if (found == Values.end() || !std::holds_alternative<std::string>(found->second)) return std::nullopt;
    return std::get<std::string>(found->second);
  }
  std::optional<std::int32_t> ReadNumber(const std::string& name) override {
    const auto found = Values.find(name);
    if (found == Values.end() || !std::holds_alternative<std::int32_t>(found->second)) return std::nullopt;
    return std::get<std::int32_t>(found->second);
  }
  void WriteText(const std::string& name, const std::string& value) override { Values[name] = value; }
  void WriteNumber(const std::string& name, std::int32_t value) override { Values[name] = value; }
  void Remove(const std::string& name) override { Values.erase(name); }

  std::map<std::string, std::variant<std::string, std::int32_t>> Values;
};
