/*
 * Converts typed or pasted text between UTF-8, UTF-16 and single bytes of the system's ANSI code
 * page. AnsiFromUtf8 and AnsiFromUtf16 decode their input to code points and feed each one to a
 * TConversion. The TConversion maps it through CodePages(); at the first character with no code it
 * drops the bytes gathered so far and keeps a message from Refusal instead. Utf16FromUtf8 shares
 * DecodeUtf8 and gives nothing for input it cannot take.
 */
#include "hexedit/ansi_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/system/code_pages/code_pages.h"

namespace {

// DecodeUtf8 returns U+FFFD for a broken sequence, so a real U+FFFD can only be told from a broken
// one by its bytes, as Utf16FromUtf8 does.
constexpr char32_t Invalid = 0xFFFD;

// Picks 1 to 4 bytes by the code point's size. For example, U+20AC is below 0x10000, so it gives
// 0xE2 (0xE0 | 2), 0x82 and 0xAC.
std::string Utf8Of(char32_t character) {
  std::string text;
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (character >> 18));
    text += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
  return text;
}

std::string Refusal(char32_t character, int position) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  // A broken sequence or a lone surrogate has nothing to show. (Appended
  // piece by piece: GCC 12 warns wrongly about a chain of + here.)
  const bool showable = character != Invalid && (character < 0xD800 || character > 0xDFFF);
  std::string text = "The character ";
  if (showable) {
    text += '"';
    text += Utf8Of(character);
    text += "\" (";
    text += code;
    text += ')';
  } else {
    text += code;
  }
  text += " at position ";
  text += std::to_string(position);
  text += " has no code in the system's ANSI code page.";
  return text;
}

// Feeds each character, counted from 1, to the conversion; stops at the first refusal.
class TConversion {
 public:
  bool Take(char32_t character) {
    // Counts characters, not bytes or code units: a whole UTF-8 sequence or a surrogate pair moves
    // the position by one.
    ++FPosition;
    // Below 0x80 the character is its own byte and the code page is not asked; above that,
    // CodePages() decides and gives nothing when the page has no code.
    const std::optional<std::uint8_t> code = character < 0x80
                                                 ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(character))
                                                 : CodePages().TypedCharToAnsi(character);
    if (!code) {
      // With the bytes cleared, only Error remains, so Valid() is false and no partial text is
      // left behind.
      FResult.Text.clear();
      FResult.Error = Refusal(character, FPosition);
      return false;
    }
    FResult.Text += static_cast<char>(*code);
    return true;
  }
  TAnsiText Result() && { return std::move(FResult); }

 private:
  TAnsiText FResult;
  int FPosition = 0;
};

// The character starting at text[at], and how many bytes it takes; a broken
// sequence is one invalid character of one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  length = 1;
  int extra = 0;
  char32_t character = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    character = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    character = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    character = lead & 0x07;
  } else {
    return Invalid;
  }
  // The lead needs extra continuation bytes after it; if they would run past the end, only the
  // lead is consumed and it is reported invalid.
  if (at + extra >= text.size()) return Invalid;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    // On a byte that does not continue the sequence, length stays 1, so decoding resumes at that
    // byte rather than skipping it.
    if ((next & 0xC0) != 0x80) return Invalid;
    character = (character << 6) | (next & 0x3F);
  }
  length = static_cast<std::size_t>(extra) + 1;
  return character;
}

}  // namespace

std::string Utf8OfAnsi(char code) { return Utf8Of(CodePages().AnsiToUnicode(static_cast<std::uint8_t>(code))); }

TAnsiText AnsiFromUtf8(std::string_view utf8) {
  TConversion conversion;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    if (!conversion.Take(DecodeUtf8(utf8, at, length))) break;
    at += length;
  }
  return std::move(conversion).Result();
}

TAnsiText AnsiFromUtf16(std::u16string_view utf16) {
  TConversion conversion;
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    char32_t character = utf16[at];
    // Only a high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600 and skips the second unit. Any other surrogate reaches Take as it is,
    // and Refusal names it by code only.
    if (character >= 0xD800 && character <= 0xDBFF && at + 1 < utf16.size() && utf16[at + 1] >= 0xDC00 &&
        utf16[at + 1] <= 0xDFFF) {
      character = 0x10000 + ((character - 0xD800) << 10) + (utf16[at + 1] - 0xDC00);
      ++at;
    }
    if (!conversion.Take(character)) break;
  }
  return std::move(conversion).Result();
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8) {
  std::u16string units;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    const char32_t character = DecodeUtf8(utf8, at, length);
    // The three bytes of a real U+FFFD also decode to Invalid and are kept; any other Invalid is a
    // broken sequence.
    const bool broken = character == Invalid && utf8.substr(at, length) != "\xEF\xBF\xBD";
    if (broken || (character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) return std::nullopt;
    if (character >= 0x10000) {
      // Above 0xFFFF this writes a surrogate pair: for 0x1F600, 0x1F600 - 0x10000 = 0xF600, giving
      // 0xD800 + 0x3D and 0xDC00 + 0x200.
      units += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(character);
    }
    at += length;
  }
  return units;
}
