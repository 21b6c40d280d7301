// The texts the clipboard carries besides the exact bytes: hex digits, a C
// array, Base64 and the characters a character set shows, each made from
// bytes and, where that makes sense, read back into bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/document/translation.h"

enum class TTextFormat : std::uint8_t {
  tfHex,         // "41 42 0A"
  tfCArray,      // "{0x41, 0x42, 0x0A}"
  tfBase64,      // "QUIK"
  tfCharacters,  // "AB\n" through a character set
};
using enum TTextFormat;

// How many characters the text of count bytes has, so that a block for it
// can be allocated before a byte is read.
std::size_t EncodedLength(TTextFormat format, std::size_t count);

// Makes the text of a run of bytes from pieces, so that a large run never
// has to be held twice: the pieces given one after another make the same
// text as the whole run at once. Base64 pieces must hold a multiple of 3
// bytes, all but the last.
class TTextEncoder {
 public:
  // total: the bytes of the whole run. Characters: bytes the character set
  // has no character for, and the byte that shows as 0, become mask, since
  // text ends at its first 0.
  TTextEncoder(TTextFormat format, std::size_t total, TTranslationType translation = ttAnsi, char mask = '.');
  // Writes the text of the next piece at out (room for EncodedLength of
  // the piece's share of the run) and gives the characters written.
  std::size_t Encode(std::span<const std::uint8_t> piece, char* out);

 private:
  TTextFormat FFormat;
  std::size_t FTotal;
  std::size_t FDone = 0;
  TTranslationType FTranslation;
  char FMask;
};

// The whole text of a run of bytes at once.
std::string EncodeText(TTextFormat format, std::span<const std::uint8_t> bytes, TTranslationType translation = ttAnsi,
                       char mask = '.');

struct TDecodedBytes {
  std::vector<std::uint8_t> Bytes;
  // Empty when the text was read; otherwise what is wrong with it.
  std::string Error;
  bool Valid() const { return Error.empty(); }
};

// Hex digits in pairs, separated by blanks, line breaks or commas or not at
// all; a pair may have "0x" before it and the whole may stand in braces, so
// that a C array reads back as well.
TDecodedBytes DecodeHexText(std::string_view text);
// Base64 with its padding; line breaks and blanks are skipped.
TDecodedBytes DecodeBase64(std::string_view text);
// ANSI characters into the bytes a character set stores for them.
TDecodedBytes DecodeCharacters(std::string_view ansi, TTranslationType translation);

// "7-bit ASCII": a character set as the View menu names it, without its mnemonic.
std::string_view CharacterSetName(TTranslationType translation);
