// Reading what a user asks Find to look for: hex bytes or text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TPatternKind : std::uint8_t { pkText, pkHexBytes };

struct TSearchPattern {
  std::vector<std::uint8_t> Bytes;
  // Set when the text is no pattern; what to tell the user.
  std::string Error;
  bool Valid() const { return Error.empty(); }
};

// Hex bytes: pairs of hex digits, optionally split by blanks or commas; a
// lone digit between separators is one byte ("0 1f" is 00 1F). Text: the
// bytes of ANSI text as typed; the search brings them into the translation.
TSearchPattern ParseSearchPattern(std::string_view text, TPatternKind kind);

// The pattern as the user typed it back in a message: hex bytes spaced, text quoted.
std::string PatternDescription(std::string_view text, TPatternKind kind);
