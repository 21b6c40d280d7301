// Fill and Insert Bytes: reading the pattern, repeating it, and the change
// each makes to a document, one undo step each.
#include "hexedit/byte_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing_fixture.h"

namespace {

struct TBytePatternCase {
  std::string_view Text;
  TPatternKind Kind;
  TTranslationType Translation;
  Bytes8 Bytes;                // empty: refused
  std::string_view ErrorPart;  // a part of the message when refused
};

// Hex reading keeps no character set: the EBCDIC row gives DE AD BE EF unchanged. Spaces and
// commas separate bytes, a lone digit makes one byte, and a run of digits splits into pairs, so "1
// f 0102" gives 01 0F 01 02 while "123" is refused. Text goes through the character set. Positions
// in refusals count from 1, so the tab in "a\tb" is at position 2.
TEST(BytePattern, HexBytesAsFindReadsThemAndTextThroughTheCharacterSet) {
  const auto Hex = TPatternKind::pkHexBytes;
  const auto Text = TPatternKind::pkText;
  const TBytePatternCase cases[] = {
      {"00", Hex, ttAnsi, {0x00}, ""},
      {"de AD,be ef", Hex, ttEBCDIC, {0xDE, 0xAD, 0xBE, 0xEF}, ""},
      {"1 f 0102", Hex, ttAnsi, {0x01, 0x0F, 0x01, 0x02}, ""},
      {"AB", Text, ttAnsi, {0x41, 0x42}, ""},
      {"AB", Text, ttEBCDIC, {0xC1, 0xC2}, ""},
      {" ", Text, ttAnsi, {0x20}, ""},
      {"\xE9", Text, ttAnsi, {0xE9}, ""},
      {"", Hex, ttAnsi, {}, "Type the bytes to write."},
      {" , ", Hex, ttAnsi, {}, "Type the bytes to write."},
      {"", Text, ttAnsi, {}, "Type the bytes to write."},
      {"0g", Hex, ttAnsi, {}, "\"0g\" is not a hex byte"},
      {"123", Hex, ttAnsi, {}, "odd number of hex digits"},
      {"a\tb", Text, ttAnsi, {}, "\" at position 2 has no byte in "},
      {"\xE9", Text, ttASCII, {}, "The character \"\xC3\xA9\" at position 1 has no byte in 7-bit ASCII."},
  };
  // Each row both parses and checks the verdict, so a refused row must also return no bytes.
  for (const TBytePatternCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << '"' << c.Text << '"');
    const TSearchPattern pattern = ParseBytePattern(c.Text, c.Kind, c.Translation);
    EXPECT_EQ(pattern.Bytes, c.Bytes);
    // Valid() must agree with whether bytes came back, so an empty Bytes in a row stands for a
    // refusal.
    EXPECT_EQ(pattern.Valid(), !c.Bytes.empty());
    if (c.Bytes.empty()) {
      // Only a fragment of the message is matched, so a row need not repeat the whole sentence.
      EXPECT_NE(pattern.Error.find(c.ErrorPart), std::string::npos) << pattern.Error;
    }
  }
}

// The result's length is the count, clamped at zero, or zero for an empty pattern whatever the
// count. Byte i is pattern[i % size]: for {1, 2, 3} and a count of 7 that gives 1 2 3 1 2 3 1.
TEST(BytePattern, RepeatsThePatternAndCutsTheLastRepeatShort) {
  const std::pair<Bytes8, int> cases[] = {{{1, 2, 3}, 0}, {{1, 2, 3}, 1}, {{1, 2, 3}, 3},     {{1, 2, 3}, 7},
                                          {{0xAA}, 5},    {{1, 2}, 1000}, {{1, 2, 3}, 65539}, {{9, 8, 7, 6, 5}, 12},
                                          {{}, 4},        {{1, 2, 3}, -1}};
  for (const auto& [pattern, count] : cases) {
    const Bytes8 bytes = RepeatedPattern(pattern, count);
    SCOPED_TRACE(::testing::Message() << pattern.size() << " pattern bytes, " << count);
    // The empty pattern with a count of 4 and the count of -1 must both give no bytes.
    ASSERT_EQ(bytes.size(), pattern.empty() ? 0u : static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], pattern[i % pattern.size()]) << i;
  }
}

// Counts take decimal, a 0x or $ prefix for hex, and surrounding spaces. They run from 1 to
// MaxPatternBytes, the 64 MiB of the refusal message.
TEST(BytePattern, InsertCountsAreHexOrDecimalFromOneToTheCap) {
  const std::pair<std::string_view, int> valid[] = {
      {"1", 1}, {" 0x10 ", 16}, {"$ff", 255}, {"67108864", MaxPatternBytes}};
  for (const auto& [text, value] : valid) {
    const TParsedNumber count = ParseInsertCount(text);
    EXPECT_TRUE(count.Valid) << text << ": " << count.Error;
    EXPECT_EQ(count.Value, value) << text;
  }
  // Zero is refused in either base. A value too large for an int is still called too many, not
  // "not a number".
  const std::pair<std::string_view, std::string_view> refused[] = {
      {"", "Type how many bytes to insert"},
      {"0", "Insert at least one byte."},
      {"0x0", "Insert at least one byte."},
      {"-3", "\"-3\" is not a number of bytes."},
      {"12k", "\"12k\" is not a number of bytes."},
      {"67108865", "67108865 bytes are too many. At most 64 MiB (67108864 bytes) can be written at once."},
      {"99999999999999999999999", "too many"},
  };
  for (const auto& [text, message] : refused) {
    const TParsedNumber count = ParseInsertCount(text);
    EXPECT_FALSE(count.Valid) << text;
    EXPECT_NE(count.Error.find(message), std::string::npos) << text << ": " << count.Error;
  }
}

// The commands on a control in a headless window: 40 bytes, each its own offset.
class PatternEdits : public EditingWindow {
 protected:
  // Each byte holds its own offset, so any byte a command changes differs from what the offset
  // predicts. At 40 bytes every offset fits in a byte.
  static Bytes8 Counting(int size) {
    Bytes8 bytes(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return bytes;
  }
  // Three bytes, so a fill or insert of 7 or 8 bytes ends partway through a repeat.
  const Bytes8 pattern{0xAB, 0xCD, 0xEF};
};

// The order of anchor and activeEnd sets the direction of the selection. Both ends are equal for a
// one-byte selection.
struct TFillCase {
  const char* name;
  bool insertMode;
  bool noSizeChange;
  int anchor, activeEnd;
};

TEST_F(PatternEdits, FillWritesThePatternOverTheSelectionAsOneUndoStep) {
  const TFillCase cases[] = {
      {"overwrite, forward", false, false, 10, 17}, {"overwrite, backward", false, false, 17, 10},
      {"size fixed", false, true, 10, 17},          {"insert mode", true, false, 10, 17},
      {"one byte", false, false, 39, 39},
  };
  for (const TFillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(40);
    hex.SetNoSizeChange(c.noSizeChange);
    hex.SetAllowInsertMode(c.insertMode);
    hex.SetInsertMode(c.insertMode);
    // SelectRange takes the lower end first; a backward case then moves the ends so the anchor
    // stays on the higher offset.
    hex.SelectRange(std::min(c.anchor, c.activeEnd), std::max(c.anchor, c.activeEnd));
    if (c.anchor > c.activeEnd) {
      // Selected backwards: the caret on the lower end, away from the anchor.
      hex.SetSelStart(c.anchor);
      hex.SetSelEnd(c.activeEnd);
    }
    // Start and length are read back from the control rather than taken from the row, so the
    // expected bytes follow the control's own idea of the selection.
    const int first = hex.SelStart();
    const int count = hex.SelLength();
    ASSERT_GT(count, 0);
    // The empty string means no refusal. This holds with NoSizeChange set too, since a fill writes
    // over bytes without changing the size.
    ASSERT_EQ(FillSelection(hex, pattern), "");
    Bytes8 expected = Counting(40);
    // With first at 10, the bytes at 10, 11, 12 and 13 become AB, CD, EF and AB.
    for (int i = 0; i < count; ++i)
      expected[static_cast<std::size_t>(first + i)] = pattern[static_cast<std::size_t>(i % 3)];
    EXPECT_EQ(Content(), expected);
    EXPECT_EQ(hex.SelStart(), first) << "the filled bytes stay selected";
    EXPECT_EQ(hex.SelLength(), count);
    // A single undo step that restores all 40 bytes and leaves nothing more to undo shows the fill
    // was never split into several steps.
    EXPECT_EQ(hex.UndoCount(), 1);
    ASSERT_TRUE(hex.Undo());
    EXPECT_EQ(Content(), Counting(40));
    EXPECT_FALSE(hex.CanUndo());
  }
}

TEST_F(PatternEdits, FillWithoutSelectedBytesChangesNothing) {
  hex.SetSelStart(5);
  const TState before = State();
  EXPECT_EQ(FillSelection(hex, pattern), "Select the bytes to fill first.");
  EXPECT_EQ(State(), before);
  // In insert mode a drag back onto its anchor selects no byte.
  hex.SetAllowInsertMode(true);
  hex.SetInsertMode(true);
  // Maps a byte position to its grid cell in the character pane, so the drag runs over characters.
  const auto chars = [&](int position) { return hex.CellOfPosition(position, true); };
  Drag({chars(5), chars(7), chars(5)});
  ASSERT_TRUE(hex.Selection().Exists());
  // A selection that exists but holds no byte must be refused in the same way as a bare caret.
  ASSERT_EQ(hex.SelLength(), 0);
  const TState emptySelection = State();
  EXPECT_EQ(FillSelection(hex, pattern), "Select the bytes to fill first.");
  EXPECT_EQ(State(), emptySelection);
  EXPECT_FALSE(hex.Modified());
}

// Insert puts bytes in whether insert mode is on or off; only AllowInsertMode is needed for it.
TEST_F(PatternEdits, InsertPutsCountBytesBeforeTheCaretAsOneUndoStep) {
  for (const bool insertMode : {false, true}) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    Load(40);
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(insertMode);
    hex.SetSelStart(12);
    ASSERT_EQ(InsertPattern(hex, 7, pattern), "");
    // Seven bytes from a three-byte pattern, spliced in at the caret, so the document grows from
    // 40 to 47 bytes.
    EXPECT_EQ(Content(), Spliced(Counting(40), 12, 0, {0xAB, 0xCD, 0xEF, 0xAB, 0xCD, 0xEF, 0xAB}));
    EXPECT_EQ(hex.SelStart(), 12) << "the new bytes are selected";
    // The selection end is inclusive: the 7 new bytes at 12 run through 18.
    EXPECT_EQ(hex.SelEnd(), 18);
    EXPECT_EQ(hex.UndoCount(), 1);
    ASSERT_TRUE(hex.Undo());
    EXPECT_EQ(Content(), Counting(40));
  }
}

TEST_F(PatternEdits, InsertIntoAnEmptyDocument) {
  Load(0);
  hex.SetAllowInsertMode(true);
  // A one-byte zero pattern repeated 4 times becomes the whole document.
  ASSERT_EQ(InsertPattern(hex, 4, Bytes8{0}), "");
  EXPECT_EQ(Content(), Bytes8(4, 0));
}

TEST_F(PatternEdits, InsertIsRefusedWhereTheSizeIsFixedOrInsertingIsNotAllowed) {
  struct TCase {
    const char* name;
    bool allowInsert;
    bool noSizeChange;
    int count;
    std::string_view message;
  };
  const TCase cases[] = {
      {"size fixed", true, true, 4, "The size of this document is fixed: bytes cannot be inserted."},
      {"inserting not allowed", false, false, 4, "Inserting bytes is not allowed in this document."},
      {"nothing", true, false, 0, "Insert from 1 byte to 67108864."},
      {"above the cap", true, false, MaxPatternBytes + 1, "Insert from 1 byte to 67108864."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    hex.SetNoSizeChange(c.noSizeChange);
    hex.SetAllowInsertMode(c.allowInsert);
    hex.SetSelStart(3);
    // The dialog asks first, so that it refuses before anything is typed.
    const bool refusedUpFront = c.noSizeChange || !c.allowInsert;
    EXPECT_EQ(InsertRefusal(hex), refusedUpFront ? c.message : "");
    const TState before = State();
    EXPECT_EQ(InsertPattern(hex, c.count, pattern), c.message);
    // A refused insert must leave the document, selection and undo history exactly as they were.
    EXPECT_EQ(State(), before);
    // The fixture is not reloaded between cases, so NoSizeChange is cleared here; AllowInsertMode
    // is set again at the start of each case.
    hex.SetNoSizeChange(false);
  }
}

}  // namespace
