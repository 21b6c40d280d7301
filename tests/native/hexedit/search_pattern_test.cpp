/*
 * Table-driven checks of ParseSearchPattern, which turns what the user types into the bytes to
 * look for. The input can be hex bytes, raw text, UTF-16 in either byte order, or integers and
 * floats of a chosen width, signedness and byte order. Each case gives either the expected bytes
 * or a part of the expected message, and empty bytes mark a refusal. PatternDescription is checked
 * as well, including that a hex description parses back to the same bytes.
 */
#include "hexedit/search_pattern.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct TPatternCase {
  std::string_view Text;
  TPatternKind Kind;
  std::vector<std::uint8_t> Bytes;  // empty: not a pattern
  // Only a substring of the error is looked for, so a case can name just the telling part of a
  // message.
  std::string_view ErrorPart;
};

// Hex bytes may be run together or separated by spaces, commas or tabs. A run needs an even number
// of digits, yet single digits apart from one another each make one byte, as in "0 1 2". A "0x"
// prefix is refused, and input holding only separators counts as empty. Text keeps its bytes as
// typed, leading spaces included. The UTF-16 kinds read the input as UTF-8 and refuse a cut-off
// sequence or an encoded surrogate.
const TPatternCase PatternCases[] = {
    {"4A 6f 00", TPatternKind::pkHexBytes, {0x4A, 0x6F, 0x00}, ""},
    {"4a6F00", TPatternKind::pkHexBytes, {0x4A, 0x6F, 0x00}, ""},
    {" 0, 1f\tff ", TPatternKind::pkHexBytes, {0x00, 0x1F, 0xFF}, ""},
    {"0 1 2", TPatternKind::pkHexBytes, {0x00, 0x01, 0x02}, ""},
    {"ABC", TPatternKind::pkHexBytes, {}, "\"ABC\" has an odd number of hex digits"},
    {"4G", TPatternKind::pkHexBytes, {}, "\"4G\" is not a hex byte"},
    {"0x41", TPatternKind::pkHexBytes, {}, "is not a hex byte"},
    {"  ,, ", TPatternKind::pkHexBytes, {}, "Type what to find."},
    {"", TPatternKind::pkHexBytes, {}, "Type what to find."},
    {"4.07", TPatternKind::pkText, {'4', '.', '0', '7'}, ""},
    {" a b", TPatternKind::pkText, {' ', 'a', ' ', 'b'}, ""},
    {"", TPatternKind::pkText, {}, "Type what to find."},
    {"Ab", TPatternKind::pkUtf16LE, {'A', 0, 'b', 0}, ""},
    {"Ab", TPatternKind::pkUtf16BE, {0, 'A', 0, 'b'}, ""},
    {"\xC5\x99\xE2\x82\xAC", TPatternKind::pkUtf16LE, {0x59, 0x01, 0xAC, 0x20}, ""},  // \u0159 \u20AC
    {"\xF0\x9F\x98\x80", TPatternKind::pkUtf16BE, {0xD8, 0x3D, 0xDE, 0x00}, ""},      // a surrogate pair
    {"\xEF\xBF\xBD", TPatternKind::pkUtf16LE, {0xFD, 0xFF}, ""},                      // U+FFFD as typed
    {"a\xC5", TPatternKind::pkUtf16LE, {}, "is not valid UTF-8 text"},
    {"\xED\xA0\x80", TPatternKind::pkUtf16LE, {}, "is not valid UTF-8 text"},  // an encoded surrogate
    {"", TPatternKind::pkUtf16BE, {}, "Type what to find."},
};

TEST(SearchPattern, ReadsHexBytesAndTextAndNamesWhatIsWrong) {
  for (const TPatternCase& c : PatternCases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.Text << '"');
    const TSearchPattern pattern = ParseSearchPattern(c.Text, c.Kind);
    EXPECT_EQ(pattern.Bytes, c.Bytes);
    // Valid() must hold exactly when bytes came out, and bytes never come with an error message.
    EXPECT_EQ(pattern.Valid(), !c.Bytes.empty());
    if (!c.Bytes.empty())
      EXPECT_TRUE(pattern.Error.empty()) << pattern.Error;
    else
      EXPECT_NE(pattern.Error.find(c.ErrorPart), std::string::npos) << pattern.Error;
  }
}

struct TNumberCase {
  std::string_view Text;
  TPatternKind Kind;
  TNumberFormat Format;
  std::vector<std::uint8_t> Bytes;  // empty: not a pattern
  std::string_view ErrorPart;
};

// The values are the width in bits, then unsigned, then big-endian, as the S, U and BE of the
// names show. The float formats use the same shape with unsigned left false.
constexpr TNumberFormat S8{8, false, false}, U8{8, true, false}, S16{16, false, false}, U16BE{16, true, true},
    S32{32, false, false}, S32BE{32, false, true}, U32{32, true, false}, S64{64, false, false}, U64BE{64, true, true},
    F32{32, false, false}, F32BE{32, false, true}, F64{64, false, false}, F64BE{64, false, true};

// Integers take a leading + or -, "-0" even when unsigned, and hex after 0x or $. Several values
// can be separated by spaces or commas, each written at the chosen width and byte order, so 0x1234
// as a little-endian 16-bit value gives 34 12. One past either limit is refused with the range in
// the message, and a digit string too long for any width still reports that it does not fit.
// Floats refuse hex notation and NaN, and integers allow only 8, 16, 32 or 64 bits.
const TNumberCase NumberCases[] = {
    // Each width at its limits, both signs and byte orders.
    {"-128", TPatternKind::pkInteger, S8, {0x80}, ""},
    {"127 -1 0", TPatternKind::pkInteger, S8, {0x7F, 0xFF, 0x00}, ""},
    {"128", TPatternKind::pkInteger, S8, {}, "\"128\" does not fit a 8-bit signed integer (-128 to 127)"},
    {"-129", TPatternKind::pkInteger, S8, {}, "(-128 to 127)"},
    {"255", TPatternKind::pkInteger, U8, {0xFF}, ""},
    {"256", TPatternKind::pkInteger, U8, {}, "(0 to 255)"},
    {"-1", TPatternKind::pkInteger, U8, {}, "does not fit a 8-bit unsigned integer"},
    {"-0", TPatternKind::pkInteger, U8, {0x00}, ""},
    {"+5", TPatternKind::pkInteger, U8, {0x05}, ""},
    {"0x1234", TPatternKind::pkInteger, S16, {0x34, 0x12}, ""},
    {"-32768, 32767", TPatternKind::pkInteger, S16, {0x00, 0x80, 0xFF, 0x7F}, ""},
    {"$ABCD", TPatternKind::pkInteger, U16BE, {0xAB, 0xCD}, ""},
    {"65536", TPatternKind::pkInteger, U16BE, {}, "(0 to 65535)"},
    {"305419896", TPatternKind::pkInteger, S32, {0x78, 0x56, 0x34, 0x12}, ""},
    {"-2", TPatternKind::pkInteger, S32BE, {0xFF, 0xFF, 0xFF, 0xFE}, ""},
    {"-2147483648", TPatternKind::pkInteger, S32, {0x00, 0x00, 0x00, 0x80}, ""},
    {"2147483648", TPatternKind::pkInteger, S32, {}, "(-2147483648 to 2147483647)"},
    {"4294967295", TPatternKind::pkInteger, U32, {0xFF, 0xFF, 0xFF, 0xFF}, ""},
    {"-9223372036854775808", TPatternKind::pkInteger, S64, {0, 0, 0, 0, 0, 0, 0, 0x80}, ""},
    {"9223372036854775808", TPatternKind::pkInteger, S64, {}, "(-9223372036854775808 to 9223372036854775807)"},
    {"18446744073709551615", TPatternKind::pkInteger, U64BE, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
    {"0x0102030405060708", TPatternKind::pkInteger, U64BE, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
    {"18446744073709551616", TPatternKind::pkInteger, U64BE, {}, "(0 to 18446744073709551615)"},
    {"99999999999999999999999", TPatternKind::pkInteger, S64, {}, "does not fit"},
    // Bad digits and empty input.
    {"12a", TPatternKind::pkInteger, S32, {}, "\"12a\" is not an integer"},
    {"0x", TPatternKind::pkInteger, S32, {}, "is not a hex integer"},
    {"0xFG", TPatternKind::pkInteger, S32, {}, "is not a hex integer"},
    {"--1", TPatternKind::pkInteger, S32, {}, "is not an integer"},
    {"1.5", TPatternKind::pkInteger, S32, {}, "is not an integer"},
    {" , ", TPatternKind::pkInteger, S32, {}, "Type what to find."},
    {"1", TPatternKind::pkInteger, {24, false, false}, {}, "8, 16, 32 or 64 bits"},
    // Floats: exact bit patterns in both byte orders.
    {"1.5", TPatternKind::pkFloat, F32, {0x00, 0x00, 0xC0, 0x3F}, ""},
    {"-2", TPatternKind::pkFloat, F32BE, {0xC0, 0x00, 0x00, 0x00}, ""},
    {"+0.1", TPatternKind::pkFloat, F32, {0xCD, 0xCC, 0xCC, 0x3D}, ""},
    {"1.5", TPatternKind::pkFloat, F64, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}, ""},
    {"1e300", TPatternKind::pkFloat, F64BE, {0x7E, 0x37, 0xE4, 0x3C, 0x88, 0x00, 0x75, 0x9C}, ""},
    {"inf", TPatternKind::pkFloat, F32, {0x00, 0x00, 0x80, 0x7F}, ""},
    {"-0", TPatternKind::pkFloat, F32, {0x00, 0x00, 0x00, 0x80}, ""},
    {"3.4028234663852886e38", TPatternKind::pkFloat, F32, {0xFF, 0xFF, 0x7F, 0x7F}, ""},  // the largest
    {"1e39", TPatternKind::pkFloat, F32, {}, "does not fit a 32-bit floating-point number"},
    {"1e-50", TPatternKind::pkFloat, F32, {}, "does not fit a 32-bit floating-point number"},
    {"1e400", TPatternKind::pkFloat, F64, {}, "does not fit a 64-bit floating-point number"},
    {"nan", TPatternKind::pkFloat, F64, {}, "NaN has many bit patterns"},
    {"1.5x", TPatternKind::pkFloat, F64, {}, "\"1.5x\" is not a number"},
    {"0x10", TPatternKind::pkFloat, F64, {}, "is not a number"},
    {"1", TPatternKind::pkFloat, {16, false, false}, {}, "32 or 64 bits"},
};

// Unlike the first table, Valid() is not checked here. Each case checks the bytes and, for a
// refusal, part of the message.
TEST(SearchPattern, ReadsIntegersAndFloatsInEachWidthAndByteOrderAndRefusesWhatDoesNotFit) {
  for (const TNumberCase& c : NumberCases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.Text << "\" " << c.Format.Bits << " bits");
    const TSearchPattern pattern = ParseSearchPattern(c.Text, c.Kind, c.Format);
    EXPECT_EQ(pattern.Bytes, c.Bytes);
    if (!c.Bytes.empty())
      EXPECT_TRUE(pattern.Error.empty()) << pattern.Error;
    else
      EXPECT_NE(pattern.Error.find(c.ErrorPart), std::string::npos) << pattern.Error;
  }
}

// The description quotes the text and names the width, signedness and byte order. At 8 bits the
// byte order is left out even though big-endian is set, as a single byte has none.
TEST(SearchPattern, DescriptionOfANumberNamesItsType) {
  EXPECT_EQ(PatternDescription("-2", TPatternKind::pkInteger, S32BE), "\"-2\" (32-bit signed integer, big-endian)");
  EXPECT_EQ(PatternDescription("7", TPatternKind::pkInteger, {8, true, true}), "\"7\" (8-bit unsigned integer)");
  EXPECT_EQ(PatternDescription("1.5", TPatternKind::pkFloat, F64), "\"1.5\" (64-bit float)");
}

TEST(SearchPattern, DescriptionOfHexBytesReadsBackAsTheSameBytes) {
  for (const std::string_view typed : {"4a6f00", "0 1 ff", "DEADbeef"}) {
    // A hex description has to parse back to the same bytes and use upper-case digits only. A text
    // pattern is just quoted.
    const std::string described = PatternDescription(typed, TPatternKind::pkHexBytes);
    EXPECT_EQ(ParseSearchPattern(described, TPatternKind::pkHexBytes).Bytes,
              ParseSearchPattern(typed, TPatternKind::pkHexBytes).Bytes)
        << described;
    EXPECT_EQ(described.find_first_of("abcdef"), std::string::npos) << "upper-case digits: " << described;
  }
  EXPECT_EQ(PatternDescription("4.07", TPatternKind::pkText), "\"4.07\"");
}

}  // namespace
