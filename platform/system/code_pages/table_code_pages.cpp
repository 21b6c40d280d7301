/*
 * Table-driven code page conversions, with a fast path for lower-casing: when the table folds the
 * 7-bit half exactly as ASCII does, each run of eight 7-bit bytes is folded at once by word
 * arithmetic, and every other byte goes through the table.
 */
#include "platform/system/code_pages/table_code_pages.h"

#include <cstring>

namespace {

constexpr std::uint64_t EveryByte(std::uint8_t value) { return 0x0101010101010101ull * value; }

bool FoldsExactlyAsciiLetters(const std::array<std::uint8_t, 256>& lower) {
  for (int code = 0; code < 0x80; ++code) {
    const int expected = code >= 'A' && code <= 'Z' ? code + 0x20 : code;
    if (lower[static_cast<std::size_t>(code)] != expected) return false;
  }
  return true;
}

// Folds eight 7-bit bytes at once: each byte from 'A' to 'Z' gains 0x20.
// No byte is 0x80 or more, so the additions carry into no neighbour.
std::uint64_t FoldAsciiWord(std::uint64_t word) {
  const std::uint64_t atLeastA = word + EveryByte(0x80 - 'A');
  const std::uint64_t aboveZ = word + EveryByte(0x80 - 'Z' - 1);
  // Only bytes from 'A' to 'Z' carry into the high bit in the first sum but not the second. For
  // 'M' (0x4D), 0x4D+0x3F=0x8C and 0x4D+0x25=0x72, so 0x80 survives, and shifted right by two it
  // sets bit 0x20, giving 'm' (0x6D).
  const std::uint64_t upper = atLeastA & ~aboveZ & EveryByte(0x80);
  return word | (upper >> 2);
}

}  // namespace

TTableCodePages::TTableCodePages(const TCodePageTables& tables)
    : FTables(tables), FPlainAsciiFold(FoldsExactlyAsciiLetters(tables.AnsiLowerCaseTable)) {}

void TTableCodePages::AnsiToOemBuffer(const std::uint8_t* source, std::uint8_t* dest, std::size_t count) const {
  for (std::size_t i = 0; i < count; ++i) dest[i] = FTables.AnsiToOemTable[source[i]];
}

void TTableCodePages::AnsiLowerCase(std::uint8_t* text, std::size_t count) const {
  std::size_t i = 0;
  if (FPlainAsciiFold) {
    for (; i + 8 <= count; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, text + i, 8);
      // Any byte of 0x80 or more would break the no-carry rule, so those eight bytes go through
      // the table instead.
      if ((word & EveryByte(0x80)) != 0) {
        for (std::size_t j = i; j < i + 8; ++j) text[j] = FTables.AnsiLowerCaseTable[text[j]];
        continue;
      }
      word = FoldAsciiWord(word);
      std::memcpy(text + i, &word, 8);
    }
  }
  // Handles the tail of fewer than eight bytes, or the whole text when the fast path is off.
  for (; i < count; ++i) text[i] = FTables.AnsiLowerCaseTable[text[i]];
}
