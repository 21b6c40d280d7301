// The five character translations: display, input, search text, and the
// constant Macintosh and EBCDIC tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "fake_code_pages.h"
#include "hexeditor/document/translation.h"
#include "hexeditor/document/translation_tables.h"

namespace {

// Ordinal 5, which the tests treat as lying outside the five translations, just as 255 does below.
constexpr auto NoSuchTranslation = static_cast<TTranslationType>(5);
constexpr auto LastOrdinal = static_cast<TTranslationType>(255);

// The mask character handed to every display call, so a masked code shows up as '*'.
constexpr std::uint8_t Mask = '*';

class TranslationTest : public ::testing::Test {
 protected:
  // Kept alive for each test so that the Dos8 cases go through the fake OEM page, where 0xC1 shows
  // as 0xBE.
  TFakeCodePages codePages;
  // Whitespace masking is on unless a case turns it off, and Mask is always the replacement
  // character.
  static std::uint8_t Shown(TTranslationType kind, std::uint8_t code, bool maskWhiteSpaces = true) {
    return static_cast<std::uint8_t>(TranslateToDisplay(kind, static_cast<char>(Mask), maskWhiteSpaces, code));
  }
  // A result of 0 means the character is refused for that translation.
  static std::uint8_t Stored(TTranslationType kind, std::uint8_t character) {
    return TranslateFromInput(kind, static_cast<char>(character));
  }
};

struct TDisplayCase {
  TTranslationType Kind;
  bool MaskWhiteSpaces;
  std::uint8_t Code;
  std::uint8_t Shown;
};

// Each row gives the code shown for one byte. ASCII masks 0xC1 even with whitespace masking off.
// EBCDIC masks 0x09 either way because no EBCDIC run gives 0x09 a character. The Mac rows agree
// with MacintoshInAnsi: 0x80 sits in row 0, column 0, giving 0xC4, and 0xA5 sits in row 2, column
// 5, giving 0x80.
constexpr TDisplayCase DisplayCases[] = {
    {ttAnsi, true, 0x41, 0x41},
    {ttAnsi, true, 0x7F, 0x7F},  // DEL and the 0x80-0x9F block are never masked
    {ttAnsi, true, 0x85, 0x85},
    {ttAnsi, true, 0x09, Mask},
    {ttAnsi, false, 0x09, 0x09},
    {ttDos8, true, 0xC1, 0xBE},  // through the platform's OEM page
    {ttDos8, true, 0x15, Mask},
    {ttDos8, false, 0x15, 0x15},
    {ttASCII, true, 0x41, 'A'},
    {ttASCII, true, 0xC1, Mask},
    {ttASCII, false, 0xC1, Mask},
    {ttMac, true, 0x41, 0x41},
    {ttMac, true, 0x80, 0xC4},
    {ttMac, true, 0xA5, 0x80},
    {ttMac, true, 0x09, Mask},
    {ttMac, false, 0x09, 0x09},
    {ttEBCDIC, true, 0xC1, 'A'},
    {ttEBCDIC, true, 0x40, ' '},
    {ttEBCDIC, true, 0x51, '&'},
    {ttEBCDIC, true, 0x4F, 0xFE},
    {ttEBCDIC, true, 0x6A, '|'},
    {ttEBCDIC, true, 0x00, Mask},
    {ttEBCDIC, true, 0x4A, Mask},
    {ttEBCDIC, true, 0xFF, Mask},
    {ttEBCDIC, true, 0x09, Mask},
    {ttEBCDIC, false, 0x09, Mask},
};

TEST_F(TranslationTest, DisplayOfBytes) {
  for (const auto& c : DisplayCases)
    EXPECT_EQ(Shown(c.Kind, c.Code, c.MaskWhiteSpaces), c.Shown)
        << "translation " << int(c.Kind) << " mask " << c.MaskWhiteSpaces << " code " << int(c.Code);
}

// Every one of the 256 codes must be masked for these ordinals, even with whitespace masking off,
// and every typed character must be refused.
TEST_F(TranslationTest, UnknownOrdinalShowsMaskAndRefusesInput) {
  for (TTranslationType kind : {NoSuchTranslation, LastOrdinal})
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(Shown(kind, static_cast<std::uint8_t>(code), false), Mask) << code;
      EXPECT_EQ(Stored(kind, static_cast<std::uint8_t>(code)), 0) << code;
    }
}

struct TInputCase {
  TTranslationType Kind;
  std::uint8_t Character;
  std::uint8_t Stored;
};

// These rows mostly invert the display rows, for example Mac 0xC4 back to 0x80 and EBCDIC 0xFE
// back to 0x4F. A 0 marks a refusal: ASCII refuses codes from 0x80 up, and EBCDIC refuses '[',
// '{', 0x7F and 0xC4 because no EBCDIC code maps to them.
constexpr TInputCase InputCases[] = {
    {ttAnsi, 'A', 'A'},
    {ttAnsi, 0xC1, 0xC1},
    {ttDos8, 0xBE, 0xC1},
    {ttDos8, TFakeCodePages::Section, TFakeCodePages::SectionOem},  // a low OEM code comes back as it is
    {ttASCII, 'A', 0x41},
    {ttASCII, 0xC1, 0},
    {ttASCII, 0x80, 0},
    {ttMac, 'a', 'a'},
    {ttMac, 0x7F, 0x7F},
    {ttMac, 0xC4, 0x80},
    {ttMac, 0x80, 0xA5},
    {ttEBCDIC, '&', 0x50},
    {ttEBCDIC, 'A', 0xC1},
    {ttEBCDIC, 0xFE, 0x4F},
    {ttEBCDIC, '[', 0},
    {ttEBCDIC, '{', 0},
    {ttEBCDIC, 0x7F, 0},
    {ttEBCDIC, 0xC4, 0},
};

TEST_F(TranslationTest, InputOfCharacters) {
  for (const auto& c : InputCases)
    EXPECT_EQ(Stored(c.Kind, c.Character), c.Stored) << "translation " << int(c.Kind) << " char " << int(c.Character);
}

// Only codes 0x00 to 0x1F are checked here; Mac 0x7F is still accepted, as InputCases shows.
TEST_F(TranslationTest, ControlCharactersAreRefusedInEveryTranslation) {
  for (TTranslationType kind : {ttAnsi, ttDos8, ttASCII, ttMac, ttEBCDIC})
    for (int character = 0; character < 0x20; ++character)
      EXPECT_EQ(Stored(kind, static_cast<std::uint8_t>(character)), 0) << int(kind) << " " << character;
}

// This holds only if no upper Macintosh code is masked, since a masked code would come back as '*'
// rather than as itself.
TEST_F(TranslationTest, EveryUpperMacintoshCodeComesBackFromItsCharacter) {
  for (int code = 0x80; code < 0x100; ++code) {
    const std::uint8_t shown = Shown(ttMac, static_cast<std::uint8_t>(code));
    EXPECT_EQ(Stored(ttMac, shown), code) << code;
  }
}

// ANSI code of every Macintosh code 0x80-0xFF, row by the high digit. The
// 87 characters that ISO 8859-1 has sit where Macintosh Icelandic puts them
// (the currency sign at 0xDB); the 41 other codes take the ANSI codes that
// set lacks, in the documented order.
constexpr std::uint8_t MacintoshInAnsi[8][16] = {
    {0xC4, 0xC5, 0xC7, 0xC9, 0xD1, 0xD6, 0xDC, 0xE1, 0xE0, 0xE2, 0xE4, 0xE3, 0xE5, 0xE7, 0xE9, 0xE8},
    {0xEA, 0xEB, 0xED, 0xEC, 0xEE, 0xEF, 0xF1, 0xF3, 0xF2, 0xF4, 0xF6, 0xF5, 0xFA, 0xF9, 0xFB, 0xFC},
    {0xDD, 0xB0, 0xA2, 0xA3, 0xA7, 0x80, 0xB6, 0xDF, 0xAE, 0xA9, 0x81, 0xB4, 0xA8, 0x82, 0xC6, 0xD8},
    {0x83, 0xB1, 0xBE, 0x84, 0xA5, 0xB5, 0x8F, 0x85, 0xBD, 0xBC, 0x86, 0xAA, 0xBA, 0x87, 0xE6, 0xF8},
    {0xBF, 0xA1, 0xAC, 0x88, 0x9F, 0x89, 0x90, 0xAB, 0xBB, 0x8A, 0xA0, 0xC0, 0xC3, 0xD5, 0x91, 0xA6},
    {0xAD, 0x8B, 0xB3, 0xB2, 0x8C, 0xB9, 0xF7, 0xD7, 0xFF, 0x8D, 0x8E, 0xA4, 0xD0, 0xF0, 0xDE, 0xFE},
    {0xFD, 0xB7, 0x92, 0x93, 0x94, 0xC2, 0xCA, 0xC1, 0xCB, 0xC8, 0xCD, 0xCE, 0xCF, 0xCC, 0xD3, 0xD4},
    {0x95, 0xD2, 0xDA, 0xDB, 0xD9, 0x9E, 0x96, 0x97, 0xAF, 0x98, 0x99, 0x9A, 0xB8, 0x9B, 0x9C, 0x9D},
};

TEST(TranslationTables, MacintoshTableHasTheIcelandicLettersAndItsInverse) {
  for (int mac = 0x80; mac < 0x100; ++mac) {
    // The row is the high digit less 8 and the column is the low digit; for example, 0xA5 gives
    // row 2, column 5, which is 0x80.
    const std::uint8_t ansi = MacintoshInAnsi[(mac >> 4) - 8][mac & 0x0F];
    EXPECT_EQ(MacToAnsi[static_cast<std::size_t>(mac - 0x80)], ansi) << mac;
    // This indexing assumes every ANSI value in the table is at least 0x80, which all 128 entries
    // are; so 0x80 leads back to 0xA5.
    EXPECT_EQ(AnsiToMac[ansi - 0x80u], mac) << int(ansi);
  }
}

// The EBCDIC characters, as runs of consecutive codes: code page 037 for
// printable 7-bit ASCII but [ ] ^ { }, except 0x4F (ANSI 0xFE rather than
// the vertical bar), 0x51 (a second ampersand) and 0x6A (the vertical bar
// rather than the broken one). Every other code has no character.
struct TEbcdicRun {
  // The EBCDIC code of the first character of the run.
  std::uint8_t First;
  // A zero-terminated string whose characters take First, First+1 and so on; {0x50, "&&"} puts '&'
  // at both 0x50 and 0x51.
  const char* Characters;
};
constexpr TEbcdicRun EbcdicRuns[] = {
    {0x40, " "},         {0x4B, ".<(+"},      {0x4F, "\xFE"},      {0x50, "&&"},
    {0x5A, "!$*);"},     {0x60, "-/"},        {0x6A, "|,%_>?"},    {0x79, "`:#@'=\""},
    {0x81, "abcdefghi"}, {0x91, "jklmnopqr"}, {0xA1, "~stuvwxyz"}, {0xC1, "ABCDEFGHI"},
    {0xD1, "JKLMNOPQR"}, {0xE0, "\\"},        {0xE2, "STUVWXYZ"},  {0xF0, "0123456789"},
};

TEST(TranslationTables, EbcdicTablesHoldThePrintableCharactersAndTheExceptions) {
  // Value-initialised to zero, so every code that no run reaches means no character in either
  // direction.
  TCodeTable256 toAnsi{};
  TCodeTable256 fromAnsi{};
  for (const TEbcdicRun& run : EbcdicRuns)
    for (int i = 0; run.Characters[i] != 0; ++i) {
      const auto ansi = static_cast<std::uint8_t>(run.Characters[i]);
      toAnsi[static_cast<std::size_t>(run.First + i)] = ansi;
      // The ampersand goes back to the first of its two codes.
      if (fromAnsi[ansi] == 0) fromAnsi[ansi] = static_cast<std::uint8_t>(run.First + i);
    }
  // All 256 entries of both tables are compared, so a stray character anywhere outside the runs
  // also fails.
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(EbcdicToAnsi[static_cast<std::size_t>(code)], toAnsi[static_cast<std::size_t>(code)])
        << "EBCDIC " << code;
    EXPECT_EQ(AnsiToEbcdic[static_cast<std::size_t>(code)], fromAnsi[static_cast<std::size_t>(code)])
        << "ANSI " << code;
  }
}

// Unlike input, these conversions copy control codes, and Dos8 and ASCII convert identically
// through the fake OEM page (0xC4 to 0xBB, 0xA7 to 0x15). EBCDIC turns '[' and 0x09 into 0 and
// sends '&' to its first code, 0x50.
TEST(TranslateBuffer, ConvertsSearchTextToEachCodePage) {
  const TFakeCodePages codePages;
  struct TCase {
    TTranslationType Kind;
    std::array<std::uint8_t, 4> Source;
    std::array<std::uint8_t, 4> Dest;
  };
  constexpr TCase Cases[] = {
      {ttAnsi, {0x61, 0x09, 0xC4, 0xFF}, {0x61, 0x09, 0xC4, 0xFF}},
      {ttDos8, {0x61, 0x09, 0xC4, 0xA7}, {0x61, 0x09, 0xBB, 0x15}},
      {ttASCII, {0x61, 0x09, 0xC4, 0xA7}, {0x61, 0x09, 0xBB, 0x15}},  // upper codes are not refused here
      {ttMac, {0x61, 0x09, 0xC4, 0x80}, {0x61, 0x09, 0x80, 0xA5}},    // control codes are copied
      {ttEBCDIC, {0x61, 0x26, 0x5B, 0x09}, {0x81, 0x50, 0x00, 0x00}},
  };
  for (const auto& c : Cases) {
    std::array<std::uint8_t, 4> dest{};
    TranslateBuffer(c.Kind, c.Source.data(), dest.data(), 4);
    EXPECT_EQ(dest, c.Dest) << int(c.Kind);
    // The same buffer is both source and destination, so each byte has to be read before it is
    // overwritten.
    std::array<std::uint8_t, 4> inPlace = c.Source;
    TranslateBuffer(c.Kind, inPlace.data(), inPlace.data(), 4);
    EXPECT_EQ(inPlace, c.Dest) << int(c.Kind) << " in place";
  }
}

// A count of 0 or -1 writes nothing, and neither does an unknown kind, even with a count of 3; the
// 0xEE fill shows any write.
TEST(TranslateBuffer, WritesNothingForNoBytesOrAnUnknownKind) {
  const std::array<std::uint8_t, 3> source = {'a', '&', '['};
  struct TCase {
    TTranslationType Kind;
    std::int32_t Count;
  };
  constexpr TCase Cases[] = {{ttEBCDIC, 0}, {ttEBCDIC, -1}, {ttAnsi, 0}, {NoSuchTranslation, 3}, {LastOrdinal, 3}};
  for (const auto& c : Cases) {
    std::array<std::uint8_t, 3> dest = {0xEE, 0xEE, 0xEE};
    TranslateBuffer(c.Kind, source.data(), dest.data(), c.Count);
    EXPECT_EQ(dest, (std::array<std::uint8_t, 3>{0xEE, 0xEE, 0xEE})) << int(c.Kind) << " " << c.Count;
  }
}

// Inside the block the fake pages map 0xC1 and 0xBE to each other. Outside it, zero stays zero and
// the printable range 0x20 to 0x7E passes through unchanged.
TEST(OemCharacters, GoThroughThePlatformCodePagesAndKeepZero) {
  {
    const TFakeCodePages codePages;
    EXPECT_EQ(static_cast<std::uint8_t>(OemToAnsiChar(0xC1)), 0xBE);
    EXPECT_EQ(AnsiToOemChar(static_cast<char>(0xBE)), 0xC1);
  }
  EXPECT_EQ(OemToAnsiChar(0), 0);
  EXPECT_EQ(AnsiToOemChar(0), 0);
  for (int code = 0x20; code < 0x7F; ++code) {
    EXPECT_EQ(OemToAnsiChar(static_cast<std::uint8_t>(code)), static_cast<char>(code));
    EXPECT_EQ(AnsiToOemChar(static_cast<char>(code)), code);
  }
}

}  // namespace
