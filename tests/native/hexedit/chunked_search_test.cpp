#include "hexedit/chunked_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexeditor_fixture.h"

namespace {

class ChunkedSearch : public HexEditorWindow {
 protected:
  // What one call of the control's Find over the whole range gives.
  int FindAtOnce(const TSearchRequest& request) {
    std::vector<std::uint8_t> pattern = request.Pattern;
    return hex.Find(pattern.data(), static_cast<int>(pattern.size()), request.StartPos, hex.DataSize() - 1,
                    request.IgnoreCase, request.Translate);
  }
};

// A document of 1000 bytes with the text "needle" at a few places and the
// EBCDIC bytes of "KEY" once.
std::vector<std::uint8_t> Haystack() {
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
    const TSearchRequest request{{text.begin(), text.end()}, c.StartPos, c.IgnoreCase, true};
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
  const TSearchRequest request{{'a', 'b', 's', 'e', 'n', 't'}, 0, false, false};
  std::vector<double> progress;
  const TSearchOutcome whole = SearchInChunks(hex, request, 100, [&](double done) {
    progress.push_back(done);
    return true;
  });
  EXPECT_EQ(whole.Status, TSearchStatus::NotFound);
  ASSERT_EQ(progress.size(), 9u);  // between ten stretches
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
  const TSearchOutcome outcome = SearchInChunks(hex, {{'K', 'E', 'Y'}, 0, false, true}, 64, {});
  EXPECT_EQ(outcome.Position, 700);
}

}  // namespace
