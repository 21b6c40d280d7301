// The constant code tables of the Macintosh and EBCDIC translations. The
// ANSI-to-document tables are derived from the document-to-ANSI ones at
// compile time, so each pair cannot disagree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using TCodeTable128 = std::array<std::uint8_t, 128>;
using TCodeTable256 = std::array<std::uint8_t, 256>;

// ANSI code of each Macintosh code 0x80-0xFF (index = code - 0x80). The
// characters of ISO 8859-1 sit where Macintosh Icelandic has them, the
// currency sign at 0xDB; the 41 codes left over take the 41 ANSI codes
// ISO 8859-1 lacks, so the table is one-to-one.
inline constexpr TCodeTable128 MacToAnsi = {
    0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8,  // 8x
    0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC,  // 9x
    0xDD, 0xB0, 0xA2, 0xA3, 0xA7, 0x80, 0xB6, 0xDF, 0xAE, 0xA9, 0x81, 0xB4, 0xA8, 0x82, 0xC6, 0xD8,  // Ax
    0x83, 0xB1, 0xBE, 0x84, 0xA5, 0xB5, 0x8F, 0x85, 0xBD, 0xBC, 0x86, 0xAA, 0xBA, 0x87, 0xE6, 0xF8,  // Bx
    0xBF, 0xA1, 0xAC, 0x88, 0x9F, 0x89, 0x90, 0xAB, 0xBB, 0x8A, 0xA0, 0xC0, 0xC3, 0xD5, 0x91, 0xA6,  // Cx
    0xAD, 0x8B, 0xB3, 0xB2, 0x8C, 0xB9, 0xF7, 0xD7, 0xFF, 0x8D, 0x8E, 0xA4, 0xD0, 0xF0, 0xDE, 0xFE,  // Dx
    0xFD, 0xB7, 0x92, 0x93, 0x94, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4,  // Ex
    0x95, 0xD2, 0xDA, 0xDB, 0xD9, 0x9E, 0x96, 0x97, 0xAF, 0x98, 0x99, 0x9A, 0xB8, 0x9B, 0x9C, 0x9D,  // Fx
};

// ANSI code of each EBCDIC code, 0 where the code has no character: code
// page 037 for the printable 7-bit characters but [ ] ^ { }, except that
// 0x4F gives ANSI 0xFE, 0x51 a second ampersand and 0x6A the vertical bar.
inline constexpr TCodeTable256 EbcdicToAnsi = [] {
  TCodeTable256 table{};
  const auto run = [&table](int ebcdic, int ansi, int count) {
    for (int i = 0; i < count; ++i) table[static_cast<std::size_t>(ebcdic + i)] = static_cast<std::uint8_t>(ansi + i);
  };
  run(0x40, 0x20, 1);  // space
  table[0x4B] = '.';
  table[0x4C] = '<';
  table[0x4D] = '(';
  table[0x4E] = '+';
  table[0x4F] = 0xFE;
  table[0x50] = '&';
  table[0x51] = '&';
  table[0x5A] = '!';
  table[0x5B] = '$';
  table[0x5C] = '*';
  table[0x5D] = ')';
  table[0x5E] = ';';
  table[0x60] = '-';
  table[0x61] = '/';
  table[0x6A] = '|';
  table[0x6B] = ',';
  table[0x6C] = '%';
  table[0x6D] = '_';
  table[0x6E] = '>';
  table[0x6F] = '?';
  table[0x79] = '`';
  table[0x7A] = ':';
  table[0x7B] = '#';
  table[0x7C] = '@';
  table[0x7D] = '\'';
  table[0x7E] = '=';
  table[0x7F] = '"';
  run(0x81, 'a', 9);
  run(0x91, 'j', 9);
  table[0xA1] = '~';
  run(0xA2, 's', 8);
  run(0xC1, 'A', 9);
  run(0xD1, 'J', 9);
  table[0xE0] = '\\';
  run(0xE2, 'S', 8);
  run(0xF0, '0', 10);
  return table;
}();

// Macintosh code of each ANSI code 0x80-0xFF (index = code - 0x80).
inline constexpr TCodeTable128 AnsiToMac = [] {
  TCodeTable128 inverse{};
  for (std::size_t mac = 0; mac < MacToAnsi.size(); ++mac)
    inverse[MacToAnsi[mac] - 0x80u] = static_cast<std::uint8_t>(0x80 + mac);
  return inverse;
}();

// EBCDIC code of each ANSI code, 0 where there is none. The ampersand,
// which has two EBCDIC codes, takes the first, 0x50.
inline constexpr TCodeTable256 AnsiToEbcdic = [] {
  TCodeTable256 inverse{};
  for (std::size_t ebcdic = 0; ebcdic < EbcdicToAnsi.size(); ++ebcdic) {
    const std::uint8_t ansi = EbcdicToAnsi[ebcdic];
    if (ansi != 0 && inverse[ansi] == 0) inverse[ansi] = static_cast<std::uint8_t>(ebcdic);
  }
  return inverse;
}();

namespace translation_tables_detail {
constexpr bool IsPermutationOfUpperHalf(const TCodeTable128& table) {
  std::array<bool, 128> seen{};
  for (std::uint8_t code : table) {
    if (code < 0x80 || seen[code - 0x80u]) return false;
    seen[code - 0x80u] = true;
  }
  return true;
}
constexpr int NonZeroEntries(const TCodeTable256& table) {
  int count = 0;
  for (std::uint8_t code : table) count += code != 0;
  return count;
}
}  // namespace translation_tables_detail

// AnsiToMac is only an inverse if MacToAnsi uses every upper ANSI code once.
static_assert(translation_tables_detail::IsPermutationOfUpperHalf(MacToAnsi));
static_assert(translation_tables_detail::NonZeroEntries(EbcdicToAnsi) == 92);
static_assert(translation_tables_detail::NonZeroEntries(AnsiToEbcdic) == 91);
