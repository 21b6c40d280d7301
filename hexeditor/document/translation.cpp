// The five character translations: which character a document byte shows,
// which byte a typed character stores, and which bytes a search text stands for.
#include "hexeditor/document/translation.h"

#include <cstring>

#include "hexeditor/document/translation_tables.h"
#include "platform/system/code_pages/code_pages.h"

namespace {

// Codes below the space are control characters: the display masks them on request and input
// refuses them.
constexpr std::uint8_t FirstPrintable = 0x20;
// Codes from here up form the upper half: the Mac tables are indexed from it, so code 0x80 reads
// entry 0, and ASCII shows and accepts none of them.
constexpr std::uint8_t FirstUpper = 0x80;

std::uint8_t Code(char character) { return static_cast<std::uint8_t>(character); }
char Character(std::uint8_t code) { return static_cast<char>(code); }

}  // namespace

char OemToAnsiChar(std::uint8_t code) { return Character(CodePages().OemCodeToAnsi(code)); }

std::uint8_t AnsiToOemChar(char character) { return CodePages().AnsiCodeToOem(Code(character)); }

void TranslateBuffer(TTranslationType kind, const std::uint8_t* source, std::uint8_t* dest, std::int32_t count) {
  if (count <= 0) return;
  const auto length = static_cast<std::size_t>(count);
  switch (kind) {
    case ttAnsi:
      // memmove, because source and dest may be the same buffer; the loops below also work in
      // place, since each reads source[i] before writing dest[i].
      if (source != dest) std::memmove(dest, source, length);
      return;
    case ttDos8:
    case ttASCII:
      // Unlike typing, a search text keeps its upper codes in 7-bit OEM.
      CodePages().AnsiToOemBuffer(source, dest, length);
      return;
    case ttMac:
      for (std::size_t i = 0; i < length; ++i)
        dest[i] = source[i] < FirstUpper ? source[i] : AnsiToMac[source[i] - FirstUpper];
      return;
    case ttEBCDIC:
      // The EBCDIC table covers all 256 codes, lower half included.
      for (std::size_t i = 0; i < length; ++i) dest[i] = AnsiToEbcdic[source[i]];
      return;
  }
}

char TranslateToDisplay(TTranslationType translation, char maskChar, bool maskWhiteSpaces, std::uint8_t code) {
  // Starting from maskChar keeps it for any case below that assigns nothing: ASCII upper codes and
  // EBCDIC codes whose table entry is 0.
  char shown = maskChar;
  switch (translation) {
    case ttAnsi:
      shown = Character(code);
      break;
    case ttDos8:
      shown = OemToAnsiChar(code);
      break;
    case ttASCII:
      if (code < FirstUpper) shown = OemToAnsiChar(code);
      break;
    case ttMac:
      shown = code < FirstUpper ? Character(code) : Character(MacToAnsi[code - FirstUpper]);
      break;
    case ttEBCDIC:
      if (EbcdicToAnsi[code] != 0) shown = Character(EbcdicToAnsi[code]);
      break;
  }
  // The test runs on the translated character, so an EBCDIC code that shows below the space is
  // masked too.
  if (maskWhiteSpaces && Code(shown) < FirstPrintable) shown = maskChar;
  return shown;
}

std::uint8_t TranslateFromInput(TTranslationType translation, char character) {
  const std::uint8_t code = Code(character);
  switch (translation) {
    case ttAnsi:
      return code < FirstPrintable ? 0 : code;
    case ttDos8:
      return code < FirstPrintable ? 0 : AnsiToOemChar(character);
    case ttASCII:
      // ASCII refuses upper codes, which its display never shows.
      return code < FirstPrintable || code >= FirstUpper ? 0 : AnsiToOemChar(character);
    case ttMac:
      if (code < FirstPrintable) return 0;
      return code < FirstUpper ? code : AnsiToMac[code - FirstUpper];
    case ttEBCDIC:
      // Unlike the other translations, EBCDIC puts control characters through its table too.
      return AnsiToEbcdic[code];
  }
  // Reached only for a value outside the enum.
  return 0;
}
