// The selection's rules as a value, without a grid: how a caret move
// extends it in either mode, and what an insert-mode selection of no byte
// counts as.
#include <gtest/gtest.h>

#include "hexeditor/input/selection.h"

namespace {

struct ExtendCase {
  const char* name;
  bool insertMode;
  std::vector<int> moves;  // the caret's bytes, the first where selecting began
  TSelection expected;
  int length;
};

// Selecting stays as it was: only the keys and the mouse arm it.
const ExtendCase kExtends[] = {
    {"overwrite forward", false, {5, 8}, {5, 5, 8}, 4},
    {"overwrite backward", false, {5, 2}, {5, 2, 5}, 4},
    {"insert forward: up to the byte before the caret", true, {5, 8}, {5, 5, 7}, 3},
    {"insert backward: the anchor moves before the caret", true, {5, 2}, {4, 2, 4}, 3},
    {"overwrite back over the anchor", false, {5, 8, 2}, {5, 2, 5}, 4},
    {"insert back over the anchor keeps its byte", true, {5, 8, 2}, {5, 2, 5}, 4},
    {"insert back onto the anchor's byte selects nothing", true, {5, 8, 5}, {5, 5, 4}, 0},
    {"overwrite back onto the anchor's byte keeps it", false, {5, 8, 5}, {5, 5, 5}, 1},
    {"insert, no move at all", true, {5, 5}, {5, 5, 5}, 1},
};

TEST(SelectionValue, ExtendFollowsTheCaretInEitherMode) {
  for (const ExtendCase& c : kExtends) {
    SCOPED_TRACE(c.name);
    TSelection selection;
    for (std::size_t i = 1; i < c.moves.size(); ++i) selection.Extend(c.moves[i - 1], c.moves[i], c.insertMode);
    EXPECT_EQ(selection, c.expected);
    EXPECT_EQ(selection.Length(), c.length);
    int contained = 0;
    for (int position = -1; position < 12; ++position) contained += selection.Contains(position) ? 1 : 0;
    EXPECT_EQ(contained, c.length) << "Contains agrees with Length";
  }
}

TEST(SelectionValue, AnInsertModeSelectionOfNoByteIsStillThere) {
  TSelection selection{5, 5, 4};
  EXPECT_TRUE(selection.Exists());
  EXPECT_EQ(selection.Length(), 0);
  EXPECT_FALSE(selection.Contains(4));
  EXPECT_FALSE(selection.Contains(5));
  EXPECT_EQ(selection.AnchorOr(9), 5) << "the anchor, not the caret";
  // Extending again goes on from its anchor, not from the caret.
  selection.Extend(20, 7, true);
  EXPECT_EQ(selection, (TSelection{5, 5, 6}));
}

TEST(SelectionValue, NothingSelected) {
  const TSelection none;
  EXPECT_FALSE(none.Exists());
  EXPECT_EQ(none.Length(), 0);
  EXPECT_FALSE(none.Contains(-1)) << "-1 means none, it is no position";
  EXPECT_EQ(none.AnchorOr(9), 9);
  EXPECT_EQ(none.ActiveEndOr(9), 9);
}

TEST(SelectionValue, ActiveEndIsTheEndAwayFromTheAnchor) {
  EXPECT_EQ((TSelection{5, 5, 8}).ActiveEndOr(0), 8);
  EXPECT_EQ((TSelection{5, 2, 5}).ActiveEndOr(0), 2);
  EXPECT_EQ((TSelection{5, 2, 5}).AnchorOr(0), 5);
}

TEST(SelectionValue, ClearDisarmsAndTakingPositionsDoesNot) {
  TSelection selection{5, 5, 8, true};
  selection.TakePositions(TSelection::OfBytes(10, 3));
  EXPECT_EQ(selection, (TSelection{10, 10, 12, true})) << "new bytes are anchored at their first";
  selection.Clear();
  EXPECT_EQ(selection, TSelection{});
  EXPECT_FALSE(selection.Selecting);
}

}  // namespace
