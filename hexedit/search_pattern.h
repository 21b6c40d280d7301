// Reading what a user asks Find to look for: text, hex bytes, integers or
// floating-point numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text is ANSI text in the current translation; UTF-16 text is looked for as
// its code units in the byte order named, untranslated.
enum class TPatternKind : std::uint8_t { pkText, pkHexBytes, pkInteger, pkFloat, pkUtf16LE, pkUtf16BE };

inline bool IsUtf16(TPatternKind kind) { return kind == TPatternKind::pkUtf16LE || kind == TPatternKind::pkUtf16BE; }

// How numbers become bytes: 8, 16, 32 or 64 bits (floats 32 or 64), in
// the order of the bytes in the file.
struct TNumberFormat {
  int Bits = 32;
  bool Unsigned = false;
  bool BigEndian = false;
};

struct TSearchPattern {
  std::vector<std::uint8_t> Bytes;
  // Set when the text is no pattern; what to tell the user.
  std::string Error;
  bool Valid() const { return Error.empty(); }
};

// Hex bytes: pairs of hex digits, optionally split by blanks or commas; a
// lone digit between separators is one byte ("0 1f" is 00 1F). Text: the
// bytes of ANSI text as typed; the search brings them into the translation.
// UTF-16: UTF-8 text as typed, as UTF-16 code units in the kind's byte order.
// Integers and floats: one or more numbers split the same way, each stored
// as the format says. An integer is decimal, or hex after 0x or $, and must
// fit the width and signedness; a float is decimal, with an optional
// exponent, or inf.
TSearchPattern ParseSearchPattern(std::string_view text, TPatternKind kind, const TNumberFormat& number = {});

// The pattern as the user typed it back in a message: hex bytes spaced, text quoted.
std::string PatternDescription(std::string_view text, TPatternKind kind, const TNumberFormat& number = {});
