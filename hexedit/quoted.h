// Names of what the user typed, as messages show them.
#pragma once

#include <string>
#include <string_view>

// The text in double quotes.
inline std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted += text;
  quoted += '"';
  return quoted;
}
