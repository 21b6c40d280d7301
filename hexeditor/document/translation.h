// Conversions between ANSI characters, which a hex editor shows and the
// keyboard delivers, and document bytes in the code page that a
// TTranslationType names. The OEM conversions are the platform's
// (platform/system/code_pages/code_pages.h).
#pragma once

#include <cstdint>

enum class TTranslationType : std::uint8_t { ttAnsi, ttDos8, ttASCII, ttMac, ttEBCDIC };
using enum TTranslationType;

// The ANSI character a document byte shows in the character pane: maskChar
// where the translation has no character for it, and, with maskWhiteSpaces,
// for every character below the space.
char TranslateToDisplay(TTranslationType translation, char maskChar, bool maskWhiteSpaces, std::uint8_t code);
// The byte a typed ANSI character stores; 0 when it cannot be entered.
std::uint8_t TranslateFromInput(TTranslationType translation, char character);

// Converts count bytes of ANSI text at source into the codes of kind at
// dest; source and dest may be the same buffer. Nothing happens for a count
// below 1; an unknown kind leaves dest unwritten.
void TranslateBuffer(TTranslationType kind, const std::uint8_t* source, std::uint8_t* dest, std::int32_t count);

// One character between the OEM and ANSI pages; 0 stays 0.
char OemToAnsiChar(std::uint8_t code);
std::uint8_t AnsiToOemChar(char character);
