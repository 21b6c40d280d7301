// The five character translations: display, input, search text, and the
// constant Macintosh and EBCDIC tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "fake_code_pages.h"
#include "hexeditor/document/translation.h"
#include "hexeditor/document/translation_tables.h"

namespace {

// These are ordinals cast from outside the five named kinds, which the tests expect to be shown as
// the mask and refused on input.
constexpr auto NoSuchTranslation = static_cast<TTranslationType>(5);
constexpr auto LastOrdinal = static_cast<TTranslationType>(255);

// This value is handed to every display call, so a masked code comes back as '*'.
constexpr std::uint8_t Mask = '*';

class TranslationTest : public ::testing::Test {
 protected:
  // Because this is a member, it is in place during every fixture test, including the ttDos8
  // cases.
  TFakeCodePages codePages;
  static std::uint8_t Shown(TTranslationType kind, std::uint8_t code, bool maskWhiteSpaces = true) {
    return static_cast<std::uint8_t>(TranslateToDisplay(kind, static_cast<char>(Mask), maskWhiteSpaces, code));
  }
  static std::uint8_t Stored(TTranslationType kind, std::uint8_t character) {
    // A result of 0 means the character was refused.
    return TranslateFromInput(kind, static_cast<char>(character));
  }
};

struct TDisplayCase {
  TTranslationType Kind;
  bool MaskWhiteSpaces;
  std::uint8_t Code;
  std::uint8_t Shown;
};

// Per the cases, the mask flag decides only some control codes, such as 0x09 in ANSI and Mac and
// 0x15 in DOS. ASCII masks upper codes, and EBCDIC masks its unmapped codes and 0x09 whatever the
// flag.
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

// All 256 codes show as the mask even with masking off, and every character stores 0.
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

// A stored 0 means refusal: ASCII refuses 0x80 and above, and EBCDIC refuses characters its table
// lacks, such as [ and {. The ttDos8 and ttMac rows reverse their display cases, for example 0xBE
// back to 0xC1.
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

// Codes 0 to 0x1F store 0 in each of the five kinds, including ttAnsi, which passes 0xC1 through
// unchanged.
TEST_F(TranslationTest, ControlCharactersAreRefusedInEveryTranslation) {
  for (TTranslationType kind : {ttAnsi, ttDos8, ttASCII, ttMac, ttEBCDIC})
    for (int character = 0; character < 0x20; ++character)
      EXPECT_EQ(Stored(kind, static_cast<std::uint8_t>(character)), 0) << int(kind) << " " << character;
}

// Showing each code from 0x80 to 0xFF and typing the result back must give the same code, so no
// upper Mac code may be masked or share its character with another code.
TEST_F(TranslationTest, EveryUpperMacintoshCodeComesBackFromItsCharacter) {
  for (int code = 0x80; code < 0x100; ++code) {
    const std::uint8_t shown = Shown(ttMac, static_cast<std::uint8_t>(code));
    EXPECT_EQ(Stored(ttMac, shown), code) << code;
  }
}

TEST(TranslationTables, MacintoshTableHasTheIcelandicLettersAndItsInverse) {
  constexpr std::pair<std::uint8_t, std::uint8_t> MacAnsi[] = {
      {0xA0, 0xDD}, {0xDB, 0xA4}, {0xDC, 0xD0}, {0xDD, 0xF0}, {0xDE, 0xDE}, {0xDF, 0xFE},
      {0xE0, 0xFD}, {0xA5, 0x80}, {0xCA, 0xA0}, {0x80, 0xC4}, {0xD8, 0xFF},
  };
  // Both tables cover only the upper half and are indexed from 0x80; each pair is checked in both
  // directions.
  for (auto [mac, ansi] : MacAnsi) {
    EXPECT_EQ(MacToAnsi[mac - 0x80], ansi) << int(mac);
    EXPECT_EQ(AnsiToMac[ansi - 0x80], mac) << int(ansi);
  }
}

TEST(TranslationTables, EbcdicTablesHoldThePrintableCharactersAndTheExceptions) {
  int nonZero = 0;
  for (int code = 0; code < 256; ++code) nonZero += EbcdicToAnsi[static_cast<std::size_t>(code)] != 0;
  // 92 EBCDIC codes have a character; the rest hold 0 and are masked on display.
  EXPECT_EQ(nonZero, 92);

  // Each ANSI character has one EBCDIC code, and it leads back to it; only the
  // second ampersand (0x51) has no way back.
  int mapped = 0;
  for (int ansi = 0; ansi < 256; ++ansi) {
    const std::uint8_t ebcdic = AnsiToEbcdic[static_cast<std::size_t>(ansi)];
    if (ebcdic == 0) continue;
    ++mapped;
    EXPECT_EQ(EbcdicToAnsi[ebcdic], ansi) << ansi;
  }
  // This is one fewer than 92 because 0x50 and 0x51 both lead to &, while & leads back only to
  // 0x50.
  EXPECT_EQ(mapped, 91);
  for (int ebcdic = 0; ebcdic < 256; ++ebcdic) {
    const std::uint8_t ansi = EbcdicToAnsi[static_cast<std::size_t>(ebcdic)];
    // A zero entry has no character to lead back from.
    if (ansi == 0 || ebcdic == 0x51) continue;
    EXPECT_EQ(AnsiToEbcdic[ansi], ebcdic) << ebcdic;
  }

  // Printable 7-bit ASCII but [ ] ^ { }, plus 0xFE, and nothing else.
  for (int ansi = 0; ansi < 256; ++ansi) {
    const bool printable = ansi >= 0x20 && ansi <= 0x7E;
    const bool excluded = ansi == '[' || ansi == ']' || ansi == '^' || ansi == '{' || ansi == '}';
    const bool expected = (printable && !excluded) || ansi == 0xFE;
    EXPECT_EQ(AnsiToEbcdic[static_cast<std::size_t>(ansi)] != 0, expected) << ansi;
  }

  // Letters lie in separate blocks, such as 0x81 to 0x89 and 0x91 to 0x99, so the checks take each
  // block's ends.
  constexpr std::pair<std::uint8_t, std::uint8_t> EbcdicAnsi[] = {
      {0x4F, 0xFE}, {0x50, '&'}, {0x51, '&'}, {0x6A, '|'}, {0x81, 'a'}, {0x89, 'i'}, {0x91, 'j'}, {0x99, 'r'},
      {0xA1, '~'},  {0xA2, 's'}, {0xA9, 'z'}, {0xC1, 'A'}, {0xD9, 'R'}, {0xE0, '\\'}, {0xE2, 'S'}, {0xE9, 'Z'},
      {0xF0, '0'},  {0xF9, '9'}, {0x79, '`'}, {0x7F, '"'},
  };
  for (auto [ebcdic, ansi] : EbcdicAnsi) EXPECT_EQ(EbcdicToAnsi[ebcdic], ansi) << int(ebcdic);
}

TEST(TranslateBuffer, ConvertsSearchTextToEachCodePage) {
  const TFakeCodePages codePages;
  struct TCase {
    TTranslationType Kind;
    std::array<std::uint8_t, 4> Source;
    std::array<std::uint8_t, 4> Dest;
  };
  // Unlike TranslateFromInput, TranslateBuffer copies control codes such as 0x09 in every kind but
  // EBCDIC, where 0x09 and the unmapped [ become 0; ASCII converts upper codes the same way DOS
  // does.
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
    // Using the same buffer as source and destination must give the same bytes.
    std::array<std::uint8_t, 4> inPlace = c.Source;
    TranslateBuffer(c.Kind, inPlace.data(), inPlace.data(), 4);
    EXPECT_EQ(inPlace, c.Dest) << int(c.Kind) << " in place";
  }
}

TEST(TranslateBuffer, WritesNothingForNoBytesOrAnUnknownKind) {
  const std::array<std::uint8_t, 3> source = {'a', '&', '['};
  struct TCase {
    TTranslationType Kind;
    std::int32_t Count;
  };
  // A zero or negative count, or an unknown kind, must leave the 0xEE sentinels untouched.
  constexpr TCase Cases[] = {{ttEBCDIC, 0}, {ttEBCDIC, -1}, {ttAnsi, 0}, {NoSuchTranslation, 3}, {LastOrdinal, 3}};
  for (const auto& c : Cases) {
    std::array<std::uint8_t, 3> dest = {0xEE, 0xEE, 0xEE};
    TranslateBuffer(c.Kind, source.data(), dest.data(), c.Count);
    EXPECT_EQ(dest, (std::array<std::uint8_t, 3>{0xEE, 0xEE, 0xEE})) << int(c.Kind) << " " << c.Count;
  }
}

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
