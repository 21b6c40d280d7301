// What a caret move repaints: held keys arrive faster than a window repaints,
// so a move inside the view repaints the old and the new caret rows (and the
// rows between, for a selection) only, never the whole control.
#include <gtest/gtest.h>

#include <algorithm>

#include "keys_fixture.h"

namespace {

class CaretRepaint : public KeysWindow {};

TEST_F(CaretRepaint, MovesInsideTheViewRepaintOnlyTheRowsTheyLeaveAndReach) {
  struct TCase {
    int Key;
    TShiftState Modifiers;
  };
  const TCase Cases[] = {{vk::Down, TShiftState::None},  {vk::Up, TShiftState::None},
                         {vk::Right, TShiftState::None}, {vk::Left, TShiftState::None},
                         {vk::Home, TShiftState::None},  {vk::End, TShiftState::None},
                         {vk::Tab, TShiftState::None},   {vk::Down, TShiftState::Shift}};
  Load(4096);
  for (const auto& c : Cases) {
    Place(hex.CellOfPosition(3 * hex.BytesPerLine() + 5, false));
    const TGridCoord before = Caret();
    const int topRow = hex.TopRow();
    host.WholeInvalidations = 0;
    host.InvalidatedRects.clear();
    Press(c.Key, c.Modifiers);
    const TGridCoord after = Caret();
    ASSERT_EQ(hex.TopRow(), topRow) << "key " << c.Key << ": the move stays inside the view";
    ASSERT_FALSE(before.X == after.X && before.Y == after.Y) << "key " << c.Key << " moves the caret";
    EXPECT_EQ(host.WholeInvalidations, 0) << "key " << c.Key;
    const TRect rows =
        hex.BoxRect(0, std::min(before.Y, after.Y), hex.ColCount() - 1, std::max(before.Y, after.Y));
    const auto inside = [](const TRect& part, const TRect& whole) {
      return part.Left >= whole.Left && part.Right <= whole.Right && part.Top >= whole.Top &&
             part.Bottom <= whole.Bottom;
    };
    for (const TRect& rect : host.InvalidatedRects)
      EXPECT_TRUE(inside(rect, rows))
          << "key " << c.Key << ": repainted " << rect.Left << "," << rect.Top << " - " << rect.Right << ","
          << rect.Bottom;
    // Both caret cells are repainted: the old one loses the caret's colours.
    const auto repainted = [&](TGridCoord cell) {
      const TRect rect = hex.CellRect(cell.X, cell.Y);
      return std::any_of(host.InvalidatedRects.begin(), host.InvalidatedRects.end(),
                         [&](const TRect& r) { return inside(rect, r); });
    };
    EXPECT_TRUE(repainted(before)) << "key " << c.Key;
    EXPECT_TRUE(repainted(after)) << "key " << c.Key;
  }
}

}  // namespace
