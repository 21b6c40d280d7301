/*
 * These tests check searching a control's document in stretches of a given length. The answer must
 * match one call of the control's own Find over the whole range. SearchInChunks searches forwards
 * and SearchBackwardInChunks finds the last match beginning at or before the start. SearchWrapping
 * continues from the other end when nothing lies ahead, and reports whether it did. Each takes a
 * callback that receives the share done between stretches and stops the search, as Cancelled, by
 * returning false. Haystack is a fixed 1000-byte document with matches at known offsets, including
 * the first and last bytes.
 */
#include "hexedit/chunked_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hexeditor_fixture.h"

namespace {

class ChunkedSearch : public HexEditorWindow {
 protected:
  // What one call of the control's Find over the whole range gives.
  int FindAtOnce(const TSearchRequest& request) {
    // Find takes a non-const pointer and converts the pattern in place, so it works on a copy and
    // the request stays as typed for the chunked searches.
    std::vector<std::uint8_t> pattern = request.Pattern;
    // The end position is the last byte, inclusive.
    return hex.Find(pattern.data(), static_cast<int>(pattern.size()), request.StartPos, hex.DataSize() - 1,
                    request.IgnoreCase, request.Translate);
  }
};

// A document of 1000 bytes with the text "needle" at a few places and the
// EBCDIC bytes of "KEY" once.
std::vector<std::uint8_t> Haystack() {
  // The needles at 0 and 994 touch both ends (994 + 6 = 1000). The mixed-case copy at 200 matches
  // only when case is ignored.
  std::vector<std::uint8_t> bytes(1000, '.');
  for (const int at : {0, 95, 390, 994}) std::copy_n("needle", 6, bytes.begin() + at);
  std::copy_n("NeEdLe", 6, bytes.begin() + 200);
  const std::uint8_t ebcdicKey[] = {0xD2, 0xC5, 0xE8};
  std::copy_n(ebcdicKey, 3, bytes.begin() + 700);
  return bytes;
}

struct TSearchCase {
  const char* Pattern;
  int StartPos;
  bool IgnoreCase;
  TTranslationType Translation;
};

// The starts land on a match, just after one, and past the last one. "e" from 990 should find 995,
// the first 'e' of the needle at 994.
constexpr TSearchCase SearchCases[] = {
    {"needle", 0, false, ttAnsi}, {"needle", 1, false, ttAnsi},   {"needle", 96, false, ttAnsi},
    {"needle", 96, true, ttAnsi}, {"needle", 391, false, ttAnsi}, {"needle", 995, false, ttAnsi},
    {"absent", 0, false, ttAnsi}, {"KEY", 0, false, ttEBCDIC},    {"key", 0, true, ttEBCDIC},
    {"e", 990, false, ttAnsi},
};

TEST_F(ChunkedSearch, FindsWhatOneFindFindsWhateverTheStretchLength) {
  LoadDocument(hex, Haystack());
  for (const TSearchCase& c : SearchCases) {
    hex.SetTranslation(c.Translation);
    const std::string text = c.Pattern;
    // The last field asks for translation through the control's character set, as the reference
    // Find does.
    const TSearchRequest request{{text.begin(), text.end()}, c.StartPos, c.IgnoreCase, true};
    // Computed once per case, before the loop, so every stretch length is compared with the same
    // answer.
    const int expected = FindAtOnce(request);
    // Stretches shorter than the pattern, around its length, and longer than the document.
    for (const int chunk : {1, 2, 5, 6, 7, 97, 100, 5000}) {
      const TSearchOutcome outcome = SearchInChunks(hex, request, chunk, {});
      SCOPED_TRACE(::testing::Message() << text << " from " << c.StartPos << " in stretches of " << chunk);
      EXPECT_EQ(outcome.Position, expected);
      EXPECT_EQ(outcome.Status, expected >= 0 ? TSearchStatus::Found : TSearchStatus::NotFound);
    }
  }
}

TEST_F(ChunkedSearch, ReportsProgressBetweenStretchesAndStopsWhenAskedTo) {
  LoadDocument(hex, Haystack());
  // Translation is off, and "absent" never occurs, so the whole document is searched.
  const TSearchRequest request{{'a', 'b', 's', 'e', 'n', 't'}, 0, false, false};
  std::vector<double> progress;
  const TSearchOutcome whole = SearchInChunks(hex, request, 100, [&](double done) {
    progress.push_back(done);
    return true;
  });
  EXPECT_EQ(whole.Status, TSearchStatus::NotFound);
  ASSERT_EQ(progress.size(), 9u);  // between ten stretches
  // From 0 in stretches of 100, the share after stretch i + 1 is (i + 1) * 100 / 1000, so the
  // values run 0.1 to 0.9.
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(progress[static_cast<std::size_t>(i)], (i + 1) * 100 / 1000.0);

  int calls = 0;
  const TSearchOutcome stopped =
      SearchInChunks(hex, {{'n', 'e', 'e', 'd', 'l', 'e'}, 100, false, false}, 50, [&](double) { return ++calls < 3; });
  EXPECT_EQ(stopped.Status, TSearchStatus::Cancelled);
  EXPECT_EQ(stopped.Position, -1);
  EXPECT_EQ(calls, 3);
}

TEST_F(ChunkedSearch, ThePatternIsTranslatedOnceForEveryStretch) {
  // Find converts its pattern in place; a stretch that reused the converted
  // bytes would convert them twice and miss the match in a later stretch.
  LoadDocument(hex, Haystack());
  hex.SetTranslation(ttEBCDIC);
  // With stretches of 64, offset 700 lies well past the first stretch, so the pattern must be
  // converted afresh for each stretch to match there.
  const TSearchOutcome outcome = SearchInChunks(hex, {{'K', 'E', 'Y'}, 0, false, true}, 64, {});
  EXPECT_EQ(outcome.Position, 700);
}

// ---- Backwards and wrapping

// The last match beginning at or before from, by brute force over the bytes.
int LastAtOrBefore(const std::vector<std::uint8_t>& bytes, const std::string& what, int from) {
  // No match can begin later than size minus pattern length, so the scan starts at that point or
  // at from, whichever is lower. A from past the end, such as 5000, is clamped this way.
  for (int at = std::min<int>(from, static_cast<int>(bytes.size() - what.size())); at >= 0; --at)
    if (std::equal(what.begin(), what.end(), bytes.begin() + at,
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }))
      return at;
  return -1;
}

TEST_F(ChunkedSearch, BackwardsFindsTheNearestMatchBeforeTheStartWhateverTheStretchLength) {
  const std::vector<std::uint8_t> bytes = Haystack();
  LoadDocument(hex, bytes);
  // Starts on a match, just after one, inside one, at either end, and past the end.
  for (const int from : {999, 994, 993, 395, 390, 389, 96, 95, 94, 5, 0, 5000}) {
    // ".n" spans a filler byte and a needle's first letter, for example at 94, so matches sit next
    // to the needles.
    for (const std::string what : {"needle", "e", "absent", ".n"}) {
      const TSearchRequest request{{what.begin(), what.end()}, from, false, false};
      const int expected = LastAtOrBefore(bytes, what, from);
      for (const int chunk : {1, 2, 5, 6, 7, 97, 100, 5000}) {
        SCOPED_TRACE(::testing::Message() << what << " before " << from << " in stretches of " << chunk);
        const TSearchOutcome outcome = SearchBackwardInChunks(hex, request, chunk, {});
        EXPECT_EQ(outcome.Position, expected);
        EXPECT_EQ(outcome.Status, expected >= 0 ? TSearchStatus::Found : TSearchStatus::NotFound);
      }
    }
  }
}

TEST_F(ChunkedSearch, BackwardsHonoursIgnoreCaseAndTheTranslation) {
  LoadDocument(hex, Haystack());
  // Ignoring case, the nearest match before 389 is the mixed-case copy at 200. Matching case, the
  // search passes it and finds 95.
  EXPECT_EQ(SearchBackwardInChunks(hex, {{'n', 'e', 'e', 'd', 'l', 'e'}, 389, true, true}, 64, {}).Position, 200);
  EXPECT_EQ(SearchBackwardInChunks(hex, {{'n', 'e', 'e', 'd', 'l', 'e'}, 389, false, true}, 64, {}).Position, 95);
  hex.SetTranslation(ttEBCDIC);
  EXPECT_EQ(SearchBackwardInChunks(hex, {{'K', 'E', 'Y'}, 999, false, true}, 64, {}).Position, 700);
}

TEST_F(ChunkedSearch, DenseMatchesBackwardsStillGiveTheLastOne) {
  // Every position matches: the last one before the start is the start itself.
  LoadDocument(hex, std::vector<std::uint8_t>(5000, 0));
  // 5000 zeros searched for three zeros: the last start with room for the pattern is 4997, so
  // starts above it give 4997 and lower starts give themselves.
  for (const int from : {4999, 4998, 4996, 2500, 1, 0})
    EXPECT_EQ(SearchBackwardInChunks(hex, {{0, 0, 0}, from, false, false}, 1000, {}).Position, std::min(from, 4997));
}

TEST_F(ChunkedSearch, BackwardsReportsProgressAndStops) {
  LoadDocument(hex, Haystack());
  std::vector<double> progress;
  // The progress values rise even though the bytes are searched from the end down, and they stay
  // strictly between 0 and 1.
  const TSearchOutcome whole = SearchBackwardInChunks(hex, {{'a', 'b', 's'}, 999, false, false}, 100, [&](double d) {
    progress.push_back(d);
    return true;
  });
  EXPECT_EQ(whole.Status, TSearchStatus::NotFound);
  ASSERT_EQ(progress.size(), 9u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.front(), 0.0);
  EXPECT_LT(progress.back(), 1.0);
  const TSearchOutcome stopped =
      SearchBackwardInChunks(hex, {{'a', 'b', 's'}, 999, false, false}, 100, [](double) { return false; });
  EXPECT_EQ(stopped.Status, TSearchStatus::Cancelled);
}

// Position is where the match is expected, and Wrapped is whether the search had to continue from
// the other end to find it.
struct TWrapCase {
  const char* Pattern;
  int StartPos;
  TSearchDirection Direction;
  int Position;  // -1: none
  bool Wrapped;
};

using enum TSearchDirection;

// "needle" begins at 0, 95, 390 and 994.
constexpr TWrapCase WrapCases[] = {
    {"needle", 96, Forward, 390, false},   {"needle", 995, Forward, 0, true},   {"needle", 1, Forward, 95, false},
    {"needle", 0, Forward, 0, false},      {"needle", 1000, Forward, 0, true},  {"needle", 389, Backward, 95, false},
    {"needle", -1, Backward, 994, true},   {"needle", 0, Backward, 0, false},   {"needle", 993, Backward, 390, false},
    {"needle", 999, Backward, 994, false}, {"absent", 500, Forward, -1, false}, {"absent", 500, Backward, -1, false},
    {"KEY", 701, Forward, -1, false},
};

TEST_F(ChunkedSearch, FindNextAndPreviousContinueFromTheOtherEndAndSaySo) {
  // The only match of a pattern lies before the start: forwards it is found after wrapping.
  std::vector<std::uint8_t> bytes = Haystack();
  LoadDocument(hex, bytes);
  for (const TWrapCase& c : WrapCases) {
    const std::string what = c.Pattern;
    for (const int chunk : {3, 64, 5000}) {
      SCOPED_TRACE(::testing::Message() << what << " from " << c.StartPos << (c.Direction == Forward ? " on" : " back")
                                        << " in stretches of " << chunk);
      const TWrappedSearch search =
          SearchWrapping(hex, {{what.begin(), what.end()}, c.StartPos, false, false}, c.Direction, chunk, {});
      EXPECT_EQ(search.Outcome.Position, c.Position);
      EXPECT_EQ(search.Wrapped, c.Wrapped);
    }
  }
  // A single match found from just after it comes round to itself.
  const TWrappedSearch self = SearchWrapping(hex, {{0xD2, 0xC5, 0xE8}, 701, false, false}, Forward, 64, {});
  EXPECT_EQ(self.Outcome.Position, 700);
  EXPECT_TRUE(self.Wrapped);
  // The only match at either end, searched for from the position next to it.
  LoadDocument(hex, std::string_view("ab--------cd"));
  const TWrappedSearch first = SearchWrapping(hex, {{'a', 'b'}, 1, false, false}, Forward, 64, {});
  EXPECT_EQ(first.Outcome.Position, 0);
  EXPECT_TRUE(first.Wrapped);
  const TWrappedSearch last = SearchWrapping(hex, {{'c', 'd'}, 9, false, false}, Backward, 64, {});
  EXPECT_EQ(last.Outcome.Position, 10);
  EXPECT_TRUE(last.Wrapped);
}

TEST_F(ChunkedSearch, WrappingProgressCoversBothPartsOnceAndEscStopsEither) {
  LoadDocument(hex, Haystack());
  for (const TSearchDirection direction : {Forward, Backward}) {
    std::vector<double> progress;
    const TWrappedSearch search =
        SearchWrapping(hex, {{'a', 'b', 's'}, 500, false, false}, direction, 100, [&](double d) {
          progress.push_back(d);
          return true;
        });
    EXPECT_EQ(search.Outcome.Status, TSearchStatus::NotFound);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    ASSERT_FALSE(progress.empty());
    // The last share lies above 0.8 and below 1, so the parts before and after the turn are
    // counted as one run rather than each from 0.
    EXPECT_GT(progress.back(), 0.8);
    EXPECT_LT(progress.back(), 1.0);
    // Stopped in the part after the turn.
    int calls = 0;
    const TWrappedSearch stopped = SearchWrapping(hex, {{'a', 'b', 's'}, 500, false, false}, direction, 100,
                                                  [&](double d) { return ++calls < 3 || d < 0.5; });
    EXPECT_EQ(stopped.Outcome.Status, TSearchStatus::Cancelled);
    // Even stopped after the turn, the cancelled search reports no wrap.
    EXPECT_FALSE(stopped.Wrapped);
  }
}

}  // namespace
