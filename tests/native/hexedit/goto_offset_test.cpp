/*
 * Tests check that ParseGoToOffset reads an absolute offset (hex after 0x, 0X or $, otherwise
 * decimal), a step of +N or -N from a caret, or end-N counted back from the document size, and
 * that it refuses anything outside the document with a message. They also check that OffsetText's
 * hex part reads back as its offset, and that ParseBytesPerLine takes only 1 to 256. Each table
 * row gives the text, the document size and either the offset expected or -1 with a piece of the
 * message, and ExpectOffsetOrError checks the row.
 */
#include "hexedit/goto_offset.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// offset -1: the text is refused with a message that holds errorPart.
void ExpectOffsetOrError(const TParsedNumber& result, int offset, std::string_view errorPart) {
  // Valid must follow the sign of offset, so every -1 row expects a refusal.
  EXPECT_EQ(result.Valid, offset >= 0);
  if (offset >= 0) {
    EXPECT_EQ(result.Value, offset);
    EXPECT_TRUE(result.Error.empty()) << result.Error;
  } else {
    // Only a substring is looked for, so a row may give a short phrase or a whole sentence of the
    // message.
    EXPECT_NE(result.Error.find(errorPart), std::string::npos) << result.Error;
  }
}

struct TOffsetCase {
  std::string_view Text;
  int DataSize;
  int Offset;                  // -1: not valid
  std::string_view ErrorPart;  // a part of the message when not valid
};

// "1F" is refused because digits without a prefix are decimal. "256" in 256 bytes is refused
// because the last byte is 255. A number too large for any integer still reads as beyond the end,
// not as bad text. An empty document refuses even "0".
constexpr TOffsetCase OffsetCases[] = {
    {"0x1F", 256, 31, ""},
    {"0X1f", 256, 31, ""},
    {"$ff", 256, 255, ""},
    {"  42\t", 256, 42, ""},
    {"0", 1, 0, ""},
    {"0x0", 1, 0, ""},
    {"256", 256, -1, "beyond the end of the document. The last byte is at 0xFF (255)."},
    {"0x100", 256, -1, "Offset 0x100 lies beyond"},
    {"99999999999999999999999", 256, -1, "beyond the end"},
    {"$", 256, -1, "is not an offset"},
    {"0x", 256, -1, "is not an offset"},
    {"12abc", 256, -1, "\"12abc\" is not an offset"},
    {"0x1G", 256, -1, "is not an offset"},
    {"-5", 256, -1, "passes the start of the document"},
    {"1F", 256, -1, "is not an offset"},
    {"", 256, -1, "Type an offset"},
    {"   ", 256, -1, "Type an offset"},
    {"0", 0, -1, "The document is empty"},
};

TEST(GoToOffset, ReadsHexAfterPrefixesAndDecimalAndRefusesWhatLiesOutside) {
  for (const TOffsetCase& c : OffsetCases) {
    // The trace names the text and size, so a failing row can be told apart inside the loop.
    SCOPED_TRACE(::testing::Message() << '"' << c.Text << "\" in " << c.DataSize << " bytes");
    ExpectOffsetOrError(ParseGoToOffset(c.Text, c.DataSize), c.Offset, c.ErrorPart);
  }
}

TEST(GoToOffset, StepsFromTheCaretAndCountsBackFromTheEnd) {
  struct TCase {
    std::string_view Text;
    int DataSize;
    int Caret;
    int Offset;                  // -1: not valid
    std::string_view ErrorPart;  // a part of the message when not valid
  };
  // The caret may equal DataSize in insert mode: from 256, "-1" reaches 255, while "+0" and "-0"
  // are refused. end-1 is the last byte and end-0 is refused; end-257 in 256 bytes passes the
  // start. Bare "end" and "end+1" are not offsets, and a step of 2^64-1 must not wrap round.
  constexpr TCase Cases[] = {
      {"+0x10", 256, 16, 32, ""},
      {"+ 5", 256, 250, 255, ""},
      {"+$A", 256, 0, 10, ""},
      {"-16", 256, 16, 0, ""},
      {" -0x1 ", 256, 100, 99, ""},
      {"-0", 256, 7, 7, ""},
      {"-1", 256, 256, 255, ""},  // insert mode: the caret just past the last byte
      {"end-1", 256, 0, 255, ""},
      {"END - 0x100", 256, 9, 0, ""},
      {"End-$10", 256, 9, 240, ""},
      {"+6", 256, 250, -1,
       "Moving +6 from the caret at 0xFA (250) passes the end of the document. The last byte is at 0xFF (255)."},
      {"+18446744073709551615", 256, 1, -1, "passes the end"},  // no wrap round to a small offset
      {"+99999999999999999999999", 256, 1, -1, "passes the end"},
      {"+0", 256, 256, -1, "passes the end"},
      {"-0", 256, 256, -1, "lies beyond the end"},
      {"-17", 256, 16, -1, "Moving -17 from the caret at 0x10 (16) passes the start of the document."},
      {"-18446744073709551615", 256, 255, -1, "passes the start"},
      {"end-0", 256, 0, -1, "end-0 lies past the last byte, at 0xFF (255); end-1 is the last byte."},
      {"end-257", 256, 0, -1, "end-257 lies before the start of the document, which is 0x100 (256) long."},
      {"end-1", 0, 0, -1, "The document is empty"},
      {"+1", 0, 0, -1, "The document is empty"},
      {"end", 256, 0, -1, "\"end\" is not an offset. Type hex after 0x or $, or decimal; +N or -N"},
      {"end+1", 256, 0, -1, "is not an offset"},
      {"end-", 256, 0, -1, "is not an offset"},
      {"+-5", 256, 10, -1, "is not an offset"},
      {"+", 256, 10, -1, "is not an offset"},
      {"ends-1", 256, 0, -1, "is not an offset"},
      {"--1", 256, 10, -1, "is not an offset"},
  };
  for (const TCase& c : Cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.Text << "\" in " << c.DataSize << " bytes, caret " << c.Caret);
    ExpectOffsetOrError(ParseGoToOffset(c.Text, c.DataSize, c.Caret), c.Offset, c.ErrorPart);
  }
}

TEST(GoToOffset, EveryOffsetTextReadsBackAsItsOffset) {
  // OffsetText's hex part is what Go To accepts, for offsets across the range.
  for (const int offset : {0, 1, 15, 16, 255, 65535, 65536, 0x7FFFFFFE}) {
    const std::string text = OffsetText(offset);
    // OffsetText gives hex, a space, then the decimal in parentheses; only the part before the
    // space is parsed.
    const std::string hex = text.substr(0, text.find(' '));
    // In 0x7FFFFFFF bytes the last byte is 0x7FFFFFFE, the largest offset tried.
    const TParsedNumber result = ParseGoToOffset(hex, 0x7FFFFFFF);
    EXPECT_TRUE(result.Valid) << text;
    EXPECT_EQ(result.Value, offset) << text;
    EXPECT_EQ(text.substr(text.find('(')), std::string("(").append(std::to_string(offset)).append(")"));
  }
}

TEST(BytesPerLineInput, AcceptsOneTo256AndNothingElse) {
  struct TCase {
    std::string_view Text;
    int Value;  // -1: refused
  };
  // Spaces round the number are allowed, but hex, signs, trailing letters and numbers beyond 256
  // are all refused.
  constexpr TCase Cases[] = {{"1", 1},   {" 24 ", 24}, {"256", 256}, {"0", -1},   {"257", -1},
                             {"-8", -1}, {"0x10", -1}, {"", -1},     {"12a", -1}, {"99999999999", -1}};
  for (const TCase& c : Cases) {
    const TParsedNumber result = ParseBytesPerLine(c.Text);
    EXPECT_EQ(result.Valid, c.Value > 0) << c.Text;
    if (c.Value > 0)
      EXPECT_EQ(result.Value, c.Value) << c.Text;
    else
      EXPECT_EQ(result.Error, "Bytes per line is a number from 1 to 256.") << c.Text;
  }
}

}  // namespace
