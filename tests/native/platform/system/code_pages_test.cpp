// The code-page service: the table-driven conversions both builds use, and
// the portable build's generated tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

#include "platform/system/code_pages/code_pages.h"
#include "platform/system/code_pages/table_code_pages.h"
#ifndef _WIN32
#include "platform/system/code_pages/portable/code_pages.h"
#include "platform/system/code_pages/portable/code_page_tables.h"
#endif

namespace {

TCodePageTables IdentityTablesWith(std::array<std::uint8_t, 256> lower) {
  TCodePageTables tables{};
  std::iota(tables.OemToAnsiTable.begin(), tables.OemToAnsiTable.end(), 0);
  tables.AnsiToOemTable = tables.OemToAnsiTable;
  tables.AnsiLowerCaseTable = lower;
  for (int i = 0; i < 256; ++i) tables.AnsiToUnicodeTable[static_cast<std::size_t>(i)] = static_cast<char32_t>(i);
  return tables;
}

std::array<std::uint8_t, 256> AsciiAndUpperHalfFold() {
  std::array<std::uint8_t, 256> lower{};
  for (int i = 0; i < 256; ++i) {
    const bool upper = (i >= 'A' && i <= 'Z') || (i >= 0xC0 && i <= 0xDE && i != 0xD7);
    lower[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(upper ? i + 0x20 : i);
  }
  return lower;
}

// The fold goes eight 7-bit bytes at a time; it must agree with the table at
// every boundary of A-Z, in runs of every length and alignment, mixed with
// upper codes.
TEST(TableCodePages, LowerCasingAgreesWithTheTableForEveryRun) {
  const auto lower = AsciiAndUpperHalfFold();
  const TTableCodePages pages(IdentityTablesWith(lower));
  std::mt19937 random(7);
  const std::uint8_t edges[] = {'@', 'A', 'B', 'Y', 'Z', '[', '`', 'a', 'z', '{',
                                0x00, 0x7F, 0x80, 0xC0, 0xD7, 0xDE, 0xFF};
  for (int round = 0; round < 200; ++round) {
    std::vector<std::uint8_t> text(random() % 100);
    const bool sevenBitOnly = round % 2 == 0;
    for (auto& byte : text) {
      byte = edges[random() % std::size(edges)];
      if (sevenBitOnly) byte &= 0x7F;
    }
    std::vector<std::uint8_t> expected = text;
    for (auto& byte : expected) byte = lower[byte];
    const std::size_t offset = random() % 8;
    std::vector<std::uint8_t> folded(offset);
    folded.insert(folded.end(), text.begin(), text.end());
    pages.AnsiLowerCase(folded.data() + offset, text.size());
    EXPECT_EQ(std::vector<std::uint8_t>(folded.begin() + static_cast<std::ptrdiff_t>(offset), folded.end()), expected)
        << "round " << round;
  }
}

TEST(TableCodePages, LowerCasingFollowsATableThatAlsoFoldsOther7BitCodes) {
  auto lower = AsciiAndUpperHalfFold();
  lower['@'] = '`';  // not the plain A-Z fold: every byte must go through the table
  const TTableCodePages pages(IdentityTablesWith(lower));
  std::vector<std::uint8_t> text(16, '@');
  pages.AnsiLowerCase(text.data(), text.size());
  EXPECT_EQ(text, std::vector<std::uint8_t>(16, '`'));
}

// The system's table holds U+FFFD for a byte it cannot convert on its own (a
// lead byte of a double-byte page). Typing U+FFFD, or half of a surrogate
// pair, gives no code even where a table holds it.
TEST(TableCodePages, TypedReplacementCharacterAndSurrogateHalvesGiveNoCode) {
  TCodePageTables tables = IdentityTablesWith(AsciiAndUpperHalfFold());
  const char32_t refused[] = {0xFFFD, 0xD800, 0xDBFF, 0xDC00, 0xDFFF};
  for (std::size_t i = 0; i < std::size(refused); ++i) tables.AnsiToUnicodeTable[0x81 + i] = refused[i];
  tables.AnsiToUnicodeTable[0x90] = 0xD7FF;
  tables.AnsiToUnicodeTable[0x91] = 0xE000;
  const TTableCodePages pages(tables);
  for (const char32_t character : refused)
    EXPECT_EQ(pages.TypedCharToAnsi(character), std::nullopt) << std::hex << static_cast<std::uint32_t>(character);
  EXPECT_EQ(pages.TypedCharToAnsi(0xD7FF), std::optional<std::uint8_t>(0x90));
  EXPECT_EQ(pages.TypedCharToAnsi(0xE000), std::optional<std::uint8_t>(0x91));
  EXPECT_EQ(pages.TypedCharToAnsi(0), std::optional<std::uint8_t>(0));
  EXPECT_EQ(pages.TypedCharToAnsi(0xFF), std::optional<std::uint8_t>(0xFF));
}

TEST(CodePages, SetCodePagesReplacesAndRestoresThePlatformPages) {
  const TTableCodePages mirrored([] {
    TCodePageTables tables = IdentityTablesWith(AsciiAndUpperHalfFold());
    tables.OemToAnsiTable[0x80] = 0x41;
    return tables;
  }());
  SetCodePages(&mirrored);
  EXPECT_EQ(&CodePages(), &mirrored);
  EXPECT_EQ(CodePages().OemCodeToAnsi(0x80), 0x41);
  SetCodePages(nullptr);
  EXPECT_EQ(&CodePages(), &PlatformCodePages());
}

// Every character the ANSI page has is typed as its own code, whichever
// pages the system has.
TEST(CodePages, EveryAnsiCharacterTypedGivesItsCode) {
  const TCodePages& pages = PlatformCodePages();
  for (int code = 0; code < 256; ++code) {
    const char32_t character = pages.AnsiToUnicode(static_cast<std::uint8_t>(code));
    if (character == 0xFFFD) continue;
    EXPECT_EQ(pages.TypedCharToAnsi(character), std::optional<std::uint8_t>(code)) << code;
  }
}

#ifndef _WIN32

struct TPairCase {
  TCodePagePair Pair;
  std::uint8_t Oem;
  std::uint8_t Ansi;
};

// Characters both pages have, both ways.
constexpr TPairCase SameCharacter[] = {
    {TCodePagePair::Western, 0x80, 0xC7},          // Ç
    {TCodePagePair::Western, 0x81, 0xFC},          // ü
    {TCodePagePair::Western, 0xE1, 0xDF},          // ß
    {TCodePagePair::Western, 0x9F, 0x83},          // ƒ
    {TCodePagePair::Western, 0xFF, 0xA0},          // no-break space
    {TCodePagePair::CentralEuropean, 0xAC, 0xC8},  // Č
    {TCodePagePair::CentralEuropean, 0xFD, 0xF8},  // ř
    {TCodePagePair::CentralEuropean, 0xD8, 0xEC},  // ě
    {TCodePagePair::CentralEuropean, 0xA6, 0x8E},  // Ž
    {TCodePagePair::CentralEuropean, 0x85, 0xF9},  // ů
};

TEST(PortableCodePages, SameCharacterBothWays) {
  for (const auto& c : SameCharacter) {
    const TCodePages& pages = PortableCodePages(c.Pair);
    EXPECT_EQ(pages.OemCodeToAnsi(c.Oem), c.Ansi) << int(c.Oem);
    EXPECT_EQ(pages.AnsiCodeToOem(c.Ansi), c.Oem) << int(c.Ansi);
  }
}

// A missing character takes a single-character transliteration, else '?'.
TEST(PortableCodePages, BestFitForMissingCharacters) {
  const TCodePages& western = PortableCodePages(TCodePagePair::Western);
  EXPECT_EQ(western.AnsiCodeToOem(0xC0), 'A');  // À
  EXPECT_EQ(western.AnsiCodeToOem(0x8A), 'S');  // Š
  EXPECT_EQ(western.AnsiCodeToOem(0x80), '?');  // € would need three letters
  EXPECT_EQ(western.AnsiCodeToOem(0x81), '?');  // undefined in Windows-1252
  EXPECT_EQ(western.OemCodeToAnsi(0xC4), '-');  // ─
  EXPECT_EQ(western.OemCodeToAnsi(0xB3), '|');  // │
  EXPECT_EQ(western.OemCodeToAnsi(0xDA), '+');  // ┌
  EXPECT_EQ(western.OemCodeToAnsi(0xC9), '?');  // ╔
  const TCodePages& central = PortableCodePages(TCodePagePair::CentralEuropean);
  EXPECT_EQ(central.AnsiCodeToOem(0x80), '?');  // €
  EXPECT_EQ(central.AnsiCodeToOem(0x82), ',');  // ‚
  EXPECT_EQ(central.AnsiCodeToOem(0x84), '?');  // „ would need two commas
}

TEST(PortableCodePages, SevenBitCodesAndZeroAreTheSameEverywhere) {
  for (TCodePagePair pair : {TCodePagePair::Western, TCodePagePair::CentralEuropean}) {
    const TCodePages& pages = PortableCodePages(pair);
    for (int code = 0; code < 0x80; ++code) {
      const auto byte = static_cast<std::uint8_t>(code);
      EXPECT_EQ(pages.OemCodeToAnsi(byte), code);
      EXPECT_EQ(pages.AnsiCodeToOem(byte), code);
      EXPECT_EQ(pages.AnsiToUnicode(byte), static_cast<char32_t>(code));
    }
    std::uint8_t buffer[3] = {0xC7, 0, 'a'};
    pages.AnsiToOemBuffer(buffer, buffer, 3);
    EXPECT_EQ(buffer[0], pages.AnsiCodeToOem(0xC7));
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], 'a');
  }
}

TEST(PortableCodePages, LowerCaseFoldsTheLettersOfTheAnsiPage) {
  struct TCase {
    TCodePagePair Pair;
    std::uint8_t Code;
    std::uint8_t Lower;
  };
  constexpr TCase Cases[] = {
      {TCodePagePair::Western, 'A', 'a'},           {TCodePagePair::Western, 'Z', 'z'},
      {TCodePagePair::Western, '[', '['},           {TCodePagePair::Western, 0xC0, 0xE0},   // À
      {TCodePagePair::Western, 0xDE, 0xFE},         {TCodePagePair::Western, 0xD7, 0xD7},   // × stays
      {TCodePagePair::Western, 0xDF, 0xDF},         {TCodePagePair::Western, 0x8A, 0x9A},   // Š
      {TCodePagePair::Western, 0x9F, 0xFF},         {TCodePagePair::Western, 0xE0, 0xE0},   // Ÿ; à stays
      {TCodePagePair::CentralEuropean, 0xC8, 0xE8},  // Č
      {TCodePagePair::CentralEuropean, 0x8D, 0x9D},  // Ť
      {TCodePagePair::CentralEuropean, 0xA3, 0xB3},  // Ł
      {TCodePagePair::CentralEuropean, 0xBC, 0xBE},  // Ľ
      {TCodePagePair::CentralEuropean, 0xA5, 0xB9},  // Ą
  };
  for (const auto& c : Cases) {
    std::uint8_t text[1] = {c.Code};
    PortableCodePages(c.Pair).AnsiLowerCase(text, 1);
    EXPECT_EQ(text[0], c.Lower) << int(c.Code);
  }
}

TEST(PortableCodePages, AnsiCodesAsUnicodeForDrawing) {
  const TCodePages& western = PortableCodePages(TCodePagePair::Western);
  const TCodePages& central = PortableCodePages(TCodePagePair::CentralEuropean);
  EXPECT_EQ(western.AnsiToUnicode(0x80), U'€');
  EXPECT_EQ(western.AnsiToUnicode(0x81), U'\u0081');  // undefined: the C1 control
  EXPECT_EQ(western.AnsiToUnicode(0xC8), U'È');
  EXPECT_EQ(central.AnsiToUnicode(0xC8), U'Č');
  EXPECT_EQ(central.AnsiToUnicode(0xF8), U'ř');
}

// Typed characters into the ANSI page: the same character or nothing.
TEST(PortableCodePages, TypedCharactersBecomeTheirAnsiCodeOrNothing) {
  struct TCase {
    char32_t Typed;
    std::optional<std::uint8_t> Western, Central;
  };
  constexpr auto None = std::nullopt;
  const TCase Cases[] = {
      {U'A', 0x41, 0x41},
      {U'€', 0x80, 0x80},
      {U'š', 0x9A, 0x9A},
      {U'ž', 0x9E, 0x9E},
      {U'ř', None, 0xF8},
      {U'ů', None, 0xF9},
      {U'č', None, 0xE8},
      {U'ě', None, 0xEC},
      {U'ď', None, 0xEF},
      {U'Ř', None, 0xD8},
      {U'È', 0xC8, None},
      {U'ß', 0xDF, 0xDF},
      {U'\u0259', None, None},          // ə: its low byte is 'Y'
      {U'\u20AD', None, None},          // ₭: its low byte is 0xAD
      {0x2126, None, None},             // Ω: no single-byte look-alike
      {0xD83D, None, None},             // the halves of a surrogate pair
      {0xDE00, None, None},
      {0xFFFD, None, None},
      {U'\r', 0x0D, 0x0D},
  };
  const TCodePages& western = PortableCodePages(TCodePagePair::Western);
  const TCodePages& central = PortableCodePages(TCodePagePair::CentralEuropean);
  for (const TCase& c : Cases) {
    EXPECT_EQ(western.TypedCharToAnsi(c.Typed), c.Western) << std::hex << static_cast<std::uint32_t>(c.Typed);
    EXPECT_EQ(central.TypedCharToAnsi(c.Typed), c.Central) << std::hex << static_cast<std::uint32_t>(c.Typed);
  }
}

TEST(PortableCodePages, WesternPairIsThePlatformDefault) {
  EXPECT_EQ(&PlatformCodePages(), &PortableCodePages(TCodePagePair::Western));
}

#endif

}  // namespace
