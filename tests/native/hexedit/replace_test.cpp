/*
 * Tests find and replace on the hex editor control through the window fixture. FindAllMatches
 * collects match positions by reading the document in chunks of a given size, and ReplaceMatches
 * rewrites those positions as undo steps, each covering at most a given span of bytes. Each result
 * is compared with ReplacedAll, a plain string model, and then undone to show the original bytes
 * come back. Overwrite and insert mode are both run, and replacements of another length change the
 * document's size in either mode. Further tests cover the fixed-size refusal, selection matches,
 * and the translation of replacement text through the character set.
 */
#include "hexedit/replace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing_modes.h"
#include "hexeditor_fixture.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

// The characters are copied one for one into bytes, with no character-set translation.
TBytes BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// What Replace All should make of a text: every match from the start,
// looked for after the end of the previous one, replaced.
std::string ReplacedAll(std::string text, const std::string& what, const std::string& with) {
  // Searching on from at + with.size() skips the replacement just written, so "abc" -> "abcabc" is
  // not matched again. Overlapping matches are taken left to right without overlap: "aa" in
  // "aaaaa" is found at 0, then at 1 of "baaa", giving "bba" and a count of 2.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

class Replace : public HexEditorWindow {
 protected:
  std::string Document() {
    const TBytes bytes = hex.GetBytes(0, hex.DataSize());
    return {bytes.begin(), bytes.end()};
  }
  // The default chunk of 7 bytes is small, so even short documents are read in several pieces and
  // some matches fall across chunk borders.
  TMatches Matches(const std::string& what, bool ignoreCase = false, int chunk = 7) {
    return FindAllMatches(hex, {BytesOf(what), 0, ignoreCase, false}, chunk, {});
  }
  // Replace All as the window runs it.
  int ReplaceAll(const std::string& what, const std::string& with, int maxStep = MaxReplaceStep) {
    // The matches are found first and then replaced at those positions. The count returned is the
    // number of matches, not the number of steps ReplaceMatches reports.
    const TMatches matches = Matches(what);
    ReplaceMatches(hex, matches.Positions, what.size(), BytesOf(with), maxStep);
    return static_cast<int>(matches.Positions.size());
  }
};

struct TReplaceCase {
  const char* Document;
  const char* What;
  const char* With;
  int Count;
};

// Longer, shorter, empty and equal replacements; matches at both ends,
// next to each other and overlapping one another.
constexpr TReplaceCase ReplaceCases[] = {
    {"abXcdXXefX", "X", "YYY", 4},    {"abXcdXXefX", "X", "", 4},     {"XXXX", "XX", "Z", 2},
    {"aaaaa", "aa", "b", 2},          {"aaaaa", "aa", "aaa", 2},      {"a.bc.bc.b", ".b", "!!", 3},
    {"onlyone", "onlyone", "x", 1},   {"onlyone", "onlyone", "", 1},  {"hello world", "o", "0", 2},
    {"no match here", "zzz", "q", 0}, {"abcabc", "abc", "abcabc", 2}, {"Z", "Z", "0123456789", 1},
};

// Each case must equal the string model, add exactly one undo step and mark the document modified.
// One Undo must restore the text. When nothing matched, no undo step is recorded at all.
TEST_F(Replace, ReplaceAllReplacesEachMatchCountsThemAndOneUndoRevertsAll) {
  for (const bool insertMode : {false, true}) {
    for (const TReplaceCase& c : ReplaceCases) {
      SCOPED_TRACE(::testing::Message() << c.Document << ": " << c.What << " -> " << c.With
                                        << (insertMode ? " (insert mode)" : ""));
      LoadDocument(hex, std::string_view(c.Document));
      // Insert mode counts only where the control allows it, as the program does.
      hex.SetAllowInsertMode(true);
      hex.SetInsertMode(insertMode);
      // The case stops here if the mode did not take, since the rest would then test the wrong
      // mode.
      ASSERT_EQ(hex.InsertModeActive(), insertMode);
      EXPECT_EQ(ReplaceAll(c.What, c.With), c.Count);
      EXPECT_EQ(Document(), ReplacedAll(c.Document, c.What, c.With));
      if (c.Count == 0) {
        EXPECT_FALSE(hex.CanUndo());
        continue;
      }
      EXPECT_EQ(hex.UndoCount(), 1);
      EXPECT_TRUE(hex.Modified());
      ASSERT_TRUE(hex.Undo());
      EXPECT_EQ(Document(), c.Document);
      EXPECT_FALSE(hex.CanUndo());
    }
  }
}

TEST_F(Replace, MatchesOnBothSidesOfAndAcrossTheBordersOfALargeSpansStretchesAreReplacedWhole) {
  // The control hands a span over in stretches of 1 MiB from its first match.
  constexpr int MiB = 1024 * 1024;
  std::string text(2 * MiB + 50, '.');
  // Matches lie at the very start, just before the first MiB border, across it (MiB-1 to MiB+1)
  // and just after it. Another lies across the second border (2 MiB-2 to 2 MiB), and the last ends
  // on the document's final byte (2 MiB+47 to 2 MiB+49).
  for (const int at : {0, MiB - 4, MiB - 1, MiB + 2, 2 * MiB - 2, 2 * MiB + 47}) text.replace(at, 3, "XYZ");
  for (const bool insertMode : Modes) {
    for (const char* with : {"abc", "Q", "ABCDE", ""}) {
      SCOPED_TRACE(::testing::Message() << "XYZ -> " << with << ", " << ModeName(insertMode));
      LoadDocument(hex, std::string_view(text));
      hex.SetAllowInsertMode(true);
      hex.SetInsertMode(insertMode);
      // DefaultSearchChunk is used here so the search reads the document as the window does,
      // rather than in the fixture's 7-byte chunks.
      const TMatches matches = Matches("XYZ", false, DefaultSearchChunk);
      ASSERT_EQ(matches.Positions.size(), 6u);
      ReplaceMatches(hex, matches.Positions, 3, BytesOf(with), MaxReplaceStep);
      EXPECT_EQ(Document(), ReplacedAll(text, "XYZ", with));
      // All six replacements, spread over three stretches, still form a single undo step with
      // MaxReplaceStep.
      EXPECT_EQ(hex.UndoCount(), 1);
      ASSERT_TRUE(hex.Undo());
      EXPECT_EQ(Document(), text);
    }
  }
}

// The matches lie at 0, 3, 6, 9 and 12. Grouping from the end, 6..12 would be 7 bytes, so the
// first part is 9..12. The next is 3..6, and 0 stands alone because 3 is already taken. Working
// from the end means no part shifts the positions of the parts still to be written. ReplaceMatches
// returns the number of steps, here 3.
TEST_F(Replace, ASpanLongerThanOneStepIsWrittenInPartsFromTheEnd) {
  const std::string text = "X..X..X..X..X";
  LoadDocument(hex, std::string_view(text));
  const TMatches matches = Matches("X");
  // Parts of at most 4 bytes: (9..12), (3..6), (0): each part its own step.
  EXPECT_EQ(ReplaceMatches(hex, matches.Positions, 1, BytesOf("YY"), 4), 3);
  EXPECT_EQ(Document(), ReplacedAll(text, "X", "YY"));
  EXPECT_EQ(hex.UndoCount(), 3);
  // Undo is repeated until nothing is left, so all three steps are taken back.
  while (hex.Undo()) {
  }
  EXPECT_EQ(Document(), text);
}

TEST_F(Replace, MatchesIgnoreCaseAndAcrossStretchBorders) {
  const std::string text = "Fox fox FOX fOx f0x";
  LoadDocument(hex, std::string_view(text));
  // Chunks as small as 1 byte force every three-byte match across chunk borders. "f0x" has a zero
  // and never matches, and only the lower-case "fox" at 4 matches when case counts.
  for (const int chunk : {1, 2, 3, 4, 100}) {
    EXPECT_EQ(Matches("fox", true, chunk).Positions, (std::vector<int>{0, 4, 8, 12})) << chunk;
    EXPECT_EQ(Matches("fox", false, chunk).Positions, (std::vector<int>{4})) << chunk;
  }
  EXPECT_EQ(Matches("zzz").Status, TSearchStatus::NotFound);
  int calls = 0;
  // The progress callback returns false on its third call, and the search then ends with the
  // Cancelled status.
  EXPECT_EQ(FindAllMatches(hex, {BytesOf("o"), 0, false, false}, 2, [&](double) { return ++calls < 3; }).Status,
            TSearchStatus::Cancelled);
}

// With 1000 matches read in chunks of 100 there are ten stretches. Nine or ten questions shows the
// callback is asked once per stretch, not once per match. The fractions passed must never go down.
TEST_F(Replace, DenseMatchesAskWhetherToGoOnOncePerStretchNotPerMatch) {
  LoadDocument(hex, std::vector<std::uint8_t>(1000, 'x'));
  std::vector<double> asked;
  const TMatches matches = FindAllMatches(hex, {BytesOf("x"), 0, false, false}, 100, [&](double done) {
    asked.push_back(done);
    return true;
  });
  EXPECT_EQ(matches.Positions.size(), 1000u);
  EXPECT_LE(asked.size(), 10u);
  EXPECT_GE(asked.size(), 9u);
  EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
}

// The matches are at 4 and 8. After the replace the caret sits on 4 with nothing selected. Undo
// then selects 4..9 inclusive, the span from the first restored match to the end of the last one.
TEST_F(Replace, ReplaceAllLeavesTheCaretOnTheFirstReplacedByteAndUndoSelectsWhatItTookBack) {
  LoadDocument(hex, std::string_view("....ab..ab.."));
  hex.SetSelStart(1);
  ReplaceAll("ab", "xyz");
  EXPECT_EQ(hex.CaretPosition(), 4);
  EXPECT_EQ(hex.SelLength(), 0);
  ASSERT_TRUE(hex.Undo());
  EXPECT_EQ(hex.SelStart(), 4);
  EXPECT_EQ(hex.SelEnd(), 9);
}

TEST_F(Replace, WithoutSizeChangesOnlyAReplacementOfTheSameLengthIsAllowed) {
  LoadDocument(hex, std::string_view("abcabc"));
  hex.SetNoSizeChange(true);
  // ReplaceRefusal takes the pattern length and the replacement length, and it returns an empty
  // string when the replacement is allowed.
  EXPECT_NE(ReplaceRefusal(hex, 3, 2).find("exactly as long as what it replaces (3 bytes)"), std::string::npos);
  EXPECT_NE(ReplaceRefusal(hex, 3, 4), "");
  EXPECT_EQ(ReplaceRefusal(hex, 3, 3), "");
  EXPECT_EQ(ReplaceAll("abc", "xyz"), 2);
  EXPECT_EQ(Document(), "xyzxyz");
  // Given all the same, a replacement of another length changes nothing
  // rather than being cut to fit.
  EXPECT_EQ(ReplaceMatches(hex, Matches("xyz").Positions, 3, BytesOf("long")), 0);
  EXPECT_EQ(ReplaceMatches(hex, Matches("xyz").Positions, 3, BytesOf("")), 0);
  EXPECT_EQ(Document(), "xyzxyz");
  // Only the first Replace All added a step, because the two refused calls returned 0 and recorded
  // nothing.
  EXPECT_EQ(hex.UndoCount(), 1);
  hex.SetNoSizeChange(false);
  EXPECT_EQ(ReplaceRefusal(hex, 3, 2), "");
}

TEST_F(Replace, SelectionIsAMatchOnlyWhenItHoldsExactlyThePattern) {
  LoadDocument(hex, std::string_view("xxABCxxabc"));
  const TSearchRequest request{BytesOf("abc"), 0, true, false};
  hex.SetSelStart(2);
  hex.SetSelEnd(4);
  EXPECT_TRUE(SelectionIsMatch(hex, request));
  hex.SetSelEnd(5);
  EXPECT_FALSE(SelectionIsMatch(hex, request));
  hex.SetSelStart(7);
  hex.SetSelEnd(9);
  EXPECT_FALSE(SelectionIsMatch(hex, {BytesOf("ABC"), 0, false, false}));
  EXPECT_TRUE(SelectionIsMatch(hex, {BytesOf("abc"), 0, false, false}));
  // A three-byte selection replaced by one byte shrinks the document. Replacing 2..4 with nothing
  // then deletes "ABC" outright.
  ReplaceSelectionWith(hex, BytesOf("Q"));
  EXPECT_EQ(Document(), "xxABCxxQ");
  hex.SetSelStart(2);
  hex.SetSelEnd(4);
  ReplaceSelectionWith(hex, {});
  EXPECT_EQ(Document(), "xxxxQ");
}

TEST_F(Replace, TextReplacementsGoThroughTheCharacterSetAsSearchesDo) {
  LoadDocument(hex, std::string_view("abc"));
  // With true the text goes through the control's character set, and with false the bytes are kept
  // as typed. Under ttAnsi the text "AB" comes through unchanged.
  EXPECT_EQ(ReplacementBytes(hex, BytesOf("AB"), true), BytesOf("AB"));
  hex.SetTranslation(ttEBCDIC);
  EXPECT_EQ(ReplacementBytes(hex, BytesOf("AB"), true), (TBytes{0xC1, 0xC2}));
  EXPECT_EQ(ReplacementBytes(hex, BytesOf("AB"), false), BytesOf("AB"));
  // What was written is found again by the same text.
  for (const TTranslationType translation : {ttAnsi, ttDos8, ttASCII, ttMac, ttEBCDIC}) {
    hex.SetTranslation(translation);
    LoadDocument(hex, std::string_view("abc"));
    // For each translation, the bytes produced for the text are written in place of an empty
    // selection at 1. A search with the request's last flag set, given the same text, must then
    // find them at 1.
    const TBytes written = ReplacementBytes(hex, BytesOf("K\xE9y"), true);
    hex.SetSelStart(1);
    hex.SetSelEnd(1);
    ReplaceSelectionWith(hex, written);
    EXPECT_EQ(SearchInChunks(hex, {BytesOf("K\xE9y"), 0, false, true}, 64, {}).Position, 1)
        << static_cast<int>(translation);
  }
}

TEST(ReplaceTexts, CountsAndSpans) {
  EXPECT_EQ(OccurrenceCount(1), "1 occurrence");
  EXPECT_EQ(OccurrenceCount(12), "12 occurrences");
  EXPECT_EQ(MatchSpan({}, 3), 0);
  // The span runs from the first match to the end of the last: 100 + 3 - 5 = 98, and it is 0 when
  // there are no matches.
  EXPECT_EQ(MatchSpan({5, 9, 100}, 3), 98);
}

}  // namespace
