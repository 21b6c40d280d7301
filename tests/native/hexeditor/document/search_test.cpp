// Find: the earliest occurrence of a pattern within a range of the document,
// searched on a document without a control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "fake_code_pages.h"
#include "hexeditor/document/pattern_search.h"
#include "hexeditor/document/translation.h"
#include "platform/system/code_pages/code_pages.h"

namespace {

class FindTest : public DocumentTest {
 protected:
  int Find(std::string pattern, int startPos, int endPos, bool ignoreCase = false) {
    return doc.Find(reinterpret_cast<std::uint8_t*>(pattern.data()), static_cast<int>(pattern.size()), startPos,
                    endPos, ignoreCase);
  }
};

// The patch run's call: positions 1 to 2,000,000 of a longer file.
TEST_F(FindTest, PatchCallSearchesPositionsOneToTwoMillion) {
  struct TCase {
    int Position;
    int Expected;
  };
  constexpr TCase Cases[] = {
      {0, -1},                  // before the range
      {1, 1},                   // first position of the range
      {1'999'997, 1'999'997},   // ends at 2,000,000
      {1'999'998, -1},          // ends at 2,000,001
  };
  std::vector<std::uint8_t> bytes(2'000'010, '4');
  for (const auto& c : Cases) {
    std::copy_n("4.07", 4, bytes.begin() + c.Position);
    Load(bytes);
    EXPECT_EQ(Find("4.07", 1, 2'000'000), c.Expected) << c.Position;
    std::fill_n(bytes.begin() + c.Position, 4, '4');
  }
}

TEST_F(FindTest, RangeEndsAtTheLastByteOfAShorterFile) {
  Load("xxxxxxx4.07");
  EXPECT_EQ(Find("4.07", 1, 2'000'000), 7);
}

TEST_F(FindTest, RangeMustHoldTheWholePattern) {
  Load("4.07");
  EXPECT_EQ(Find("4.07", 1, 2'000'000), -1);
  EXPECT_EQ(Find("4.07", 0, 2'000'000), 0);
  EXPECT_EQ(Find("4.07", 0, 2), -1);
}

TEST_F(FindTest, RestartsOneByteAfterTheFirstMatchedByte) {
  Load("aaab");
  EXPECT_EQ(Find("aab", 0, 3), 1);
}

// With 16 bytes per line and StartPos 1 the window is first reloaded at 65,521.
TEST_F(FindTest, OccurrenceAcrossTheFirstWindowReload) {
  std::vector<std::uint8_t> bytes(70'000, 'x');
  std::copy_n("4.07", 4, bytes.begin() + 65'519);
  Load(bytes);
  EXPECT_EQ(Find("4.07", 1, 2'000'000), 65'519);
}

// A range one byte longer than a search block: the first block ends just
// before the range's last byte, which must still be searched.
TEST_F(FindTest, ARangeOneByteLongerThanABlockIsSearchedToItsLastByte) {
  std::vector<std::uint8_t> bytes(SearchBlockSize + 10, 'x');
  for (const int start : {0, 3}) {
    const int end = start + SearchBlockSize;
    bytes[static_cast<std::size_t>(end)] = 'y';
    Load(bytes);
    EXPECT_EQ(Find("y", start, end), end) << start;
    EXPECT_EQ(Find("xy", start, end), end - 1) << start;
    bytes[static_cast<std::size_t>(end)] = 'x';
  }
}

// Early refusals change nothing: the pattern stays as it was.
TEST_F(FindTest, RefusedSearchesTouchNothing) {
  const TFakeCodePages codePages;
  struct TCase {
    const char* Document;
    int Count;
    int StartPos;
    int EndPos;
  };
  constexpr TCase Cases[] = {
      {"", 3, 0, 10},      // empty document
      {"ABCABC", 0, 0, 5},  // no pattern
      {"ABCABC", -1, 0, 5},
      {"ABCABC", 3, 4, 5},   // range shorter than the pattern
      {"ABCABC", 3, 2, 1},   // range ends before it begins
      {"ABCABC", 3, 0, -5},  // likewise after clamping
  };
  for (const auto& c : Cases) {
    Load(c.Document);
    EXPECT_FALSE(doc.SearchFits(c.Count, c.StartPos, c.EndPos));
    std::uint8_t pattern[] = {'A', 'B', 'C'};
    EXPECT_EQ(doc.Find(pattern, c.Count, c.StartPos, c.EndPos, true, ttEBCDIC), -1);
    EXPECT_EQ(std::string(pattern, pattern + 3), "ABC");
  }
  Load("ABCABC");
  EXPECT_TRUE(doc.SearchFits(3, 3, 5));
  EXPECT_TRUE(doc.SearchFits(3, 3, 100));
}

TEST_F(FindTest, IgnoreCaseLowerCasesBothSidesAndTheCallersPattern) {
  Load("xxAbC--abc");
  std::uint8_t pattern[] = {'A', 'B', 'C'};
  EXPECT_EQ(doc.Find(pattern, 3, 0, 100, true), 2);
  EXPECT_EQ(std::string(pattern, pattern + 3), "abc");
  EXPECT_EQ(doc.Find(pattern, 3, 3, 100, true), 7);
  EXPECT_EQ(Find("ABC", 0, 100), -1);  // and case matters without it
}

TEST_F(FindTest, TranslateBringsThePatternIntoTheDocumentsCodePage) {
  const std::uint8_t ebcdic[] = {0x40, 0xC1, 0x50, 0xC1, 0x50};  // " A&A&"
  Load(ebcdic);
  std::uint8_t pattern[] = {'A', '&'};
  EXPECT_EQ(doc.Find(pattern, 2, 0, 100, false, ttEBCDIC), 1);
  EXPECT_EQ(pattern[0], 0xC1);
  EXPECT_EQ(pattern[1], 0x50);

  std::uint8_t untranslated[] = {'A', '&'};
  EXPECT_EQ(doc.Find(untranslated, 2, 0, 100, false), -1);
  EXPECT_EQ(untranslated[0], 'A');
}

TEST_F(FindTest, AnsiAndUnknownTranslationsLeaveThePatternUnconverted) {
  Load("xA&");
  for (auto kind : {ttAnsi, static_cast<TTranslationType>(7)}) {
    std::uint8_t pattern[] = {'A', '&'};
    EXPECT_EQ(doc.Find(pattern, 2, 0, 100, false, kind), 1);
    EXPECT_EQ(pattern[0], 'A');
  }
}

// After a search the window and the size cache still describe the document:
// painting reads through them next.
TEST_F(FindTest, WindowStillHoldsTheDocumentAfterASearch) {
  std::vector<std::uint8_t> bytes(200'000);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>('A' + i % 26);
  Load(bytes);
  for (bool ignoreCase : {false, true}) {
    EXPECT_EQ(Find("#", 0, 199'999, ignoreCase), -1);
    EXPECT_EQ(doc.DataSize(), 200'000);
    for (int position : {199'984, 190'000, 0, 70'000}) {
      doc.LoadWindow(position, 16);
      for (int i = 0; i < 16; ++i)
        ASSERT_EQ(doc.ReadWindow()[position + i - doc.WindowStart()], bytes[static_cast<std::size_t>(position + i)])
            << "ignoreCase " << ignoreCase << " position " << position + i;
    }
  }
}

TEST_F(FindTest, PatternLongerThanHalfTheWindow) {
  std::mt19937 random(3);
  std::vector<std::uint8_t> bytes(300'000);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> pattern(bytes.begin() + 170'000, bytes.begin() + 210'000);
  Load(bytes);
  doc.LoadWindow(0, 16);
  EXPECT_EQ(doc.Find(pattern.data(), static_cast<int>(pattern.size()), 1, 299'999, false), 170'000);
  EXPECT_EQ(doc.Find(pattern.data(), static_cast<int>(pattern.size()), 1, 209'998, false), -1);
  EXPECT_EQ(doc.WindowStart(), 0);
}

// ---- The search against the byte-by-byte restart method it replaces.

struct TSearch {
  std::vector<std::uint8_t> Pattern;
  int StartPos;
  int EndPos;
  bool IgnoreCase;
  bool Translate;
};

// Written the slow, obvious way: compare byte by byte and restart one byte
// after the first matched byte on a mismatch.
int RestartMethodFind(const std::vector<std::uint8_t>& document, TTranslationType translation, TSearch& search) {
  const int count = static_cast<int>(search.Pattern.size());
  int endPos = std::min(search.EndPos, static_cast<int>(document.size()) - 1);
  if (count < 1 || search.StartPos + count > endPos + 1) return -1;
  std::uint8_t* pattern = search.Pattern.data();
  if (search.Translate && translation != ttAnsi) TranslateBuffer(translation, pattern, pattern, count);
  if (search.IgnoreCase) CodePages().AnsiLowerCase(pattern, search.Pattern.size());
  int i = 0;
  int p = search.StartPos;
  int restart = p + 1;
  while (p <= endPos) {
    std::uint8_t b = document[static_cast<std::size_t>(p)];
    if (search.IgnoreCase) CodePages().AnsiLowerCase(&b, 1);
    if (pattern[i] == b) {
      if (i == count - 1) return p - count + 1;
      if (i == 0) restart = p + 1;
      ++p;
      ++i;
    } else {
      p = restart;
      i = 0;
      restart = p + 1;
    }
  }
  return -1;
}

class FindEquivalence : public DocumentTest {
 protected:
  std::mt19937 random{20240611};
  // The translation the document's bytes are in; a search with Translate set
  // brings its pattern into it.
  TTranslationType translation = ttAnsi;

  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); }

  std::vector<std::uint8_t> RandomBytes(std::size_t size, const std::string& alphabet) {
    std::vector<std::uint8_t> bytes(size);
    const int letters = static_cast<int>(alphabet.size());
    for (auto& byte : bytes)
      byte = letters == 0 ? static_cast<std::uint8_t>(random()) : alphabet[static_cast<std::size_t>(Below(letters))];
    return bytes;
  }

  // A piece of the document, sometimes with one byte changed, or random bytes.
  std::vector<std::uint8_t> PatternFor(const std::vector<std::uint8_t>& document, const std::string& alphabet,
                                       int length) {
    if (document.size() >= static_cast<std::size_t>(length) && Below(3) != 0) {
      const int from = Below(static_cast<int>(document.size()) - length + 1);
      std::vector<std::uint8_t> pattern(document.begin() + from, document.begin() + from + length);
      if (Below(3) == 0) pattern[static_cast<std::size_t>(Below(length))] ^= 0x20;
      return pattern;
    }
    return RandomBytes(static_cast<std::size_t>(length), alphabet);
  }

  void Compare(const std::vector<std::uint8_t>& document, TSearch search, const std::string& what) {
    TSearch expected = search;
    const int expectedResult = RestartMethodFind(document, translation, expected);
    const int result = doc.Find(search.Pattern.data(), static_cast<int>(search.Pattern.size()), search.StartPos,
                                search.EndPos, search.IgnoreCase, search.Translate ? translation : ttAnsi);
    ASSERT_EQ(result, expectedResult) << what << " start " << search.StartPos << " end " << search.EndPos
                                      << " count " << search.Pattern.size() << " ignoreCase " << search.IgnoreCase
                                      << " translate " << search.Translate << " translation " << int(translation);
    ASSERT_EQ(search.Pattern, expected.Pattern) << what;
  }
};

TEST_F(FindEquivalence, SmallDocuments) {
  const std::string alphabets[] = {"ab", "aAbB&", "abc\xC1\x50", ""};
  const TTranslationType translations[] = {ttAnsi, ttDos8, ttMac, ttEBCDIC};
  for (int round = 0; round < 150; ++round) {
    const std::string& alphabet = alphabets[round % std::size(alphabets)];
    const auto document = RandomBytes(static_cast<std::size_t>(Below(300)), alphabet);
    Load(document);
    translation = translations[Below(4)];
    const int size = static_cast<int>(document.size());
    for (int search = 0; search < 20; ++search) {
      TSearch s{PatternFor(document, alphabet, 1 + Below(6)), Below(size + 1), Below(size + 8) - 2, Below(4) == 0,
                Below(4) == 0};
      Compare(document, s, "round " + std::to_string(round));
    }
  }
}

// Occurrences placed on and around the borders of 64 KB blocks counted from
// StartPos, and of 64 KB windows counted from 0.
TEST_F(FindEquivalence, DocumentsAcrossBlockBorders) {
  for (int round = 0; round < 8; ++round) {
    const bool dense = round % 2 == 1;  // two letters: many false starts
    const std::string alphabet = dense ? "aB" : "";
    auto document = RandomBytes(static_cast<std::size_t>(3 * ReadWindowSize + Below(ReadWindowSize)), alphabet);
    Load(document);
    const int size = static_cast<int>(document.size());
    for (int search = 0; search < 40; ++search) {
      const int length = 1 + Below(dense ? 40 : 12);
      const int startPos = Below(3) == 0 ? Below(size / 2) : Below(3) * ReadWindowSize + Below(3);
      const int blocks = 1 + Below(2);
      const int border = Below(2) == 0 ? startPos + blocks * (ReadWindowSize - (length - 1)) : blocks * ReadWindowSize;
      const int position = std::clamp(border - Below(length + 1), 0, size - length);
      std::vector<std::uint8_t> pattern = RandomBytes(static_cast<std::size_t>(length), alphabet);
      if (!dense || Below(2) == 0) {
        // Plant it through the raw write, which the window must notice.
        for (int i = 0; i < length; ++i) {
          doc.SetMemory(position + i, pattern[static_cast<std::size_t>(i)]);
          document[static_cast<std::size_t>(position + i)] = pattern[static_cast<std::size_t>(i)];
        }
      }
      const int endPos = Below(4) == 0 ? position + length - 1 - Below(2) : size + Below(3);
      Compare(document, {pattern, startPos, endPos, Below(3) == 0, false}, "round " + std::to_string(round));
    }
  }
}

// The same around the borders of the blocks Find reads the working copy in.
TEST_F(FindEquivalence, OccurrencesAcrossSearchBlocks) {
  for (int round = 0; round < 4; ++round) {
    const bool dense = round % 2 == 1;
    const std::string alphabet = dense ? "aB" : "";
    auto document = RandomBytes(static_cast<std::size_t>(2 * SearchBlockSize + Below(SearchBlockSize / 2)), alphabet);
    Load(document);
    const int size = static_cast<int>(document.size());
    for (int search = 0; search < 12; ++search) {
      const int length = 1 + Below(dense ? 40 : 12);
      const int startPos = Below(3);
      const int blocks = 1 + Below(2);
      const int border = startPos + blocks * (SearchBlockSize - (length - 1));
      const int position = std::clamp(border - Below(length + 1), 0, size - length);
      std::vector<std::uint8_t> pattern = RandomBytes(static_cast<std::size_t>(length), alphabet);
      if (!dense || Below(2) == 0)
        for (int i = 0; i < length; ++i) {
          doc.SetMemory(position + i, pattern[static_cast<std::size_t>(i)]);
          document[static_cast<std::size_t>(position + i)] = pattern[static_cast<std::size_t>(i)];
        }
      const int endPos = Below(4) == 0 ? position + length - 1 - Below(2) : size - 1;
      Compare(document, {pattern, startPos, endPos, Below(3) == 0, false}, "round " + std::to_string(round));
    }
  }
}

// Ignoring case with the pattern in each translation: every byte value, in
// both cases, on a document that holds every byte value.
TEST_F(FindEquivalence, IgnoreCaseInEveryTranslation) {
  std::vector<std::uint8_t> document;
  for (int copy = 0; copy < 3; ++copy)
    for (int byte = 0; byte < 256; ++byte) document.push_back(static_cast<std::uint8_t>(byte ^ (copy * 0x21)));
  Load(document);
  for (TTranslationType kind : {ttAnsi, ttDos8, ttASCII, ttMac, ttEBCDIC}) {
    translation = kind;
    for (int byte = 0; byte < 256; ++byte)
      for (const std::vector<std::uint8_t>& pattern :
           {std::vector<std::uint8_t>{static_cast<std::uint8_t>(byte)},
            std::vector<std::uint8_t>{static_cast<std::uint8_t>(byte), 'A'},
            std::vector<std::uint8_t>{'q', static_cast<std::uint8_t>(byte), 'Z'}})
        Compare(document, {pattern, Below(300), 10'000, true, true}, "byte " + std::to_string(byte));
  }
}

// ---- The in-memory search on its own, including the way out of dense candidates.

TEST(PatternSearch, FindsTheFirstOccurrenceInEveryKindOfText) {
  std::mt19937 random(11);
  struct TCase {
    std::string Alphabet;
    std::size_t TextSize;
    std::size_t MaxPattern;
  };
  const TCase Cases[] = {{"ab", 20'000, 70}, {"aab", 5'000, 8}, {"abcdefgh", 2'000, 5}, {"a", 3'000, 80}};
  bool sawLinearScan = false;
  for (const auto& c : Cases)
    for (int round = 0; round < 60; ++round) {
      std::vector<std::uint8_t> text(c.TextSize);
      for (auto& byte : text) byte = c.Alphabet[random() % c.Alphabet.size()];
      std::vector<std::uint8_t> pattern(1 + random() % c.MaxPattern);
      for (auto& byte : pattern) byte = c.Alphabet[random() % c.Alphabet.size()];
      if (round % 3 == 0) pattern.back() = 'z';  // never found: every candidate fails
      if (round % 3 == 1) {                      // found late, after many candidates
        const std::size_t from = text.size() / 2 + random() % (text.size() / 2 - pattern.size());
        std::copy_n(text.begin() + static_cast<std::ptrdiff_t>(from), pattern.size(), pattern.begin());
      }
      TPatternSearch search(pattern.data(), pattern.size());
      const auto found = std::search(text.begin(), text.end(), pattern.begin(), pattern.end());
      const std::size_t expected =
          found == text.end() ? TPatternSearch::NotFound : static_cast<std::size_t>(found - text.begin());
      ASSERT_EQ(search.FindIn(text.data(), text.size()), expected) << c.Alphabet << " round " << round;
      sawLinearScan = sawLinearScan || search.ScansLinearly();
    }
  EXPECT_TRUE(sawLinearScan);
}

// Candidates every other byte make the search change method; an occurrence
// right after the candidate where it changes must still be found.
TEST(PatternSearch, ChangingMethodMissesNoOccurrence) {
  const std::uint8_t pattern[] = {'b', 'b'};
  for (int pairs = 250; pairs < 262; ++pairs) {
    std::string text;
    for (int i = 0; i < pairs; ++i) text += "xb";
    text += "bxxxxbb";
    TPatternSearch search(pattern, 2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_EQ(search.FindIn(bytes, text.size()), text.find("bb")) << pairs;
  }
}

// The case that makes naive candidate checks quadratic: a long run of one
// byte against a pattern that differs only at one end.
TEST(PatternSearch, LongRunsOfOneByte) {
  std::vector<std::uint8_t> text(1 << 20, 'a');
  struct TCase {
    std::string Pattern;
    std::size_t Expected;
  };
  const TCase Cases[] = {
      {std::string(63, 'a') + "b", TPatternSearch::NotFound},
      {std::string("b").append(63, 'a'), TPatternSearch::NotFound},
      {std::string(64, 'a'), 0},
  };
  for (const auto& c : Cases) {
    TPatternSearch search(reinterpret_cast<const std::uint8_t*>(c.Pattern.data()), c.Pattern.size());
    EXPECT_EQ(search.FindIn(text.data(), text.size()), c.Expected);
  }
  text.back() = 'b';
  const std::string tail = std::string(63, 'a') + "b";
  TPatternSearch search(reinterpret_cast<const std::uint8_t*>(tail.data()), tail.size());
  EXPECT_EQ(search.FindIn(text.data(), text.size()), text.size() - 64);
}

// Periodic text, where nearly every byte is a candidate: the skipping scan
// takes over and must find exactly what a plain search finds, however the
// occurrence lines up with the period.
TEST(PatternSearch, PeriodicTextAndPatterns) {
  struct TCase {
    std::string Unit;    // the text repeats it, with one byte changed every Period bytes
    std::size_t Period;
    std::string Pattern;
  };
  const auto repeat = [](const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
  };
  const TCase Cases[] = {
      {"ab", 64, repeat("ab", 32)},          {"ab", 64, repeat("ab", 31) + "aa"},
      {"ab", 64, std::string("a").append(repeat("ba", 31))}, {"abc", 97, repeat("abc", 20)},
      {"aab", 50, repeat("aab", 10) + "a"},  {"a", 100, std::string(99, 'a')},
      {"a", 100, std::string(100, 'a')},     {"abcd", 300, repeat("abcd", 70)},
      {"xy", 40, "yx"},                      {"ab", 64, repeat("ab", 40)},
  };
  for (const auto& c : Cases)
    for (std::size_t plantAt : {std::size_t{0}, std::size_t{1}, std::size_t{5'000}, std::size_t{99'000},
                                TPatternSearch::NotFound}) {
      std::string text;
      while (text.size() < 100'000) text += c.Unit;
      for (std::size_t i = c.Period - 1; i < text.size(); i += c.Period) text[i] = text[i] == 'a' ? 'b' : 'a';
      if (plantAt != TPatternSearch::NotFound) text.replace(plantAt, c.Pattern.size(), c.Pattern);
      TPatternSearch search(reinterpret_cast<const std::uint8_t*>(c.Pattern.data()), c.Pattern.size());
      // Twice, as two blocks: the method chosen in the first holds in the second.
      for (int block = 0; block < 2; ++block)
        EXPECT_EQ(search.FindIn(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                  text.find(c.Pattern) == std::string::npos ? TPatternSearch::NotFound : text.find(c.Pattern))
            << c.Pattern << " planted at " << plantAt << " block " << block;
    }
}

// A pattern that begins with its last byte: after a failed check on a window
// ending in the pattern's last pair, the next occurrence may begin on the
// window's last byte. Dense candidates first make the search skip.
TEST(PatternSearch, SkippingFindsAnOccurrenceBeginningOnTheLastByteOfAFailedWindow) {
  const std::string pattern = "abca";
  for (const std::string before : {"b", "xb", "xxb", "cab"}) {
    std::string text;
    for (int i = 0; i < 300; ++i) text += "xc";
    text += before + "cabcax";
    TPatternSearch search(reinterpret_cast<const std::uint8_t*>(pattern.data()), pattern.size());
    EXPECT_EQ(search.FindIn(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), text.find(pattern))
        << before;
    EXPECT_TRUE(search.ScansLinearly()) << before;
  }
}

// Through a folding table: each text byte is folded before it is compared,
// against a plain search of the folded text; every method is reached.
TEST(PatternSearch, FoldedTextInEveryMethod) {
  TFoldTable fold{};
  for (int byte = 0; byte < 256; ++byte)
    fold[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(byte >= 'A' && byte <= 'Z' ? byte + 0x20 : byte);
  fold[0xC0] = 'a';  // three text bytes fold to 'a'
  fold[0xC1] = 0xC2;  // and none to 0xC1
  std::mt19937 random(5);
  const std::string alphabets[] = {"aAbB", "aA", "aAb\xC0", "abAB\xC1\xC2", "xyzXYZ0123"};
  bool sawSkips = false;
  bool sawByteByByte = false;
  for (const auto& alphabet : alphabets)
    for (int round = 0; round < 80; ++round) {
      std::vector<std::uint8_t> text(round % 2 == 0 ? 30'000 : 2'000);
      for (auto& byte : text) byte = static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]);
      std::vector<std::uint8_t> pattern(1 + random() % (round % 4 == 0 ? 70 : 6));
      for (auto& byte : pattern) byte = fold[static_cast<std::uint8_t>(alphabet[random() % alphabet.size()])];
      if (round % 3 == 1) {
        const std::size_t from = random() % (text.size() - pattern.size());
        for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = fold[text[from + i]];
      }
      std::vector<std::uint8_t> folded(text.size());
      for (std::size_t i = 0; i < text.size(); ++i) folded[i] = fold[text[i]];
      const auto found = std::search(folded.begin(), folded.end(), pattern.begin(), pattern.end());
      TPatternSearch search(pattern.data(), pattern.size(), &fold);
      ASSERT_EQ(search.FindIn(text.data(), text.size()),
                found == folded.end() ? TPatternSearch::NotFound : static_cast<std::size_t>(found - folded.begin()))
          << alphabet << " round " << round;
      sawSkips = sawSkips || (search.ScansLinearly() && !search.ScansByteByByte());
      sawByteByByte = sawByteByByte || search.ScansByteByByte();
    }
  EXPECT_TRUE(sawSkips);
  EXPECT_TRUE(sawByteByByte);
}

}  // namespace
