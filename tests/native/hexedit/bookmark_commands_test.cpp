// The Bookmarks menu over the control's ten markers: setting, going to,
// clearing and listing them, what each says, and the menu rows that show
// the control's own keys.
#include "hexedit/bookmark_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing_modes.h"
#include "hexedit/command_table.h"
#include "hexeditor_fixture.h"
#include "recording_program_ui.h"

namespace {

class BookmarkCommands : public HexEditorWindow {
 protected:
  // 100 bytes in lines of 16, in the mode asked for.
  void Start(bool insertMode) {
    Load(100);
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(insertMode);
    ASSERT_EQ(hex.InsertModeActive(), insertMode);
  }
  std::vector<std::string> ListRows() {
    ui.ListAnswers.clear();
    commands.ShowList();
    return ui.Lists.empty() ? std::vector<std::string>{} : ui.Lists.back().Rows;
  }

  TRecordingProgramUi ui;
  TBookmarkCommands commands{hex, ui};
};

// A bookmark holds its line: set anywhere on it, it leads to its first byte.
struct TBookmarkStep {
  const char* Action;  // "set", "go", "clear", "clear all"
  int Index;
  int Caret;           // where the caret is first, for "set" and "go"
  const char* Status;  // what the status bar says
  int CaretAfter;      // -1: not looked at
};

constexpr TBookmarkStep BookmarkSteps[] = {
    {"go", 3, 50, "Bookmark 3 is not set.", 50},        {"set", 3, 37, "Bookmark 3 set at 0x20 (32).", 37},
    {"set", 0, 99, "Bookmark 0 set at 0x60 (96).", 99}, {"go", 3, 70, "Bookmark 3 at 0x20 (32).", 32},
    {"go", 0, 5, "Bookmark 0 at 0x60 (96).", 96},       {"clear", 3, 5, "Bookmark 3 cleared.", -1},
    {"go", 3, 5, "Bookmark 3 is not set.", 5},          {"set", 9, 16, "Bookmark 9 set at 0x10 (16).", 16},
    {"clear all", 0, 5, "All bookmarks cleared.", -1},  {"go", 0, 5, "Bookmark 0 is not set.", 5},
    {"go", 9, 5, "Bookmark 9 is not set.", 5},
};

TEST_F(BookmarkCommands, SetGoToAndClearSayWhatTheyDidInEitherMode) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    ASSERT_NO_FATAL_FAILURE(Start(insertMode));
    for (const TBookmarkStep& step : BookmarkSteps) {
      SCOPED_TRACE(std::string(step.Action) + " " + std::to_string(step.Index));
      hex.SelectRange(step.Caret, step.Caret);
      const std::string action = step.Action;
      if (action == "set") commands.Set(step.Index);
      if (action == "go") commands.GoTo(step.Index);
      if (action == "clear") commands.Clear(step.Index);
      if (action == "clear all") commands.ClearAll();
      EXPECT_EQ(ui.Status, step.Status);
      if (step.CaretAfter < 0) continue;
      EXPECT_EQ(hex.CaretPosition(), step.CaretAfter);
      // Going to a bookmark selects nothing, as Ctrl+digit does.
      if (action == "go" && step.CaretAfter != step.Caret) {
        EXPECT_EQ(hex.SelLength(), 0);
      }
    }
    EXPECT_TRUE(ui.Told.empty());
  }
}

TEST_F(BookmarkCommands, TheKeysAndTheMenuSetTheSameMarkers) {
  for (const bool insertMode : Modes) {
    SCOPED_TRACE(insertMode ? "insert mode" : "overwrite mode");
    ASSERT_NO_FATAL_FAILURE(Start(insertMode));
    hex.SetSelStart(41);
    std::uint16_t key = '4';
    hex.KeyDown(key, TShiftState::Ctrl | TShiftState::Shift);
    EXPECT_EQ(BookmarkOffset(hex, 4), 32) << "Ctrl+Shift+4 on the line of 0x20";
    hex.SetSelStart(90);
    commands.GoTo(4);
    EXPECT_EQ(hex.CaretPosition(), 32);
    commands.Set(5);
    hex.SetSelStart(0);
    key = '5';
    hex.KeyDown(key, TShiftState::Ctrl);
    EXPECT_EQ(hex.CaretPosition(), 32) << "Ctrl+5 goes where the menu set bookmark 5";
  }
}

TEST_F(BookmarkCommands, TheListShowsTheTenWithTheirOffsetsAndGoesToTheOneChosen) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  EXPECT_EQ(ListRows(),
            (std::vector<std::string>{"0\tnot set", "1\tnot set", "2\tnot set", "3\tnot set", "4\tnot set",
                                      "5\tnot set", "6\tnot set", "7\tnot set", "8\tnot set", "9\tnot set"}));
  EXPECT_EQ(ui.Lists.back().Question.Heading, "No bookmark is set. Ctrl+Shift+0 to 9 sets one on the caret's line.");
  hex.SetSelStart(70);
  commands.Set(7);
  hex.SetSelStart(3);
  commands.Set(2);
  const std::vector<std::string> rows = ListRows();
  EXPECT_EQ(rows[2], "2\t0x0 (0)");
  EXPECT_EQ(rows[7], "7\t0x40 (64)");
  EXPECT_EQ(rows[5], "5\tnot set");
  EXPECT_EQ(ui.Lists.back().Question.Heading, "2 bookmarks are set. Ctrl+0 to 9 goes to one.");
  EXPECT_EQ(ui.Lists.back().Question.Initial, 2u) << "the first set bookmark is offered";

  // An unset row is refused with the reason; a set one is gone to.
  hex.SetSelStart(99);
  ui.ListAnswers = {5, 7};
  commands.ShowList();
  EXPECT_EQ(ui.ListRefusals, std::vector<std::string>{"Bookmark 5 is not set."});
  EXPECT_EQ(hex.CaretPosition(), 64);
  EXPECT_EQ(ui.Status, "Bookmark 7 at 0x40 (64).");

  // A line the document no longer reaches: listed so, and it cannot be gone to.
  hex.SetSelStart(99);
  commands.Set(1);
  hex.SetAllowInsertMode(true);
  hex.SetInsertMode(true);
  hex.SelectRange(40, 99);
  hex.DeleteSelection();
  EXPECT_EQ(ListRows()[1], "1\tpast the end");
  EXPECT_EQ(ListRows()[7], "7\tpast the end") << "line 4 begins at 64, past the 40 bytes left";
  EXPECT_EQ(ListRows()[2], "2\t0x0 (0)");
  commands.GoTo(1);
  EXPECT_EQ(ui.Status, "Bookmark 1 is not set.");
}

// The command rows: the control's keys shown beside each digit, the Go To
// rows with the offset, and enabled only where they have something to do.
class BookmarkMenu : public BookmarkCommands {
 protected:
  std::string Caption(int id) { return MenuCaption(*FindCommand(id), hex); }
  bool Enabled(int id) { return IsEnabled(*FindCommand(id), hex); }
};

TEST_F(BookmarkMenu, ShowsTheControlsKeysAndTheOffsetsAndEnablesWhatCanBeDone) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  EXPECT_EQ(Caption(cmBookmarkSetFirst + 3), "&3\tCtrl+Shift+3");
  EXPECT_EQ(Caption(cmBookmarkGoFirst + 3), "&3\tCtrl+3");
  EXPECT_EQ(Caption(cmBookmarkClearFirst + 3), "&3");
  EXPECT_EQ(Caption(cmClearAllBookmarks), "Clear &All");
  EXPECT_EQ(Caption(cmBookmarkList), "&List...");
  for (const int id : {cmBookmarkSetFirst + 3, cmBookmarkGoFirst + 3})
    EXPECT_TRUE(FindCommand(id)->Shortcut.ControlsOwn) << "the window binds nothing to the control's keys";
  EXPECT_FALSE(Enabled(cmBookmarkGoFirst + 3));
  EXPECT_FALSE(Enabled(cmBookmarkClearFirst + 3));
  hex.SetSelStart(50);
  commands.Set(3);
  EXPECT_EQ(Caption(cmBookmarkGoFirst + 3), "&3   0x30 (48)\tCtrl+3");
  EXPECT_TRUE(Enabled(cmBookmarkGoFirst + 3));
  EXPECT_TRUE(Enabled(cmBookmarkClearFirst + 3));
  EXPECT_FALSE(Enabled(cmBookmarkGoFirst + 4));
  // Every digit of each submenu follows its own bookmark.
  for (int index = 0; index < BookmarkCount; ++index) {
    SCOPED_TRACE(index);
    hex.SetSelStart(10 * index);
    commands.Set(index);
    EXPECT_TRUE(Enabled(cmBookmarkSetFirst + index));
    EXPECT_TRUE(Enabled(cmBookmarkGoFirst + index));
    EXPECT_TRUE(Enabled(cmBookmarkClearFirst + index));
    commands.Clear(index);
    EXPECT_FALSE(Enabled(cmBookmarkGoFirst + index));
    EXPECT_FALSE(Enabled(cmBookmarkClearFirst + index));
  }
  // Nothing to bookmark in an empty document.
  hex.SetSelStart(0);
  hex.SelectRange(0, 99);
  hex.DeleteSelection();
  ASSERT_EQ(hex.DataSize(), 0);
  EXPECT_FALSE(Enabled(cmBookmarkSetFirst + 5));
}

}  // namespace
