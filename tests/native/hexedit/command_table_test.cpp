// The program's table of commands: what each command does to the control or
// asks of the window, and when the menus show it enabled and checked.
#include "hexedit/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hexedit/bookmark_commands.h"
#include "hexedit/file_session.h"
#include "hexedit/selection_commands.h"
#include "hexedit/view_commands.h"
#include "fake_clipboard.h"
#include "hexeditor_fixture.h"
#include "recording_program_ui.h"

namespace {

// Asks nothing of a user: every dialog is cancelled, and noted.
class TCancellingUi final : public TSessionUi {
 public:
  // Note always returns nullopt, so every file dialog reads as cancelled.
  std::optional<std::string> ChooseFileToOpen() override { return Note("open dialog"); }
  std::optional<std::string> ChooseFileToSave(const std::string&) override { return Note("save dialog"); }
  TSaveChangesAnswer AskSaveChanges(const std::string&) override {
    Note("save changes");
    return TSaveChangesAnswer::Cancel;
  }
  // OfferSaveAs and Confirm turn that empty optional into false, so both are refused.
  bool OfferSaveAs(const std::string&) override { return Note("offer save as").has_value(); }
  bool Confirm(const std::string&) override { return Note("confirm write").has_value(); }
  void ShowError(const std::string&) override { Note("error"); }
  void ShowBusy(const std::string&) override {}
  // The work runs to its end: the keep-going callback says yes at every share.
  void RunBusy(const std::string&, const std::function<void(const TKeepGoing&)>& work) override {
    work([](double) { return true; });
  }

  std::vector<std::string> Asked;

 private:
  // Records the dialog's name in Asked and gives the empty answer that the overrides turn into a
  // cancel or a no.
  std::optional<std::string> Note(const char* what) {
    Asked.emplace_back(what);
    return std::nullopt;
  }
};

// The commands run against a control in a headless window; what only the
// real window does is noted.
class CommandTable : public HexEditorWindow, public TCommandWindow {
 protected:
  // The commands reach the control, session and helper objects through these overrides; the
  // window-only actions below are recorded in asked instead.
  THexEditor& Editor() override { return hex; }
  TFileSession& Session() override { return session; }
  void Close() override { asked.emplace_back("close"); }
  void Find() override { asked.emplace_back("find"); }
  void FindNext() override { asked.emplace_back("find next"); }
  void FindPrevious() override { asked.emplace_back("find previous"); }
  void FindAll() override { asked.emplace_back("find all"); }
  void Replace() override { asked.emplace_back("replace"); }
  // The index is zero-based but recorded from 1, so cmRecentLast shows up as "recent 8".
  void OpenRecent(int index) override { asked.push_back("recent " + std::to_string(index + 1)); }
  void ToggleInspector() override { asked.emplace_back("inspector"); }
  void About() override { asked.emplace_back("about"); }
  TClipboardCommands& Clipboard() override { return clipboardCommands; }
  TSelectionCommands& Selection() override { return selectionCommands; }
  TViewCommands& View() override { return viewCommands; }
  TBookmarkCommands& Bookmarks() override { return bookmarkCommands; }

  // ASSERT_NE in a void helper returns from Run only, so a missing id fails the test without
  // calling through a null row.
  void Run(int id) {
    const TCommandInfo* command = FindCommand(id);
    ASSERT_NE(command, nullptr) << id;
    command->Action(*this);
  }
  // Enabled and Checked evaluate the row's rules against the control's current state, not the
  // window's.
  bool Enabled(int id) { return IsEnabled(*FindCommand(id), hex); }
  bool Checked(int id) { return IsChecked(*FindCommand(id), hex); }

  // Members are constructed in declaration order, so ui must come before session, and clipboard
  // and programUi before the command objects that hold them; reordering these lines would bind
  // them to unbuilt objects.
  TCancellingUi ui;
  TFileSession session{hex, ui};
  std::vector<std::string> asked;
  TFakeClipboard clipboard;
  TRecordingProgramUi programUi;
  TClipboardCommands clipboardCommands{hex, programUi, clipboard};
  TSelectionCommands selectionCommands{hex, programUi};
  TViewCommands viewCommands{hex, programUi};
  TBookmarkCommands bookmarkCommands{hex, programUi};
};

// A command may have two shortcuts, and a key counts as taken by its modifiers and key code
// together. A zero key means none.
TEST_F(CommandTable, EveryCommandHasOneRowAnActionAndAKeyOfItsOwn) {
  std::set<int> ids;
  std::set<std::pair<int, int>> keys;
  for (const TCommandInfo& command : Commands()) {
    EXPECT_TRUE(ids.insert(command.Id).second) << "id " << command.Id << " twice";
    EXPECT_NE(command.Action, nullptr) << command.Caption;
    // A command has a CheckedWhen test exactly when its check style is not None, so a checkable
    // row always has a rule.
    EXPECT_EQ(command.Check == TCheckStyle::None, command.CheckedWhen == nullptr) << command.Caption;
    for (const TCommandKey& key : {command.Shortcut, command.SecondShortcut}) {
      if (key.Key == 0) continue;
      EXPECT_TRUE(keys.insert({static_cast<int>(key.Modifiers), key.Key}).second)
          << command.Caption << ": a key of another command";
    }
  }
  // Ids must fill cmOpen up to but not including cmEnd with no gaps, and nothing just outside that
  // range may be found.
  for (int id = cmOpen; id < cmEnd; ++id) EXPECT_NE(FindCommand(id), nullptr) << id;
  EXPECT_EQ(FindCommand(cmOpen - 1), nullptr);
  EXPECT_EQ(FindCommand(cmEnd), nullptr);
}

// Only keys marked ControlsOwn may match these chords; those rows are shown in menus but left for
// the control to handle.
TEST(CommandShortcuts, LeaveTheControlsOwnChordsToIt) {
  // The control sets bookmarks with Ctrl+Shift+0-9, jumps to them with
  // Ctrl+0-9 and changes pane with Ctrl+T; a window shortcut on any of them
  // would take the key before the control sees it. The Bookmarks menu shows
  // them as keys the control takes itself.
  std::vector<TCommandKey> controls = {{TShiftState::Ctrl, 'T'}};
  // Builds Ctrl and Ctrl+Shift with each digit from '0' to '9', 20 chords in all, plus Ctrl+T.
  for (int digit = '0'; digit <= '9'; ++digit) {
    controls.push_back({TShiftState::Ctrl, digit});
    controls.push_back({TShiftState::Ctrl | TShiftState::Shift, digit});
  }
  for (const TCommandInfo& command : Commands())
    for (const TCommandKey& key : {command.Shortcut, command.SecondShortcut})
      for (const TCommandKey& own : controls)
        EXPECT_FALSE(!key.ControlsOwn && key.Modifiers == own.Modifiers && key.Key == own.Key)
            << command.Caption << " takes the control's " << ShortcutText(own);
}

TEST(CommandShortcuts, SaveAsIsCtrlShiftSBesideSaveOnCtrlS) {
  EXPECT_EQ(MenuCaption(*FindCommand(cmSave)), "&Save\tCtrl+S");
  EXPECT_EQ(MenuCaption(*FindCommand(cmSaveAs)), "Save &As...\tCtrl+Shift+S");
}

// A row with a zero key gives empty text even with Ctrl set, so a missing shortcut adds nothing to
// a menu caption.
TEST(ShortcutText, NamesTheModifiersThenTheKey) {
  const std::pair<TCommandKey, const char*> cases[] = {
      {{TShiftState::Ctrl, 'O'}, "Ctrl+O"},
      {{TShiftState::None, 0x72}, "F3"},
      {{TShiftState::None, 0x7B}, "F12"},
      {{TShiftState::None, vk::Insert, true}, "Ins"},
      {{TShiftState::Shift, vk::Delete}, "Shift+Del"},
      {{TShiftState::Ctrl, vk::Insert}, "Ctrl+Ins"},
      {{TShiftState::Ctrl | TShiftState::Shift, 'Z'}, "Ctrl+Shift+Z"},
      {{TShiftState::Alt, '1'}, "Alt+1"},
      {{TShiftState::Ctrl, 0}, ""},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(ShortcutText(key), text);
}

// The states a document goes through, and for each command that depends on
// them whether it is enabled in each: a new document, an empty file, a
// file of 100 bytes, changed, then changed and undone. Cut, Copy and Copy As
// need a selection, which none of these states has.
struct TEnabledCase {
  // Used only by SCOPED_TRACE.
  const char* name;
  // Size in bytes passed to Load.
  int loadedSize;  // -1: the new document the control starts with
  int changes;     // bytes changed after loading, then undone again when negative
};
// The order here is the order of the columns in each row's enabled array.
constexpr TEnabledCase kStates[] = {
    {"new document", -1, 0}, {"empty file", 0, 0}, {"file", 100, 0}, {"changed", 100, 1}, {"changed and undone", 100, -1},
};
struct TEnabledRow {
  int id;
  std::array<bool, std::size(kStates)> enabled;
};
// Read across, Save is off only for the new document, which has no file behind it yet. Undo is on
// only in the changed state, and Redo only after that change is undone. Cut, Copy, Copy As and
// Fill stay off in every state because none has a selection.
constexpr TEnabledRow kEnabledRows[] = {
    {cmSave, {false, true, true, true, true}},
    {cmSaveAs, {false, true, true, true, true}},
    {cmRevert, {false, true, true, true, true}},
    {cmUndo, {false, false, false, true, false}},
    {cmRedo, {false, false, false, false, true}},
    {cmSelectAll, {false, false, true, true, true}},
    {cmFind, {false, false, true, true, true}},
    {cmFindNext, {false, false, true, true, true}},
    {cmGoTo, {false, false, true, true, true}},
    {cmChecksums, {false, false, true, true, true}},
    {cmCut, {false, false, false, false, false}},
    {cmCopy, {false, false, false, false, false}},
    {cmCopyAsHex, {false, false, false, false, false}},
    {cmCopyAsCArray, {false, false, false, false, false}},
    {cmCopyAsBase64, {false, false, false, false, false}},
    {cmDelete, {false, false, true, true, true}},
    {cmFindPrevious, {false, false, true, true, true}},
    {cmReplace, {false, false, true, true, true}},
    {cmSelectBlock, {false, false, true, true, true}},
    {cmFillSelection, {false, false, false, false, false}},
    {cmFindAll, {false, false, true, true, true}},
    // A bookmark is set on a byte; none of these states has one set.
    {cmBookmarkSetFirst, {false, false, true, true, true}},
    {cmBookmarkSetLast, {false, false, true, true, true}},
    {cmBookmarkGoFirst, {false, false, false, false, false}},
    {cmBookmarkGoLast, {false, false, false, false, false}},
    {cmBookmarkClearFirst, {false, false, false, false, false}},
    {cmBookmarkClearLast, {false, false, false, false, false}},
};

// The digits between the first and the last bookmark of each submenu, as
// bookmark_commands_test.cpp checks every one of them.
bool BetweenBookmarkEnds(int id) {
  // Only ids strictly between each first and last are skipped; the ends are rows of kEnabledRows,
  // and the digits between them are checked in their own test file.
  for (const auto& [first, last] : {std::pair{cmBookmarkSetFirst, cmBookmarkSetLast},
                                    std::pair{cmBookmarkGoFirst, cmBookmarkGoLast},
                                    std::pair{cmBookmarkClearFirst, cmBookmarkClearLast}})
    if (id > first && id < last) return true;
  return false;
}

TEST_F(CommandTable, WhatIsEnabledFollowsTheDocumentAndItsUndoState) {
  // The states run in order on one fixture, so each Load or Loaded replaces the document left by
  // the state before.
  for (std::size_t state = 0; state < std::size(kStates); ++state) {
    const TEnabledCase& c = kStates[state];
    SCOPED_TRACE(c.name);
    // A negative size means no file: Loaded alone gives the untitled document the control starts
    // with.
    if (c.loadedSize >= 0)
      Load(c.loadedSize);
    else
      hex.Loaded();
    ASSERT_EQ(hex.FileName() == UntitledName, c.loadedSize < 0);
    // The two negative-count states both make this change; the later branch undoes it again.
    if (c.changes != 0) hex.ChangeByte(hex.GetMemory(3), 0xEE, 3, 0);
    const TCommandInfo& undo = *FindCommand(cmUndo);
    // The Undo caption names the kind of step it would undo, and drops the name once there is
    // none.
    if (c.changes > 0) {
      EXPECT_EQ(MenuCaption(undo, hex), "&Undo Typing\tCtrl+Z");
    } else {
      if (c.changes < 0) {
        ASSERT_TRUE(hex.Undo());
      }
      EXPECT_EQ(MenuCaption(undo, hex), "&Undo\tCtrl+Z");
    }
    for (const TEnabledRow& row : kEnabledRows)
      EXPECT_EQ(Enabled(row.id), row.enabled[state]) << MenuCaption(*FindCommand(row.id));
    // The rest are always there to choose.
    for (const TCommandInfo& command : Commands()) {
      // Any command with no row and not a bookmark digit must be enabled in every state, including
      // the new document.
      if (std::ranges::find(kEnabledRows, command.Id, &TEnabledRow::id) == std::end(kEnabledRows) &&
          !BetweenBookmarkEnds(command.Id)) {
        EXPECT_TRUE(Enabled(command.Id)) << command.Caption;
      }
    }
  }
}

// Choosing any choice of a submenu checks it and no other of its neighbours.
TEST_F(CommandTable, EachChoiceOnceChosenIsTheOneCheckedInItsSubmenu) {
  Load(100);
  std::map<std::string_view, std::vector<int>> groups;
  for (const TCommandInfo& command : Commands())
    if (command.Check == TCheckStyle::Choice) groups[command.Menu].push_back(command.Id);
  ASSERT_EQ(groups.size(), 4u) << "bytes per line, character set, offsets, caret";
  // Queued before the loop, so the Custom bytes-per-line choice finds an answer when the form is
  // asked.
  programUi.FormAnswers.push_back({{"12"}, false});  // what Custom bytes per line is answered
  for (const auto& [menu, group] : groups) {
    for (const int chosen : group) {
      Run(chosen);
      for (const int id : group)
        EXPECT_EQ(Checked(id), id == chosen) << menu << ": chose " << FindCommand(chosen)->Caption << ", "
                                             << FindCommand(id)->Caption;
    }
  }
  // The bytes-per-line value comes from the queued answer.
  EXPECT_EQ(hex.BytesPerLine(), 12) << "Custom asked for a number";
  EXPECT_FALSE(Checked(cmCaretAutomatic)) << "a caret chosen by hand stays";
}

TEST_F(CommandTable, MarksFlipWithTheirCommands) {
  Load(100);
  // Insert mode can be turned on only when the control allows it, so the Insert Mode toggle would
  // not flip without this.
  hex.SetAllowInsertMode(true);
  for (const int id : {cmMarkerColumn, cmSwapNibbles, cmInsertMode}) {
    const bool before = Checked(id);
    Run(id);
    EXPECT_EQ(Checked(id), !before) << FindCommand(id)->Caption;
    Run(id);
    EXPECT_EQ(Checked(id), before) << FindCommand(id)->Caption;
  }
  // Choosing a caret by hand must uncheck Automatic before Automatic is chosen again.
  Run(cmCaretFirst + 2);
  ASSERT_FALSE(Checked(cmCaretAutomatic));
  Run(cmCaretAutomatic);
  EXPECT_TRUE(Checked(cmCaretAutomatic));
  Run(cmInsertMode);
  // With Automatic chosen, turning Insert Mode on checks a different caret choice, as the message
  // says.
  EXPECT_TRUE(Checked(cmCaretFirst + 1)) << "the automatic caret follows the mode";
}

TEST_F(CommandTable, EditCommandsWorkOnTheControl) {
  Load(100);
  Run(cmSelectAll);
  EXPECT_EQ(hex.SelStart(), 0);
  // SelEnd is the index of the last selected byte, so 100 bytes end at 99.
  EXPECT_EQ(hex.SelEnd(), 99);
  hex.ChangeByte(hex.GetMemory(3), 0xEE, 3, 0);
  Run(cmUndo);
  EXPECT_EQ(hex.GetMemory(3), 3);
  Run(cmRedo);
  EXPECT_EQ(hex.GetMemory(3), 0xEE);
}

TEST_F(CommandTable, ClipboardCommandsNeedASelectionAndCutDeletesOnlyWhatWasCopied) {
  Load(100);
  // Bytes 10 to 19 inclusive, ten bytes.
  hex.SetSelStart(10);
  hex.SetSelEnd(19);
  for (const int id : {cmCut, cmCopy, cmCopyAsHex, cmCopyAsCArray, cmCopyAsBase64, cmDelete})
    EXPECT_TRUE(Enabled(id)) << FindCommand(id)->Caption;
  // With the size fixed, only the commands that would remove bytes turn off.
  hex.SetNoSizeChange(true);
  EXPECT_FALSE(Enabled(cmCut)) << "a cut would change the size";
  EXPECT_FALSE(Enabled(cmDelete));
  EXPECT_TRUE(Enabled(cmCopy));
  hex.SetNoSizeChange(false);

  // The cut tries the clipboard first; when that fails, the selection is not deleted.
  clipboard.Failure = "The clipboard is in use by another program. Try again.";
  Run(cmCut);
  EXPECT_EQ(hex.DataSize(), 100) << "nothing copied, nothing deleted";
  clipboard.Failure.clear();
  Run(cmCut);
  EXPECT_EQ(hex.DataSize(), 90);
  // Load fills byte n with n, as byte 3 holding 3 in the undo test shows, so byte 10 now holding
  // 20 means bytes 10 to 19 went.
  EXPECT_EQ(hex.GetMemory(10), 20);
  hex.SetSelStart(0);
  // Bytes 0 and 1, so two more go and 88 remain.
  hex.SetSelEnd(1);
  Run(cmDelete);
  EXPECT_EQ(hex.DataSize(), 88);
  // Copies need a selection; the deletion left none.
  Run(cmCopy);
  // One use from each Cut, the failed one included; Copy with no selection adds none.
  EXPECT_EQ(clipboard.Uses.size(), 2u);
  hex.SelectRange(0, 1);
  for (const int id : {cmCopy, cmCopyAsHex, cmCopyAsCArray, cmCopyAsBase64, cmPaste}) Run(id);
  EXPECT_EQ(clipboard.Uses, (std::vector<std::string>{"copy", "copy", "copy", "copy as text 0", "copy as text 1",
                                                      "copy as text 2", "paste"}));
}

// The same selection is checked with the control in overwrite mode and in insert mode.
TEST_F(CommandTable, SelectAllTakesEveryByteInEitherMode) {
  Load(100);
  hex.SetAllowInsertMode(true);
  for (const bool insertMode : {false, true}) {
    hex.SetInsertMode(insertMode);
    hex.SetSelStart(40);
    Run(cmSelectAll);
    EXPECT_EQ(hex.SelStart(), 0) << insertMode;
    EXPECT_EQ(hex.SelEnd(), 99) << insertMode;
    EXPECT_EQ(hex.SelLength(), 100) << insertMode;
    // Fill is there to choose only with bytes selected.
    EXPECT_TRUE(Enabled(cmFillSelection));
    // Setting only the start leaves no range, so Fill goes off.
    hex.SetSelStart(40);
    EXPECT_FALSE(Enabled(cmFillSelection));
  }
}

TEST_F(CommandTable, WhatOnlyTheWindowCanDoIsAskedOfIt) {
  // These are run without any document loaded, as Run calls the action without checking whether
  // the command is enabled.
  for (const int id : {cmFind, cmFindNext, cmExit, cmFindPrevious, cmReplace, cmFindAll}) Run(id);
  EXPECT_EQ(asked, (std::vector<std::string>{"find", "find next", "close", "find previous", "replace", "find all"}));
  asked.clear();
  // The selection's commands ask their questions through the program's interface.
  Load(40);
  hex.SetAllowInsertMode(true);
  hex.SelectRange(4, 7);
  // Each of these asks through programUi, so the window's asked list stays empty and the forms'
  // titles show what was asked.
  for (const int id : {cmSelectBlock, cmFillSelection, cmInsertBytes, cmGoTo, cmBytesPerLineCustom}) Run(id);
  EXPECT_TRUE(asked.empty());
  std::vector<std::string> forms;
  for (const auto& form : programUi.Forms) forms.push_back(form.Question.Title);
  EXPECT_EQ(forms, (std::vector<std::string>{"Select Block", "Fill Selection", "Insert Bytes", "Go To",
                                             "Bytes per Line"}));
  // Open goes through the session to the cancelling ui. The document is unchanged, so only the
  // open dialog is asked, not the question about saving.
  Run(cmOpen);
  EXPECT_EQ(ui.Asked, std::vector<std::string>{"open dialog"});
  asked.clear();
  for (const int id : {cmRecentFirst, cmRecentLast, cmDataInspector, cmAbout}) Run(id);
  EXPECT_EQ(asked, (std::vector<std::string>{"recent 1", "recent 8", "inspector", "about"}));
}

TEST_F(CommandTable, NewAndCloseGiveAnEmptyUntitledDocumentWhichHasNothingToRevertTo) {
  // Each pass loads a file again, so New and Close each start from a named document with something
  // to revert to.
  for (const int id : {cmNew, cmClose}) {
    Load(64);
    EXPECT_NE(hex.FileName(), UntitledName);
    EXPECT_TRUE(Enabled(cmRevert));
    Run(id);
    EXPECT_EQ(hex.FileName(), UntitledName);
    EXPECT_EQ(hex.DataSize(), 0);
    EXPECT_FALSE(Enabled(cmRevert));
  }
  EXPECT_EQ(MenuCaption(*FindCommand(cmClose)), "&Close\tCtrl+W");
}

}  // namespace

// The checksums go to programUi rather than the window, one entry for one run.
TEST_F(CommandTable, ChecksumsAreShownByTheWindow) {
  Load(10);
  Run(cmChecksums);
  EXPECT_EQ(programUi.Checksums.size(), 1u);
  EXPECT_EQ(MenuCaption(*FindCommand(cmChecksums)), "&Checksums...\tCtrl+Shift+H");
}
