// Find within the selection and Find All: the matches a search keeps to
// when it may only look inside a range, every match counted and listed, and
// what choosing one selects; checked against a plain model of the matches.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editing_modes.h"
#include "hexedit/chunked_search.h"
#include "hexedit/find_commands.h"
#include "hexedit/goto_offset.h"
#include "hexeditor_fixture.h"
#include "recording_program_ui.h"

namespace {

// Every position where the pattern begins and lies wholly within first .. last.
std::vector<int> ModelMatches(const std::string& document, const std::string& pattern, int first, int last) {
  std::vector<int> positions;
  for (int at = first; at + static_cast<int>(pattern.size()) - 1 <= last; ++at)
    if (document.compare(static_cast<std::size_t>(at), pattern.size(), pattern) == 0) positions.push_back(at);
  return positions;
}

TSearchRequest RequestFor(const std::string& pattern, int first, int last) {
  TSearchRequest request;
  request.Pattern.assign(pattern.begin(), pattern.end());
  request.StartPos = first;
  request.ScopeFirst = first;
  request.ScopeLast = last;
  return request;
}

class ScopedSearch : public HexEditorWindow {};

// Random documents of two letters, searched in random ranges with short
// stretches, so that matches cross both the stretches' and the range's ends.
TEST_F(ScopedSearch, EveryMatchAndEachDirectionKeepToTheRangeAsAPlainModelDoes) {
  std::mt19937 random(20261217);
  for (int round = 0; round < 60; ++round) {
    std::string document(static_cast<std::size_t>(20 + random() % 200), 'a');
    for (char& c : document) c = random() % 3 == 0 ? 'b' : 'a';
    LoadDocument(hex, std::string_view(document));
    const int size = static_cast<int>(document.size());
    const std::string pattern = std::string("aab").substr(random() % 3, 1 + random() % 2);
    const int first = static_cast<int>(random() % static_cast<unsigned>(size));
    const int last = first + static_cast<int>(random() % static_cast<unsigned>(size - first));
    const int chunk = 1 + static_cast<int>(random() % 9);
    SCOPED_TRACE(::testing::Message() << document << " [" << first << ", " << last << "] " << pattern << " chunk "
                                      << chunk);
    const std::vector<int> model = ModelMatches(document, pattern, first, last);
    TSearchRequest request = RequestFor(pattern, first, last);

    for (const int step : {1, static_cast<int>(pattern.size())}) {
      std::vector<int> found;
      const TSearchStatus status = ForEachMatch(hex, request, step, chunk, {}, [&](const std::vector<int>& stretch) {
        EXPECT_FALSE(stretch.empty());
        found.insert(found.end(), stretch.begin(), stretch.end());
      });
      std::vector<int> expected;
      for (const int at : model)
        if (expected.empty() || at >= expected.back() + step) expected.push_back(at);
      EXPECT_EQ(found, expected) << "step " << step;
      EXPECT_EQ(status, expected.empty() ? TSearchStatus::NotFound : TSearchStatus::Found);
    }

    // From each start, forwards and backwards, wrapping within the range.
    for (int start = first; start <= last; ++start) {
      request.StartPos = start;
      const TWrappedSearch forward = SearchWrapping(hex, request, TSearchDirection::Forward, chunk, {});
      const auto after = std::ranges::find_if(model, [&](int at) { return at >= start; });
      const int expectedForward = model.empty() ? -1 : after != model.end() ? *after : model.front();
      EXPECT_EQ(forward.Outcome.Position, expectedForward) << "forward from " << start;
      EXPECT_EQ(forward.Wrapped, !model.empty() && after == model.end()) << "forward from " << start;
      const TWrappedSearch backward = SearchWrapping(hex, request, TSearchDirection::Backward, chunk, {});
      const auto before = std::ranges::find_if(model.rbegin(), model.rend(), [&](int at) { return at <= start; });
      const int expectedBackward = model.empty() ? -1 : before != model.rend() ? *before : model.back();
      EXPECT_EQ(backward.Outcome.Position, expectedBackward) << "backward from " << start;
    }
  }
}

// Built field by field: MinGW's GCC 12 sees an uninitialised string in the
// nested designated initialisers.
TReplaceOptions InSelectionReplace(const std::string& what, const std::string& with) {
  TReplaceOptions options;
  options.Find.Text = what;
  options.Find.InSelection = true;
  options.With = with;
  return options;
}

class FindInSelection : public HexEditorWindow {
 protected:
  void Start(bool insertMode, std::string_view document = "ab.ab.ab.ab") {
    LoadDocument(hex, document);
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(insertMode);
    ASSERT_EQ(hex.InsertModeActive(), insertMode);
  }
  // Where the selection now starts, -1 when it holds no byte.
  int Selected() const { return hex.SelLength() > 0 ? hex.SelStart() : -1; }

  TRecordingProgramUi ui;
  TFindCommands commands{hex, ui};
};

// "ab" begins at 0, 3, 6 and 9 of "ab.ab.ab.ab". Three searches in a row
// from a selection: what each selects (-1: nothing found, the selection
// kept) and the note the third one makes.
struct TInSelectionCase {
  int First, Last;
  TSearchDirection Direction;
  int Found[3];
  const char* ThirdNote;
};

using enum TSearchDirection;

constexpr TInSelectionCase InSelectionCases[] = {
    // In 1 .. 7 the match at 0 begins before the selection, in 3 .. 6 the
    // one at 6 ends after it: neither counts.
    {1, 7, Forward, {3, 6, 3}, "Passed the end of the selection; continued from the start. Found at 0x3 (3)."},
    {1, 7, Backward, {6, 3, 6}, "Passed the start of the selection; continued from the end. Found at 0x6 (6)."},
    {3, 6, Forward, {3, 3, 3}, "Passed the end of the selection; continued from the start. Found at 0x3 (3)."},
    {3, 6, Backward, {3, 3, 3}, "Passed the start of the selection; continued from the end. Found at 0x3 (3)."},
    {0, 10, Forward, {0, 3, 6}, "Found at 0x6 (6)."},
    {0, 10, Backward, {9, 6, 3}, "Found at 0x3 (3)."},
    // Only halves of matches: nothing is found and the selection stays.
    {4, 5, Forward, {-1, -1, -1}, ""},
    {1, 3, Backward, {-1, -1, -1}, ""},
};

TEST_F(FindInSelection, FindsOnlyMatchesWhollyInsideInBothDirectionsAndEitherMode) {
  for (const bool insertMode : Modes) {
    for (const TInSelectionCase& c : InSelectionCases) {
      SCOPED_TRACE(::testing::Message() << (insertMode ? "insert" : "overwrite") << " [" << c.First << ", " << c.Last
                                        << "] " << (c.Direction == Forward ? "forward" : "backward"));
      ASSERT_NO_FATAL_FAILURE(Start(insertMode));
      hex.SelectRange(c.First, c.Last);
      const TFindOptions options{.Text = "ab", .InSelection = true};
      commands.Search(options, c.Direction);
      for (int i = 0; i < 3; ++i) {
        if (i > 0) c.Direction == Forward ? commands.FindNext() : commands.FindPrevious();
        if (c.Found[i] < 0) {
          EXPECT_EQ(hex.SelStart(), c.First);
          EXPECT_EQ(hex.SelEnd(), c.Last);
          EXPECT_EQ(ui.LastTold(), "Cannot find \"ab\" in the selection.");
          continue;
        }
        EXPECT_EQ(Selected(), c.Found[i]) << "search " << i + 1;
        EXPECT_EQ(hex.SelLength(), 2) << "search " << i + 1;
      }
      if (c.Found[2] >= 0) {
        EXPECT_EQ(ui.Status, c.ThirdNote);
      }
    }
  }
}

TEST_F(FindInSelection, ANewSelectionIsANewRangeAndNoneAtAllIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  const TFindOptions options{.Text = "ab", .InSelection = true};
  hex.SetSelStart(4);
  commands.Search(options, Forward);
  EXPECT_EQ(ui.LastTold(), "Select the bytes to search within first.");
  EXPECT_EQ(Selected(), -1);
  hex.SelectRange(5, 10);
  commands.Search(options, Forward);
  EXPECT_EQ(Selected(), 6);
  // The caret moved, nothing selected: Find Next stays within 5 .. 10.
  hex.SetSelStart(0);
  commands.FindNext();
  EXPECT_EQ(Selected(), 6);
  commands.FindNext();
  EXPECT_EQ(Selected(), 9);
  hex.SelectRange(0, 4);
  commands.FindNext();
  EXPECT_EQ(Selected(), 0) << "the new selection is the new range";
  commands.FindNext();
  EXPECT_EQ(Selected(), 3);
  commands.FindNext();
  EXPECT_EQ(Selected(), 0);
  // Without the option the whole document is searched again.
  commands.Search(TFindOptions{.Text = "ab"}, Forward);
  EXPECT_EQ(Selected(), 3);
}

TEST_F(FindInSelection, ReplaceAllReplacesOnlyInsideTheSelectionInEitherMode) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    ASSERT_NO_FATAL_FAILURE(Start(insertMode));
    // The matches at 0 and 6 cross the selection's ends.
    hex.SelectRange(1, 6);
    commands.ReplaceAll(InSelectionReplace("ab", "XYZ"));
    const std::vector<std::uint8_t> bytes = hex.GetBytes(0, hex.DataSize());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ab.XYZ.ab.ab");
    EXPECT_EQ(ui.LastTold(), "Replaced 1 occurrence.");
  }
  // A selection that was one match, replaced by nothing, leaves no range to
  // search: the next search within it is refused, not made in the whole document.
  ASSERT_NO_FATAL_FAILURE(Start(false));
  hex.SelectRange(3, 4);
  commands.ReplaceAll(InSelectionReplace("ab", ""));
  EXPECT_EQ(hex.DataSize(), 9);
  commands.Search({.Text = "ab", .InSelection = true}, Forward);
  EXPECT_EQ(ui.LastTold(), "Select the bytes to search within first.");
  EXPECT_EQ(hex.SelLength(), 0);
}

// Replace one at a time: the range grows with each longer replacement, and
// what follows it stays untouched.
TEST_F(FindInSelection, ReplaceOneByOneKeepsToTheSelectionAsItGrowsInEitherMode) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    ASSERT_NO_FATAL_FAILURE(Start(insertMode));
    ui.Told.clear();
    hex.SelectRange(1, 7);
    const TReplaceOptions options = InSelectionReplace("ab", "XYZ");
    const char* const after[] = {"ab.ab.ab.ab", "ab.XYZ.ab.ab", "ab.XYZ.XYZ.ab", "ab.XYZ.XYZ.ab"};
    const int selected[] = {3, 7, -1, -1};
    for (int press = 0; press < 4; ++press) {
      SCOPED_TRACE(press);
      commands.Act(options, TReplaceAction::Replace);
      const std::vector<std::uint8_t> bytes = hex.GetBytes(0, hex.DataSize());
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), after[press]);
      if (selected[press] >= 0) {
        EXPECT_EQ(Selected(), selected[press]);
        EXPECT_EQ(hex.SelLength(), 2);
      }
    }
    EXPECT_EQ(ui.LastTold(), "Cannot find \"ab\" in the selection.");
  }
}

class FindAll : public FindInSelection {
 protected:
  std::vector<std::string> ListedFor(const std::vector<int>& positions) {
    std::vector<std::string> rows;
    for (const int at : positions) rows.push_back(OffsetText(at));
    return rows;
  }
};

TEST_F(FindAll, ListsEveryMatchAsAModelDoesAndSelectsTheOneChosenInEitherMode) {
  const std::string document = "aaaa.aa.a.aaa";
  for (const bool insertMode : Modes) {
    for (const auto& [first, last] : {std::pair{0, 12}, std::pair{1, 5}, std::pair{2, 11}}) {
      const bool whole = first == 0 && last == 12;
      SCOPED_TRACE(::testing::Message() << (insertMode ? "insert" : "overwrite") << " [" << first << ", " << last
                                        << "]");
      ASSERT_NO_FATAL_FAILURE(Start(insertMode, document));
      ui.Lists.clear();
      hex.SelectRange(first, last);
      const std::vector<int> model = ModelMatches(document, "aa", first, last);
      ASSERT_GE(model.size(), 2u);
      ui.ListAnswers = {1};
      commands.FindAll({.Text = "aa", .InSelection = !whole});
      ASSERT_EQ(ui.Lists.size(), 1u);
      EXPECT_EQ(ui.Lists[0].Rows, ListedFor(model));
      const std::string count =
          std::to_string(model.size()) + " occurrences of \"aa\"" + (whole ? "" : " in the selection") + ".";
      EXPECT_EQ(ui.Lists[0].Question.Heading, "Found " + count);
      // The second row's match, exactly its bytes.
      EXPECT_EQ(hex.SelStart(), model[1]);
      EXPECT_EQ(hex.SelEnd(), model[1] + 1);
      EXPECT_EQ(hex.SelLength(), 2);
      EXPECT_EQ(ui.Status, "Match 2 of " + std::to_string(model.size()) + ", at " + OffsetText(model[1]) + ".");
    }
  }
}

TEST_F(FindAll, CancellingTheListOrFindingNothingLeavesTheSelection) {
  for (const bool insertMode : Modes) {
    ASSERT_NO_FATAL_FAILURE(Start(insertMode));
    hex.SelectRange(2, 4);
    commands.FindAll({.Text = "ab"});
    EXPECT_EQ(ui.Status, "Found 4 occurrences of \"ab\".");
    EXPECT_EQ(hex.SelStart(), 2);
    EXPECT_EQ(hex.SelEnd(), 4);
    commands.FindAll({.Text = "zz"});
    EXPECT_EQ(ui.LastTold(), "Cannot find \"zz\".");
    EXPECT_EQ(hex.SelStart(), 2);
    EXPECT_EQ(hex.SelEnd(), 4);
  }
}

// Esc between two stretches: no list, the selection and caret as they were.
TEST_F(FindAll, StoppedItListsNothingAndLeavesTheSelectionInEitherMode) {
  std::string document(9 * 1024 * 1024, 'x');
  for (std::size_t at = 0; at < document.size(); at += 1000) document[at] = 'Q';
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    ASSERT_NO_FATAL_FAILURE(Start(insertMode, document));
    hex.SelectRange(100, 200);
    ui.StopWork = true;
    ui.Lists.clear();
    commands.FindAll({.Text = "Q"});
    EXPECT_EQ(ui.Status, "Find All stopped.");
    EXPECT_TRUE(ui.Lists.empty());
    EXPECT_EQ(hex.SelStart(), 100);
    EXPECT_EQ(hex.SelEnd(), 200);
    EXPECT_EQ(ui.Progress, "") << "the progress text goes with the work";
    ui.StopWork = false;
    ui.ListAnswers = {3};
    commands.FindAll({.Text = "Q"});
    ASSERT_EQ(ui.Lists.size(), 1u);
    EXPECT_EQ(ui.Lists[0].Rows.size(), (document.size() + 999) / 1000);
    EXPECT_EQ(hex.SelStart(), 3000);
  }
}

// A one-byte pattern in a large file: the offsets kept stop at the limit,
// the count goes on to the end.
TEST_F(FindAll, KeepsTheOffsetsOfTheFirstMatchesOnlyAndCountsTheRest) {
  const std::string document(MaxListedMatches + 77, 'a');
  ASSERT_NO_FATAL_FAILURE(Start(false, document));
  commands.FindAll({.Text = "a"});
  ASSERT_EQ(ui.Lists.size(), 1u);
  EXPECT_EQ(ui.Lists[0].Question.RowCount, MaxListedMatches);
  EXPECT_EQ(ui.Lists[0].Rows.back(), OffsetText(static_cast<int>(MaxListedMatches) - 1));
  EXPECT_EQ(ui.Lists[0].Question.Heading, "Found " + std::to_string(MaxListedMatches + 77) +
                                              " occurrences of \"a\". The list shows the first " +
                                              std::to_string(MaxListedMatches) + ".");
}

}  // namespace
