#include "hexedit/search_pattern.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

struct TPatternCase {
  std::string_view Text;
  TPatternKind Kind;
  std::vector<std::uint8_t> Bytes;  // empty: not a pattern
  std::string_view ErrorPart;
};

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
};

TEST(SearchPattern, ReadsHexBytesAndTextAndNamesWhatIsWrong) {
  for (const TPatternCase& c : PatternCases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.Text << '"');
    const TSearchPattern pattern = ParseSearchPattern(c.Text, c.Kind);
    EXPECT_EQ(pattern.Bytes, c.Bytes);
    EXPECT_EQ(pattern.Valid(), !c.Bytes.empty());
    if (!c.Bytes.empty())
      EXPECT_TRUE(pattern.Error.empty()) << pattern.Error;
    else
      EXPECT_NE(pattern.Error.find(c.ErrorPart), std::string::npos) << pattern.Error;
  }
}

TEST(SearchPattern, DescriptionOfHexBytesReadsBackAsTheSameBytes) {
  for (const std::string_view typed : {"4a6f00", "0 1 ff", "DEADbeef"}) {
    const std::string described = PatternDescription(typed, TPatternKind::pkHexBytes);
    EXPECT_EQ(ParseSearchPattern(described, TPatternKind::pkHexBytes).Bytes,
              ParseSearchPattern(typed, TPatternKind::pkHexBytes).Bytes)
        << described;
    EXPECT_EQ(described.find_first_of("abcdef"), std::string::npos) << "upper-case digits: " << described;
  }
  EXPECT_EQ(PatternDescription("4.07", TPatternKind::pkText), "\"4.07\"");
}

}  // namespace
