// The grid on its own: geometry, the current cell, scrolling, mouse, keys,
// painting and scroll bars, as a host drives them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <new>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/headless/headless_host.h"
#include "expect_error.h"

namespace {

// Records what the grid asks of a derived control.
class TRecordingGrid : public TCustomGrid {
 public:
  using TCustomGrid::TCustomGrid;

  // Every cell SelectCell was asked about, in order, whether or not it was accepted.
  std::vector<TGridCoord> Asked;
  // Cells DrawCell was called for, in drawing order; DrawnRects holds the rectangle passed for
  // each at the same index.
  std::vector<TGridCoord> Drawn;
  std::vector<TRect> DrawnRects;
  // When set, decides SelectCell's answer; when empty, every cell is accepted.
  std::function<bool(int col, int row)> Accept;

 protected:
  // Records the request before answering, so a refused move still shows in Asked.
  bool SelectCell(int col, int row) override {
    Asked.push_back({col, row});
    return Accept ? Accept(col, row) : true;
  }
  void DrawCell(int col, int row, const TRect& rect, std::uint8_t) override {
    Drawn.push_back({col, row});
    DrawnRects.push_back(rect);
  }
};

// The grid is built with placement new into storage filled with 0x00, 0x5A and then 0xFF, so a
// column width the constructor left unset would show the fill instead of 64. The explicit
// destructor call ends each object before the storage is refilled.
TEST(GridConstruction, ColumnsStartAtTheDefaultWidthWhateverTheMemoryHeld) {
  THeadlessHost host;
  alignas(TRecordingGrid) std::array<unsigned char, sizeof(TRecordingGrid)> storage;
  for (const int leftover : {0x00, 0x5A, 0xFF}) {
    storage.fill(static_cast<unsigned char>(leftover));
    auto* grid = new (storage.data()) TRecordingGrid(host);
    EXPECT_EQ(grid->DefaultColWidth(), 64);
    ASSERT_EQ(grid->ColCount(), 5);
    for (int col = 0; col < grid->ColCount(); ++col)
      EXPECT_EQ(grid->ColWidths(col), 64) << "column " << col << ", memory filled with " << leftover;
    grid->~TRecordingGrid();
  }
}

// Ten columns (20, 10, then 15 pixels each; the first two fixed) and twenty
// rows of 10 pixels in a client area of 100 x 55: columns 2..5 and rows 0..4
// are wholly in view, column 6 and row 5 partly.
class Grid : public ::testing::Test {
 protected:
  // Column edges fall at 0, 20, 30, 45, 60, 75, 90 and 105, and row edges every 10 pixels. The
  // move to column 2 puts the current cell on the first scrollable column without scrolling. The
  // records are cleared after the handle is made, so each test sees only what it causes.
  Grid() {
    grid.SetGridLineWidth(0);
    grid.SetColCount(10);
    grid.SetRowCount(20);
    grid.SetFixedRows(0);
    grid.SetFixedCols(2);
    grid.SetDefaultRowHeight(10);
    grid.SetDefaultColWidth(15);
    grid.SetColWidths(0, 20);
    grid.SetColWidths(1, 10);
    grid.SetOptions(grid.Options() | goTabs);
    grid.MoveColRow(2, 0, true, false);
    host.CreateHandle(grid);
    grid.Asked.clear();
    host.ClearRecords();
  }

  TGridCoord Current() const { return {grid.Col(), grid.Row()}; }

  THeadlessHost host{TRect{0, 0, 100, 55}};
  TRecordingGrid grid{host};
};

// Column 6 spans 90..105 and row 5 spans 50..60, so cell 6,5 is clipped to 90..100 by 50..55.
// Indexes outside 0..9 or 0..19 give an empty rectangle.
TEST_F(Grid, CellRectsFollowTheColumnWidthsAndAreEmptyOutOfView) {
  struct Case {
    int col, row;
    TRect expected;
  };
  constexpr Case cases[] = {
      {0, 0, {0, 0, 20, 10}},    {1, 0, {20, 0, 30, 10}},  {2, 1, {30, 10, 45, 20}},
      {6, 5, {90, 50, 100, 55}},  // partly in view: clipped to the client area
      {7, 0, {}},                 // beyond the right edge
      {3, 6, {}},                 // below the bottom
      {-1, 0, {}},                {10, 0, {}},              {0, 20, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(grid.CellRect(c.col, c.row), c.expected) << c.col << "," << c.row;
}

// With LeftCol 4, the scrollable area starts right after the fixed 30 pixels, so column 4 takes
// 30..45 and columns 2 and 3 have no rectangle.
TEST_F(Grid, FixedColumnsStayWhenScrollingSideways) {
  grid.SetLeftCol(4);
  EXPECT_EQ(grid.LeftCol(), 4);
  EXPECT_EQ(grid.CellRect(0, 0), (TRect{0, 0, 20, 10}));
  EXPECT_EQ(grid.CellRect(1, 0), (TRect{20, 0, 30, 10}));
  EXPECT_EQ(grid.CellRect(2, 0), TRect{});
  EXPECT_EQ(grid.CellRect(3, 0), TRect{});
  EXPECT_EQ(grid.CellRect(4, 0), (TRect{30, 0, 45, 10}));
  // Columns 6..9 fill the 70 scrollable pixels: no scrolling past them.
  grid.SetLeftCol(9);
  // Four columns of 15 need 60 of the 70 pixels, but the five from column 5 need 75, so 9 is
  // lowered to 6.
  EXPECT_EQ(grid.LeftCol(), 6);
  EXPECT_EQ(host.WholeInvalidations, 2) << "each scroll repaints the control";
}

// Columns 2..4 span 30..75 and rows 1..2 span 10..30. Corners given in reverse order give the same
// box, and a box reaching past the right edge is clipped at 100.
TEST_F(Grid, BoxRectCoversTheCellsInViewInAnyCornerOrder) {
  EXPECT_EQ(grid.BoxRect(2, 1, 4, 2), (TRect{30, 10, 75, 30}));
  EXPECT_EQ(grid.BoxRect(4, 2, 2, 1), (TRect{30, 10, 75, 30}));
  EXPECT_EQ(grid.BoxRect(5, 0, 8, 0), (TRect{75, 0, 100, 10}));
  // Columns 7..9 all lie beyond the right edge, so no part is in view.
  EXPECT_EQ(grid.BoxRect(7, 0, 9, 3), TRect{});
  grid.SetTopRow(3);
  EXPECT_EQ(grid.BoxRect(2, 1, 2, 4), (TRect{30, 0, 45, 20})) << "rows 3 and 4 of 1..4 are in view";
}

// A pixel on a boundary belongs to the cell that starts there: 30,10 is column 2, row 1. Pixels
// 100 and -1 lie outside the client area.
TEST_F(Grid, MouseToCellFindsTheCellUnderAPixel) {
  EXPECT_EQ(grid.MouseToCell(25, 5), (TGridCoord{1, 0}));
  EXPECT_EQ(grid.MouseToCell(30, 10), (TGridCoord{2, 1}));
  EXPECT_EQ(grid.MouseToCell(99, 54), (TGridCoord{6, 5}));
  EXPECT_EQ(grid.MouseToCell(100, 0), (TGridCoord{-1, -1}));
  EXPECT_EQ(grid.MouseToCell(-1, 5), (TGridCoord{-1, -1}));
  // A column of width 0 is never under the mouse.
  grid.SetColWidths(1, 0);
  // With column 1 zero wide, column 2 starts at pixel 20.
  EXPECT_EQ(grid.MouseToCell(20, 5), (TGridCoord{2, 0}));
}

// 55 pixels hold five whole rows of 10, and the 70 scrollable pixels hold four whole columns of
// 15. Even a 5-pixel-high area counts one row, and with only three rows the count is three.
TEST_F(Grid, VisibleRowCountCountsWholeRowsAndAtLeastOne) {
  EXPECT_EQ(grid.VisibleRowCount(), 5);
  EXPECT_EQ(grid.VisibleColCount(), 4);
  host.SetClientRect({0, 0, 100, 5});
  EXPECT_EQ(grid.VisibleRowCount(), 1);
  host.SetClientRect({0, 0, 100, 55});
  grid.SetRowCount(3);
  EXPECT_EQ(grid.VisibleRowCount(), 3);
}

// SelectCell refuses 4,4, so the cell stays at 2,0; 3,4 is accepted, and both requests are
// recorded. Row 4 is already in view, so showing it scrolls nothing and no whole repaint happens.
TEST_F(Grid, MoveColRowAsksSelectCellBeforeEveryChange) {
  grid.Accept = [](int col, int row) { return !(col == 4 && row == 4); };
  grid.MoveColRow(4, 4, true, true);
  EXPECT_EQ(Current(), (TGridCoord{2, 0}));
  grid.MoveColRow(3, 4, true, true);
  EXPECT_EQ(Current(), (TGridCoord{3, 4}));
  EXPECT_EQ(grid.Asked, (std::vector<TGridCoord>{{4, 4}, {3, 4}}));
  // Old and new current cell are repainted, nothing else.
  EXPECT_EQ(host.InvalidatedRects, (std::vector<TRect>{grid.CellRect(2, 0), grid.CellRect(3, 4)}));
  EXPECT_EQ(host.WholeInvalidations, 0);
}

// Each index lies outside the 10 columns or 20 rows. The error is raised before SelectCell, so
// Asked stays empty and the cell is unchanged.
TEST_F(Grid, MoveColRowOutsideTheGridRaisesBeforeAsking) {
  for (const TGridCoord cell : {TGridCoord{10, 0}, TGridCoord{2, 20}, TGridCoord{-1, 0}, TGridCoord{2, -1}}) {
    ExpectError([&] { grid.MoveColRow(cell.X, cell.Y, true, true); }, "Grid index out of range",
                std::to_string(cell.X) + "," + std::to_string(cell.Y));
  }
  EXPECT_TRUE(grid.Asked.empty());
  EXPECT_EQ(Current(), (TGridCoord{2, 0}));
}

// Five whole rows are in view, so bringing row 12 in from below makes rows 8..12 the view, and
// columns 5..8 take 60 of the 70 scrollable pixels. Moving back above and left of the view makes
// the new cell the first in view.
TEST_F(Grid, ShowScrollsTheNewCellIntoView) {
  grid.MoveColRow(2, 12, true, false);
  EXPECT_EQ(grid.TopRow(), 0) << "without Show the view stays";
  grid.MoveColRow(8, 12, true, true);
  EXPECT_EQ(grid.TopRow(), 8) << "row 12 becomes the last wholly visible row";
  EXPECT_EQ(grid.LeftCol(), 5) << "column 8 becomes the last wholly visible column";
  grid.MoveColRow(2, 3, true, true);
  EXPECT_EQ(grid.TopRow(), 3);
  EXPECT_EQ(grid.LeftCol(), 2);
}

// SetCol and SetRow keep the other coordinate. They raise OnClick, with the grid as sender, only
// when the cell changes.
TEST_F(Grid, SettingColMovesInTheRowAndClicks) {
  int clicks = 0;
  grid.OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, &grid);
    ++clicks;
  };
  grid.MoveColRow(2, 3, true, true);
  EXPECT_EQ(clicks, 0) << "MoveColRow itself does not click";
  grid.SetCol(5);
  EXPECT_EQ(Current(), (TGridCoord{5, 3}));
  EXPECT_EQ(clicks, 1);
  grid.SetCol(5);
  EXPECT_EQ(clicks, 1) << "the same column again does nothing";
  grid.SetRow(7);
  EXPECT_EQ(Current(), (TGridCoord{5, 7}));
  EXPECT_EQ(clicks, 2);
}

// Left stops at column 2 because 0 and 1 are fixed, and a second Up stops at row 0. End and Home
// go to the last and first scrollable columns, Next and Prior move a page of five rows, and Tab
// moves one column with goTabs set. Of the ten keys, the two that cannot move ask nothing.
TEST_F(Grid, StandardKeysMoveTheCurrentCellAndNeverIntoFixedColumns) {
  struct Step {
    int key;
    TGridCoord expected;
  };
  constexpr Step steps[] = {
      {vk::Left, {2, 0}},  // already at the first scrollable column
      {vk::Right, {3, 0}}, {vk::Down, {3, 1}},  {vk::Up, {3, 0}},   {vk::Up, {3, 0}},
      {vk::End, {9, 0}},   {vk::Home, {2, 0}},  {vk::Next, {2, 5}}, {vk::Prior, {2, 0}},
      {vk::Tab, {3, 0}},
  };
  for (const auto& step : steps) {
    host.PressKey(step.key);
    host.ReleaseKey(step.key);
    EXPECT_EQ(Current(), step.expected) << "key " << step.key;
  }
  EXPECT_EQ(grid.Asked.size(), 8u) << "a key that cannot move asks nothing";
}

// Setting the key to 0 in OnKeyDown stops the grid from acting on it, and PressKey returns the key
// as the handler left it. Keys left alone still move the cell.
TEST_F(Grid, OnKeyDownRunsFirstAndMayConsumeTheKey) {
  std::vector<int> seen;
  grid.OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) {
    seen.push_back(key);
    if (key == vk::Down) key = 0;
  };
  EXPECT_EQ(host.PressKey(vk::Down), 0);
  EXPECT_EQ(Current(), (TGridCoord{2, 0}));
  host.PressKey(vk::Right);
  EXPECT_EQ(Current(), (TGridCoord{3, 0}));
  EXPECT_EQ(seen, (std::vector<int>{vk::Down, vk::Right}));
}

// Pixel 50,15 falls in column 3 (45..60), row 1, and 80,25 in column 5 (75..90), row 2. While the
// button is held, a move to a new cell asks SelectCell and a move within the same cell does not;
// after the release, moves change nothing.
TEST_F(Grid, LeftButtonMovesTheCellAndFollowsTheMouseWhileHeld) {
  int clicks = 0;
  grid.OnClick = [&](TObject*) { ++clicks; };
  host.PressMouse(TMouseButton::mbLeft, {50, 15});  // column 3, row 1
  EXPECT_EQ(Current(), (TGridCoord{3, 1}));
  EXPECT_TRUE(host.MouseCaptured);
  EXPECT_TRUE(host.Focused()) << "a click focuses the grid";
  host.MoveMouse({52, 17});  // same cell: nothing asked
  host.MoveMouse({80, 25});  // column 5, row 2
  EXPECT_EQ(Current(), (TGridCoord{5, 2}));
  host.ReleaseMouse(TMouseButton::mbLeft, {80, 25});
  EXPECT_FALSE(host.MouseCaptured);
  EXPECT_EQ(clicks, 1);
  host.MoveMouse({35, 45});  // button up: the cell stays
  EXPECT_EQ(Current(), (TGridCoord{5, 2}));
  EXPECT_EQ(grid.Asked, (std::vector<TGridCoord>{{3, 1}, {5, 2}}));
}

// The right button does not move the cell. A left press over fixed column 0 starts no capture, so
// the later move selects nothing either.
TEST_F(Grid, OtherButtonsAndFixedCellsDoNotMoveTheCell) {
  host.PressMouse(TMouseButton::mbRight, {50, 15});
  host.ReleaseMouse(TMouseButton::mbRight, {50, 15});
  host.PressMouse(TMouseButton::mbLeft, {5, 15});  // offset column
  host.MoveMouse({50, 25});
  host.ReleaseMouse(TMouseButton::mbLeft, {50, 25});
  EXPECT_EQ(Current(), (TGridCoord{2, 0}));
  EXPECT_FALSE(host.MouseCaptured);
  EXPECT_TRUE(grid.Asked.empty());
}

// Below the client area, each move steps one row past the view: from row 4 with top row 0 to row 5
// with top 1, then to row 6 with top 2. Above it, the view moves up one row and the cell becomes
// the new top row, 1.
TEST_F(Grid, DraggingBeyondAnEdgeScrollsOneCellPerMove) {
  host.PressMouse(TMouseButton::mbLeft, {50, 45});  // column 3, row 4
  host.MoveMouse({50, 70});
  EXPECT_EQ(Current(), (TGridCoord{3, 5}));
  EXPECT_EQ(grid.TopRow(), 1);
  host.MoveMouse({50, 80});
  EXPECT_EQ(Current(), (TGridCoord{3, 6}));
  EXPECT_EQ(grid.TopRow(), 2);
  host.MoveMouse({50, -5});
  EXPECT_EQ(Current(), (TGridCoord{3, 1}));
  EXPECT_EQ(grid.TopRow(), 1);
  host.MoveMouse({5, 5});  // over the fixed columns: the first scrollable one
  EXPECT_EQ(Current(), (TGridCoord{2, 1}));
  host.ReleaseMouse(TMouseButton::mbLeft, {5, 5});
}

// The full paint covers rows 0..5 and columns 0..6, the partly visible ones included, and ends at
// 6,5. A repaint of 30,10 to 45,20 draws only cell 2,1, so cells that just touch its edges are not
// drawn. After scrolling, fixed columns 0 and 1 are drawn before column 6.
TEST_F(Grid, PaintDrawsEveryCellInViewOnceWithItsRect) {
  host.Paint();
  ASSERT_EQ(grid.Drawn.size(), 6u * 7u) << "rows 0..5, columns 0..6";
  for (std::size_t i = 0; i < grid.Drawn.size(); ++i)
    EXPECT_EQ(grid.DrawnRects[i], grid.CellRect(grid.Drawn[i].X, grid.Drawn[i].Y));
  EXPECT_EQ(grid.Drawn.back(), (TGridCoord{6, 5}));

  grid.Drawn.clear();
  grid.Paint(host.Canvas, TRect{30, 10, 45, 20});
  EXPECT_EQ(grid.Drawn, (std::vector<TGridCoord>{{2, 1}})) << "only the cells that meet the update rectangle";

  grid.Drawn.clear();
  grid.SetTopRow(15);
  grid.SetLeftCol(6);
  host.Paint();
  EXPECT_EQ(grid.Drawn.front(), (TGridCoord{0, 15}));
  EXPECT_EQ(grid.Drawn[2], (TGridCoord{6, 15}));
  EXPECT_EQ(grid.Drawn.back(), (TGridCoord{9, 19}));
}

// The vertical bar ranges over rows 0..19, with a page of five and the top row as position. The
// horizontal bar ranges over the eight scrollable columns as 0..7, with a page of four and LeftCol
// minus the two fixed columns as position.
TEST_F(Grid, ScrollBarsFollowTheViewAndScrollMessagesMoveIt) {
  const auto vertical = [&] { return host.ScrollInfo[static_cast<int>(TScrollBarKind::sbVertical)]; };
  const auto horizontal = [&] { return host.ScrollInfo[static_cast<int>(TScrollBarKind::sbHorizontal)]; };
  EXPECT_EQ(vertical(), (TScrollInfo{0, 19, 5, 0}));
  EXPECT_EQ(horizontal(), (TScrollInfo{0, 7, 4, 0}));

  struct Scroll {
    std::uint32_t message;
    int code;
    int thumb;
    int expectedTopRow;
    int expectedLeftCol;
  };
  // LineDown moves one row and PageDown five, ThumbTrack takes the thumb value, and Bottom stops
  // at 15, where a further LineDown stays. Horizontally, ThumbPosition 3 gives column 3 + 2 = 5,
  // LineUp goes back to 4, and EndScroll moves nothing.
  constexpr Scroll scrolls[] = {
      {msg::VScroll, sb::LineDown, 0, 1, 2},       {msg::VScroll, sb::PageDown, 0, 6, 2},
      {msg::VScroll, sb::ThumbTrack, 12, 12, 2},   {msg::VScroll, sb::Bottom, 0, 15, 2},
      {msg::VScroll, sb::LineDown, 0, 15, 2},      {msg::VScroll, sb::Top, 0, 0, 2},
      {msg::HScroll, sb::ThumbPosition, 3, 0, 5},  {msg::HScroll, sb::LineUp, 0, 0, 4},
      {msg::VScroll, sb::EndScroll, 0, 0, 4},
  };
  for (const auto& s : scrolls) {
    TMessage message{s.message, static_cast<std::uintptr_t>(s.code), s.thumb, 0};
    grid.WndProc(message);
    EXPECT_EQ(grid.TopRow(), s.expectedTopRow) << "code " << s.code;
    EXPECT_EQ(grid.LeftCol(), s.expectedLeftCol) << "code " << s.code;
  }
  EXPECT_EQ(horizontal(), (TScrollInfo{0, 7, 4, 2}));

  // Four rows fit in the view, so the page equals the four-row range.
  grid.SetRowCount(4);
  EXPECT_EQ(vertical(), (TScrollInfo{0, 3, 4, 0})) << "everything fits: the page covers the range";
}

// At the bottom the top row is rows - 5, so only five rows are left to paint. Pixel 45 hits the
// last row, while pixel 50 lies below it. Control with End goes to the last column of the last
// row.
TEST_F(Grid, TensOfMillionsOfRowsScrollLikeAFew) {
  constexpr int rows = 67'108'864;
  grid.SetRowCount(rows);
  const auto vertical = [&] { return host.ScrollInfo[static_cast<int>(TScrollBarKind::sbVertical)]; };
  EXPECT_EQ(vertical(), (TScrollInfo{0, rows - 1, 5, 0}));
  TMessage bottom{msg::VScroll, static_cast<std::uintptr_t>(sb::Bottom), 0, 0};
  grid.WndProc(bottom);
  EXPECT_EQ(grid.TopRow(), rows - 5);
  EXPECT_EQ(vertical(), (TScrollInfo{0, rows - 1, 5, rows - 5}));
  host.Paint();
  EXPECT_EQ(grid.Drawn.size(), 5u * 7u) << "the last five rows, columns 0..6";
  EXPECT_EQ(grid.MouseToCell(35, 45), (TGridCoord{2, rows - 1}));
  EXPECT_EQ(grid.MouseToCell(35, 50), (TGridCoord{-1, -1})) << "below the last row";
  host.SetKeyDown(vk::Control, true);
  host.PressKey(vk::End);
  EXPECT_EQ(Current(), (TGridCoord{9, rows - 1}));
}

// Height 105 holds ten whole rows, so top row 15 would leave only rows 15..19 in view;
// ClientResized lowers it to 10 so rows 10..19 fill the view.
TEST_F(Grid, ResizingKeepsTheViewFilled) {
  grid.SetTopRow(15);
  host.SetClientRect({0, 0, 100, 105});
  grid.ClientResized();
  EXPECT_EQ(grid.TopRow(), 10);
  EXPECT_EQ(grid.VisibleRowCount(), 10);
}

}  // namespace
