/*
 * Tests the value panel, which decodes the bytes at the caret into named rows. DecodeBytes is
 * checked against fixed byte sequences and against random 64-bit values written in both byte
 * orders, which each row must read back. ValuesAtCaret is checked on a loaded control, where rows
 * read only to the document's end and the Character row follows the control's translation. Rows
 * are looked up by name through ByName.
 */
#include "hexedit/value_panel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "hexeditor_fixture.h"

namespace {

// Keys rows by name; if two rows share a name, the later value wins.
std::map<std::string, std::string> ByName(const std::vector<TValueRow>& rows) {
  std::map<std::string, std::string> values;
  for (const TValueRow& row : rows) values[row.Name] = row.Value;
  return values;
}

// Bytes with a known meaning in every row that reads them.
struct TKnownCase {
  std::vector<std::uint8_t> Bytes;
  const char* Name;
  const char* Value;
};

// Both orders read the same bytes: 01 02 is 0x0201 = 513 little-endian and 0x0102 = 258
// big-endian. Floats print in their shortest form, with nan and inf as words.
const TKnownCase KnownCases[] = {
    {{0xFF}, "Int8", "-1"},
    {{0xFF}, "UInt8", "255"},
    {{0x01, 0x02}, "Int16 LE", "513"},
    {{0x01, 0x02}, "Int16 BE", "258"},
    {{0x00, 0x80}, "Int16 LE", "-32768"},
    {{0x00, 0x80}, "UInt16 LE", "32768"},
    {{0xFE, 0xFF, 0xFF, 0xFF}, "Int32 LE", "-2"},
    {{0xFE, 0xFF, 0xFF, 0xFF}, "UInt32 LE", "4294967294"},
    {{0xFE, 0xFF, 0xFF, 0xFF}, "UInt32 BE", "4278190079"},
    {{0, 0, 0, 0, 0, 0, 0, 0x80}, "Int64 LE", "-9223372036854775808"},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "UInt64 BE", "18446744073709551615"},
    {{0x00, 0x00, 0x80, 0x3F}, "Float32 LE", "1"},
    {{0x3F, 0x80, 0x00, 0x00}, "Float32 BE", "1"},
    {{0xC0, 0x49, 0x0F, 0xDB}, "Float32 BE", "-3.1415927"},
    {{0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, "Float64 LE", "nan"},
    {{0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}, "Float64 BE", "0.1"},
    {{0x00, 0x00, 0x80, 0x7F}, "Float32 LE", "inf"},
    // Too few bytes for the row: it stays empty.
    {{0x01, 0x02, 0x03}, "Int32 LE", ""},
    {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}, "Float64 BE", ""},
    {{}, "Int8", ""},
    {{}, "Character", ""},
};

TEST(ValuePanel, DecodesKnownBytesInBothOrdersAndLeavesTooShortRowsEmpty) {
  for (const TKnownCase& c : KnownCases) {
    const auto values = ByName(DecodeBytes(c.Bytes, "x"));
    // Every row name is present even for an empty byte list; only its value goes empty.
    ASSERT_TRUE(values.contains(c.Name)) << c.Name;
    EXPECT_EQ(values.at(c.Name), c.Value) << c.Name << " of " << c.Bytes.size() << " bytes";
  }
}

TEST(ValuePanel, EveryIntegerRowReadsBackTheValueWhoseBytesItWasShown) {
  std::mt19937_64 random(20240611);
  for (int round = 0; round < 200; ++round) {
    const std::uint64_t value = random();
    std::uint8_t little[8];
    // little[i] holds byte i counted from the low end, so the value 0x0102 gives little[0] = 0x02
    // and little[1] = 0x01.
    for (int i = 0; i < 8; ++i) little[i] = static_cast<std::uint8_t>(value >> (8 * i));
    std::uint8_t big[8];
    for (int i = 0; i < 8; ++i) big[i] = little[7 - i];
    const auto fromLittle = ByName(DecodeBytes(little, ""));
    const auto fromBig = ByName(DecodeBytes(big, ""));
    EXPECT_EQ(fromLittle.at("UInt64 LE"), std::to_string(value));
    EXPECT_EQ(fromBig.at("UInt64 BE"), std::to_string(value));
    // The shorter and signed rows read the same leading little-endian bytes, so each equals the
    // value cast to its type.
    EXPECT_EQ(fromLittle.at("Int64 LE"), std::to_string(static_cast<std::int64_t>(value)));
    EXPECT_EQ(fromLittle.at("UInt32 LE"), std::to_string(static_cast<std::uint32_t>(value)));
    EXPECT_EQ(fromLittle.at("Int16 LE"), std::to_string(static_cast<std::int16_t>(value)));
    // Big-endian 32 bits are the top four of the eight: the first bytes.
    EXPECT_EQ(fromBig.at("Int32 BE"), std::to_string(static_cast<std::int32_t>(value >> 32)));
    // The shortest float text reads back as the same bits.
    const double shown = std::strtod(fromLittle.at("Float64 LE").c_str(), nullptr);
    // A NaN or infinity prints as a word without its bits, so only finite values are compared bit
    // for bit.
    if (std::isfinite(shown)) {
      EXPECT_EQ(std::bit_cast<std::uint64_t>(shown), value);
    }
  }
}

class ValuePanelOnControl : public HexEditorWindow {};

TEST_F(ValuePanelOnControl, FollowsTheCaretAndReadsOnlyToTheEndOfTheDocument) {
  Load(20);  // bytes 0, 1, ..., 19
  struct TCaretCase {
    int Caret;
    const char* UInt16Le;
    const char* UInt64Be;
  };
  // UInt8 equals the caret because each byte holds its own offset. At caret 13 only seven bytes
  // remain: enough for UInt16 LE (0D 0E is 0x0E0D = 3597) but not for the eight of UInt64.
  constexpr TCaretCase Cases[] = {
      {0, "256", "283686952306183"},  // 00 01 .. 07
      {10, "2826", "723685415333072913"},
      {12, "3340", "868365761009226259"},  // 0C .. 13, the last eight
      {13, "3597", ""},                    // seven bytes left
      {19, "", ""},                        // the last byte alone
  };
  for (const TCaretCase& c : Cases) {
    hex.SetSelStart(c.Caret);
    const auto values = ByName(ValuesAtCaret(hex));
    EXPECT_EQ(values.at("UInt8"), std::to_string(c.Caret)) << "caret " << c.Caret;
    EXPECT_EQ(values.at("UInt16 LE"), c.UInt16Le) << "caret " << c.Caret;
    EXPECT_EQ(values.at("UInt64 BE"), c.UInt64Be) << "caret " << c.Caret;
  }
}

TEST_F(ValuePanelOnControl, ShowsTheCharacterOfTheCurrentTranslation) {
  LoadDocument(hex, std::vector<std::uint8_t>{0xC1, 0x41, 0x09});
  struct TCharacterCase {
    TTranslationType Translation;
    int Caret;
    const char* Character;  // UTF-8
  };
  constexpr TCharacterCase Cases[] = {
      {ttAnsi, 0, "\xC3\x81"},                      // A with acute in the Western and Central European pages alike
      {ttAnsi, 1, "A"},        {ttAnsi, 2, "."},    // masked, as the character pane shows it
      {ttEBCDIC, 0, "A"},      {ttEBCDIC, 1, "."},  // no character in EBCDIC
  };
  for (const TCharacterCase& c : Cases) {
    hex.SetTranslation(c.Translation);
    hex.SetSelStart(c.Caret);
    EXPECT_EQ(ByName(ValuesAtCaret(hex)).at("Character"), c.Character) << "caret " << c.Caret;
  }
}

TEST_F(ValuePanelOnControl, AnEmptyDocumentHasNamesButNoValues) {
  const auto rows = ValuesAtCaret(hex);
  // With no bytes the panel still lists as many rows as eight bytes would fill, each with an empty
  // value.
  ASSERT_EQ(rows.size(), DecodeBytes(std::vector<std::uint8_t>(8), "x").size());
  for (const TValueRow& row : rows) EXPECT_EQ(row.Value, "") << row.Name;
  // Name and value are joined by a tab and rows by CR LF, with no line break after the last row.
  EXPECT_EQ(ValuePanelText({{"Int8", "-1"}, {"UInt8", "255"}}), "Int8\t-1\r\nUInt8\t255");
}

}  // namespace
