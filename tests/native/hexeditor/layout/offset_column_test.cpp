// The offset column: its width for the last line's start, and the text of
// every line's offset, which must fill exactly that width.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "hexeditor/layout/offset_column.h"

namespace {

// Each width counts prefix, digits and separator: hex 0x1F0 gives six, as "0x1F0:", and octal 4096
// gives nine, as "o 010000:".
TEST(OffsetColumn, FitsTheLastLineStart) {
  struct Case {
    TOffsetDisplayStyle style;
    int lastLineStart;
    int chars;
  };
  constexpr Case cases[] = {
      {odHex, 0, 4},      {odHex, 0x1F0, 6},   {odHex, 0x7FFFFFF0, 11}, {odDec, 1000, 5},
      {odDec, 0, 2},      {odOctal, 0, 5},     {odOctal, 4096, 9},      {odNone, 4096, 0},
      {static_cast<TOffsetDisplayStyle>(7), 0, 5},  // unknown styles count as octal
  };
  for (const auto& c : cases)
    EXPECT_EQ(TOffsetColumn(c.style, c.lastLineStart).Chars(), c.chars)
        << static_cast<int>(c.style) << " at " << c.lastLineStart;
  EXPECT_EQ(TOffsetColumn().Chars(), -1) << "not laid out yet";
}

TEST(OffsetColumn, IntToOctalGivesOctalDigitsWithALeadingZero) {
  // Zero still gets the leading zero, so it becomes "00", and 8 becomes "010".
  const std::pair<int, std::string> cases[] = {{0, "00"}, {8, "010"}, {511, "0777"}, {4096, "010000"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(IntToOctal(value), text) << value;
}

TEST(OffsetColumn, PadLeftFillsInFrontUpToTheWidthAndNeverCuts) {
  struct Case {
    char fill;
    const char* text;
    int width;
    const char* padded;
  };
  constexpr Case kCases[] = {
      {' ', "16", 4, "  16"}, {'0', "120", 3, "120"}, {'0', "12345", 3, "12345"}, {'*', "", 2, "**"}, {' ', "7", 0, "7"},
  };
  // A text longer than the width, or any text at width zero, comes back unchanged rather than cut.
  for (const Case& c : kCases) EXPECT_EQ(PadLeft(c.fill, c.text, c.width), c.padded) << c.text << " to " << c.width;
}

// Lines of 16 bytes, the last starting at 0x120.
TEST(OffsetColumn, TextsOfEachStyleArePaddedToTheColumn) {
  struct Case {
    TOffsetDisplayStyle style;
    int lineStart;
    char separator;
    const char* text;
  };
  // Widths follow the last start, 0x120: hex digits are zero-filled to three ("0x000:"), decimal
  // is space-filled ("  0:"), and octal is zero-filled after "o " (288 is "o 0440:"); an unknown
  // style gives empty text.
  constexpr Case cases[] = {
      {odHex, 0, ':', "0x000:"},    {odHex, 0x10, ':', "0x010:"},   {odHex, 0x120, ':', "0x120:"},
      {odHex, 0, ' ', "0x000 "},    {odDec, 0, ':', "  0:"},        {odDec, 16, ':', " 16:"},
      {odDec, 288, ':', "288:"},    {odOctal, 0, ':', "o 0000:"},   {odOctal, 16, ':', "o 0020:"},
      {odOctal, 288, ':', "o 0440:"}, {odNone, 288, ':', " "},
      {static_cast<TOffsetDisplayStyle>(7), 16, ':', ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TOffsetColumn(c.style, 0x120).Text(c.lineStart, c.separator), c.text)
        << static_cast<int>(c.style) << " at " << c.lineStart;
}

// Whatever the last line's start, every line's offset fills the column
// exactly: never wider (it would be cut), never narrower.
TEST(OffsetColumn, EveryOffsetFillsTheWidthItWasMeasuredFor) {
  for (const TOffsetDisplayStyle style : {odHex, odDec, odOctal}) {
    // These values sit on digit-count boundaries, such as 7/8 in octal, 9/10 and 99/100 in
    // decimal, and 15/16 and 255/256 in hex, where a width measured from the last start could
    // disagree with an earlier line's text.
    for (const int last : {0, 7, 8, 9, 10, 15, 16, 99, 100, 255, 256, 4095, 4096, 0xFFFFF0, 0x7FFFFFF0}) {
      const TOffsetColumn column(style, last);
      for (const int start : {0, 1, last / 3, last / 2, last - 1, last}) {
        // Only last = 0 makes last - 1 negative; that start is skipped.
        if (start < 0) continue;
        EXPECT_EQ(static_cast<int>(column.Text(start, ':').size()), column.Chars())
            << static_cast<int>(style) << ": " << start << " of " << last;
      }
    }
  }
}

TEST(OffsetColumn, EmptyDocumentShowsOffsetZeroUnpadded) {
  // Though the column is laid out for 0x120, the empty document's offset is not padded; odNone and
  // unknown styles show three spaces.
  constexpr std::pair<TOffsetDisplayStyle, const char*> cases[] = {
      {odHex, "0x0:"}, {odDec, "0:"}, {odOctal, "o 0:"}, {odNone, "   "}, {static_cast<TOffsetDisplayStyle>(7), "   "}};
  for (const auto& [style, text] : cases) EXPECT_EQ(TOffsetColumn(style, 0x120).EmptyDocumentText(':'), text);
}

}  // namespace
