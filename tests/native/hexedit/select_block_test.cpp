// Select Block's two numbers: a start and a length or a last byte, each hex
// or decimal, checked against the document.
#include "hexedit/select_block.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// One Select Block input and its outcome, in which First and Count give the expected block when
// the input is accepted and only ErrorPart is checked when it is refused.
struct TBlockCase {
  std::string_view Start;
  std::string_view Second;
  TBlockSize Size;
  int DataSize;
  int First;  // -1: refused
  int Count;
  std::string_view ErrorPart;  // a part of the message when refused
};

constexpr auto L = TBlockSize::bsLength;
constexpr auto E = TBlockSize::bsEnd;

// Both numbers take hex after 0x, 0X or $, or decimal, with surrounding blanks, but a bare "1F" or
// a negative number is refused. As an end, the second number gives a count of end - start + 1, so
// 16 to 0X2F is 47 - 16 + 1 = 32. A length too big for 64 bits still reports running past the end
// rather than a bad number, and an empty document refuses every block.
constexpr TBlockCase BlockCases[] = {
    {"0x10", "0x20", L, 256, 16, 32, ""},
    {"$10", "32", L, 256, 16, 32, ""},
    {" 16 ", "\t0X2F ", E, 256, 16, 32, ""},
    {"0", "256", L, 256, 0, 256, ""},
    {"0", "0xFF", E, 256, 0, 256, ""},
    {"255", "1", L, 256, 255, 1, ""},
    {"255", "255", E, 256, 255, 1, ""},
    {"7", "7", E, 8, 7, 1, ""},
    {"0", "1", L, 1, 0, 1, ""},
    // The start.
    {"", "4", L, 256, -1, 0, "Type the block's start: hex after 0x or $, or decimal."},
    {"0x", "4", L, 256, -1, 0, "\"0x\" is not a start."},
    {"1F", "4", L, 256, -1, 0, "\"1F\" is not a start."},
    {"-1", "4", L, 256, -1, 0, "is not a start"},
    {"256", "1", L, 256, -1, 0, "The start 256 lies beyond the end of the document. The last byte is at 0xFF (255)."},
    {"99999999999999999999999", "1", L, 256, -1, 0, "lies beyond the end"},
    // The length.
    {"0", "", L, 256, -1, 0, "Type the block's length"},
    {"0", "ten", L, 256, -1, 0, "\"ten\" is not a length."},
    {"0", "0", L, 256, -1, 0, "The length is 0"},
    {"0x10", "241", L, 256, -1, 0, "A block of 241 bytes from 0x10 (16) runs past the end of the document: 240 bytes"},
    {"255", "2", L, 256, -1, 0, "runs past the end"},
    {"1", "0xFFFFFFFFFFFFFFFF", L, 256, -1, 0, "runs past the end"},
    {"1", "99999999999999999999999", L, 256, -1, 0, "runs past the end"},
    // The end.
    {"0", "", E, 256, -1, 0, "Type the block's end"},
    {"0", "$g", E, 256, -1, 0, "\"$g\" is not an end."},
    {"0", "256", E, 256, -1, 0, "The end 256 lies beyond the end of the document. The last byte is at 0xFF (255)."},
    {"0x20", "0x1F", E, 256, -1, 0, "The end 0x1F (31) lies before the start 0x20 (32)."},
    // Nothing to select.
    {"0", "1", L, 0, -1, 0, "The document is empty"},
    {"0", "0", E, 0, -1, 0, "The document is empty"},
};

TEST(SelectBlock, ReadsStartAndLengthOrEndAndRefusesWhatLiesOutside) {
  for (const TBlockCase& c : BlockCases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.Start << "\", \"" << c.Second << "\" as "
                                      << (c.Size == L ? "length" : "end") << " in " << c.DataSize << " bytes");
    const TBlockRange block = ParseSelectBlock(c.Start, c.Second, c.Size, c.DataSize);
    EXPECT_EQ(block.Valid, c.First >= 0);
    if (c.First >= 0) {
      EXPECT_EQ(block.Start, c.First);
      EXPECT_EQ(block.Count, c.Count);
      // End() is the last byte of the block, counted inclusively.
      EXPECT_EQ(block.End(), c.First + c.Count - 1);
      EXPECT_TRUE(block.Error.empty()) << block.Error;
    } else {
      EXPECT_NE(block.Error.find(c.ErrorPart), std::string::npos) << block.Error;
    }
  }
}

TEST(SelectBlock, LengthAndEndDescribeTheSameBlocksAcrossTheRange) {
  // The document size is the largest int, so start 0x7FFFFFFE with a count of 1 ends on the last
  // byte, and any overflow in working out an end or a count near the limit would show.
  constexpr int Size = 0x7FFFFFFF;
  for (const int start : {0, 1, 0x7FFF, 0x7FFFFFFE}) {
    for (const int count : {1, 2, 0x10000}) {
      // The sum is taken in long long because start + count can pass the int range: 0x7FFFFFFE + 2
      // is 0x80000000. Blocks past the document are skipped.
      if (static_cast<long long>(start) + count > Size) continue;
      const TBlockRange byLength = ParseSelectBlock(std::to_string(start), std::to_string(count), L, Size);
      const TBlockRange byEnd = ParseSelectBlock(std::to_string(start), std::to_string(start + count - 1), E, Size);
      ASSERT_TRUE(byLength.Valid) << byLength.Error;
      ASSERT_TRUE(byEnd.Valid) << byEnd.Error;
      EXPECT_EQ(byLength.Start, byEnd.Start);
      EXPECT_EQ(byLength.Count, byEnd.Count);
    }
  }
}

}  // namespace
