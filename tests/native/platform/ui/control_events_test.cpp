// What a control publishes: its events, raised where the class library
// raises them, and the properties that the window follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/grid.h"
#include "platform/headless/headless_host.h"

namespace {

// Ten columns of 10 pixels and twenty rows of 10 in a 100 x 55 client area;
// every event appends its name (and where it happened) to Log.
class ControlEvents : public ::testing::Test {
 protected:
  // The handlers are attached only after CreateHandle, so nothing raised while the handle is made
  // reaches Log.
  ControlEvents() {
    grid.SetGridLineWidth(0);
    grid.SetColCount(10);
    grid.SetRowCount(20);
    grid.SetFixedRows(0);
    grid.SetFixedCols(1);
    grid.SetDefaultRowHeight(10);
    grid.SetDefaultColWidth(10);
    host.CreateHandle(grid);
    // note captures this, and each handler holds its own copy of note, so every handler appends to
    // this fixture's Log.
    const auto note = [this](std::string entry) { Log.push_back(std::move(entry)); };
    grid.OnClick = [=](TObject*) { note("Click"); };
    grid.OnDblClick = [=](TObject*) { note("DblClick"); };
    grid.OnEnter = [=](TObject*) { note("Enter"); };
    grid.OnExit = [=](TObject*) { note("Exit"); };
    // The cell is read when the handler runs, so the log shows whether the grid moved its current
    // cell before raising OnMouseDown. A press at 35,15 with 10-pixel cells logs "cell 3,1".
    grid.OnMouseDown = [this, note](TObject*, TMouseButton, TShiftState, int x, int y) {
      note("MouseDown " + std::to_string(x) + "," + std::to_string(y) + " cell " + Cell());
    };
    // Only the current cell is logged, so moves differ in the log only when they changed the cell.
    grid.OnMouseMove = [this, note](TObject*, TShiftState, int, int) { note("MouseMove cell " + Cell()); };
    grid.OnMouseUp = [=](TObject*, TMouseButton button, TShiftState, int, int) {
      // Only the right button is named, which lets the popup test tell its release from a left
      // one.
      note(button == TMouseButton::mbRight ? "MouseUp right" : "MouseUp");
    };
    // The key is logged as its numeric code: vk::Right shows as 39 in the key test.
    grid.OnKeyDown = [=](TObject*, std::uint16_t& key, TShiftState) { note("KeyDown " + std::to_string(key)); };
    grid.OnKeyUp = [=](TObject*, std::uint16_t& key, TShiftState) { note("KeyUp " + std::to_string(key)); };
    grid.OnKeyPress = [=](TObject*, char& key) { note(std::string("KeyPress ") + key); };
  }

  std::string Cell() const { return std::to_string(grid.Col()) + "," + std::to_string(grid.Row()); }
  // Sends the character message straight to WndProc, not through the host's key path, so it raises
  // OnKeyPress without KeyDown or KeyUp. Casting through unsigned char keeps characters above 127
  // from sign-extending into the message.
  void Char(char character) {
    TMessage message{msg::Char, static_cast<unsigned char>(character), 0, 0};
    grid.WndProc(message);
  }

  // host is declared before grid because members are built in declaration order and the grid's
  // constructor takes the host.
  THeadlessHost host{TRect{0, 0, 100, 55}};
  TCustomGrid grid{host};
  std::vector<std::string> Log;
};

// Enter comes first because the press focuses the grid. Pixel 45 is column 4, so the move logs
// cell 4,1, and Click is raised before MouseUp.
TEST_F(ControlEvents, MouseEventsFollowTheGridsOwnHandling) {
  host.PressMouse(TMouseButton::mbLeft, {35, 15});
  host.MoveMouse({45, 15});
  host.ReleaseMouse(TMouseButton::mbLeft, {45, 15});
  EXPECT_EQ(Log, (std::vector<std::string>{"Enter", "MouseDown 35,15 cell 3,1", "MouseMove cell 4,1", "Click",
                                           "MouseUp"}));
}

// The first press and release make the next press a double click, given by its last argument. The
// log is cleared so only the double click's events are compared. With no capture, the move to
// 75,35 leaves the cell at 3,1.
TEST_F(ControlEvents, DoubleClickRaisesOnDblClickAndStartsNoDrag) {
  host.PressMouse(TMouseButton::mbLeft, {35, 15});
  host.ReleaseMouse(TMouseButton::mbLeft, {35, 15});
  Log.clear();
  host.PressMouse(TMouseButton::mbLeft, {35, 15}, true);
  EXPECT_FALSE(host.MouseCaptured);
  host.MoveMouse({75, 35});
  host.ReleaseMouse(TMouseButton::mbLeft, {75, 35});
  EXPECT_EQ(Cell(), "3,1") << "the mouse moved with the button held, and the cell stayed";
  EXPECT_EQ(Log, (std::vector<std::string>{"DblClick", "MouseDown 35,15 cell 3,1", "MouseMove cell 3,1",
                                           "MouseUp"}));
}

// Right moves the current cell one column, which raises Click between KeyDown and KeyUp. The
// second RemoveFocus finds no focus, so Exit is not logged again.
TEST_F(ControlEvents, KeyEventsComeFirstAndCharactersRaiseOnKeyPress) {
  host.SetFocus();
  Log.clear();
  host.PressKey(vk::Right);
  host.ReleaseKey(vk::Right);
  Char('a');
  EXPECT_EQ(Log, (std::vector<std::string>{"KeyDown 39", "Click", "KeyUp 39", "KeyPress a"}));
  host.RemoveFocus();
  EXPECT_EQ(Log.back(), "Exit");
  host.RemoveFocus();
  EXPECT_EQ(Log.back(), "Exit");
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "Exit"), 1) << "only a change of focus";
}

// Disabling is itself one style change of the window. While disabled, press, key, wheel and focus
// raise nothing and change neither the top row nor the cell, which stays at row 0 of column 1, the
// first scrollable one. Once enabled again, Down moves to row 1.
TEST_F(ControlEvents, DisabledControlTakesNoInputAndNoFocus) {
  grid.SetEnabled(false);
  EXPECT_EQ(host.WindowStyleChanges, 1);
  host.PressMouse(TMouseButton::mbLeft, {35, 15});
  host.PressKey(vk::Down);
  host.TurnWheel(-WheelDelta);
  host.SetFocus();
  EXPECT_TRUE(Log.empty());
  EXPECT_FALSE(host.Focused());
  EXPECT_EQ(Cell(), "1,0");
  EXPECT_EQ(grid.TopRow(), 0);
  grid.SetEnabled(true);
  host.PressKey(vk::Down);
  EXPECT_EQ(Cell(), "1,1");
}

// TabStop true and a single border are the values already held, so the first two writes reach the
// window no times; the two changed values make two writes.
TEST_F(ControlEvents, StyleWritesReachTheWindowOnlyWhenTheyChange) {
  grid.SetTabStop(true);
  grid.SetBorderStyle(TBorderStyle::bsSingle);
  EXPECT_EQ(host.WindowStyleChanges, 0);
  grid.SetTabStop(false);
  grid.SetBorderStyle(TBorderStyle::bsNone);
  EXPECT_EQ(host.WindowStyleChanges, 2);
  EXPECT_FALSE(grid.TabStop());
  EXPECT_EQ(grid.BorderStyle(), TBorderStyle::bsNone);
}

// hidden is what the host holds for a bar that is not shown; index 1 is the vertical bar and 0 the
// horizontal one. Twenty rows of 10 pixels in 55 start with the vertical bar shown, and its info
// is kept to check that showing it again restores the same values.
TEST_F(ControlEvents, ScrollBarsLeftOutAreHidden) {
  const TScrollInfo hidden{0, 0, 1, 0};
  const TScrollInfo vertical = host.ScrollInfo[1];
  ASSERT_NE(vertical, hidden);
  struct Case {
    TScrollStyle style;
    bool horizontal;
    bool vertical;
  };
  constexpr Case kCases[] = {{TScrollStyle::ssNone, false, false},
                             {TScrollStyle::ssVertical, false, true},
                             {TScrollStyle::ssHorizontal, true, false},
                             {TScrollStyle::ssBoth, true, true}};
  for (const Case& c : kCases) {
    grid.SetScrollBars(c.style);
    EXPECT_EQ(host.ScrollInfo[1] != hidden, c.vertical) << static_cast<int>(c.style);
    if (c.vertical) {
      EXPECT_EQ(host.ScrollInfo[1], vertical);
    }
    EXPECT_EQ(host.ScrollInfo[0] != hidden, c.horizontal) << static_cast<int>(c.style);
  }
  // Without bars the keys still scroll.
  grid.SetScrollBars(TScrollStyle::ssNone);
  // Eight Down presses take the cell from row 0 to row 8, past the five whole rows in view, so the
  // view must scroll.
  for (int i = 0; i < 8; ++i) host.PressKey(vk::Down);
  EXPECT_GT(grid.TopRow(), 0);
}

// Each notch moves three rows: one notch up from 10 is 7, and two notches down is 13. Thirds of a
// notch add up: the first two do nothing, and the third completes a notch that would reach 16.
// With five whole rows in view, the last possible top row is 20 - 5 = 15.
TEST_F(ControlEvents, WheelScrollsByNotchesAndKeepsTheCell) {
  grid.SetTopRow(10);
  host.TurnWheel(WheelDelta);
  EXPECT_EQ(grid.TopRow(), 7);
  host.TurnWheel(-2 * WheelDelta);
  EXPECT_EQ(grid.TopRow(), 13);
  host.TurnWheel(-WheelDelta / 3);
  host.TurnWheel(-WheelDelta / 3);
  EXPECT_EQ(grid.TopRow(), 13) << "two thirds of a notch";
  host.TurnWheel(-WheelDelta / 3);
  EXPECT_EQ(grid.TopRow(), 15) << "clamped to the last full view";
  EXPECT_EQ(Cell(), "1,0");
}

TEST_F(ControlEvents, TabsAndEnterAreTheGridsWithGoTabs) {
  grid.SetOptions(grid.Options() & ~goTabs);
  EXPECT_FALSE(grid.WantsTabAndEnter());
  grid.SetOptions(grid.Options() | goTabs);
  EXPECT_TRUE(grid.WantsTabAndEnter());
}

// With no PopupMenu a right release shows nothing. With a menu and choice 0, the Copy item's
// handler runs with the item itself as sender, and OnPopup gets the menu. Choice -1 dismisses the
// menu, and choice 1 picks Paste, whose handler is null, so chosenSender stays null; with
// AutoPopup false the grid shows nothing.
TEST_F(ControlEvents, RightClickShowsThePopupMenuAndRunsTheChosenItem) {
  TPopupMenu menu;
  TObject* chosenSender = nullptr;
  menu.Items = {TMenuItem("Copy", [&](TObject* sender) { chosenSender = sender; }), TMenuItem("Paste", nullptr)};
  menu.OnPopup = [&](TObject* sender) { Log.push_back(sender == &menu ? "Popup" : "Popup from elsewhere"); };

  host.ReleaseMouse(TMouseButton::mbRight, {20, 30});
  EXPECT_EQ(host.PopupShown, nullptr) << "no menu, nothing shown";

  grid.PopupMenu = &menu;
  host.PopupChoice = 0;
  host.PressMouse(TMouseButton::mbRight, {20, 30});
  host.ReleaseMouse(TMouseButton::mbRight, {20, 30});
  EXPECT_EQ(host.PopupShown, &menu);
  EXPECT_EQ(host.PopupShownAt, (TPoint{20, 30}));
  EXPECT_EQ(chosenSender, &menu.Items[0]);
  EXPECT_EQ(Log.back(), "Popup");
  EXPECT_EQ(Log[Log.size() - 2], "MouseUp right") << "the menu follows the release";

  // Dismissed, or an item without a handler: nothing runs.
  chosenSender = nullptr;
  for (const int choice : {-1, 1}) {
    host.PopupChoice = choice;
    host.ReleaseMouse(TMouseButton::mbRight, {20, 30});
    EXPECT_EQ(chosenSender, nullptr) << choice;
  }
  // A menu that the program shows itself.
  host.PopupShown = nullptr;
  menu.AutoPopup = false;
  host.ReleaseMouse(TMouseButton::mbRight, {20, 30});
  EXPECT_EQ(host.PopupShown, nullptr);
}

}  // namespace
