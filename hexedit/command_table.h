// The program's commands in one table: each command's id, where it lies in
// the menu bar and its text there, its shortcut, when it is enabled and
// checked, and what it does. The menu bar, the keyboard shortcuts, the
// dispatch of a chosen command and the menus' state are all made from it
// (hexedit/win32/commands.*), so a command is added in one row.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "hexedit/clipboard_formats.h"
#include "platform/ui/messages.h"

class THexEditor;
class TFileSession;
class TClipboardCommands;
class TSelectionCommands;
class TViewCommands;
class TBookmarkCommands;

// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
enum TCommand : int {
  cmOpen = 1000,
  cmSave,
  cmSaveAs,
  cmExit,
  cmUndo,
  cmRedo,
  cmSelectAll,
  cmFind,
  cmFindNext,
  cmGoTo,
  cmBytesPerLine8,
  cmBytesPerLine16,
  cmBytesPerLine32,
  cmBytesPerLineCustom,
  // One per TTranslationType, in its order.
  cmTranslationFirst,
  cmTranslationLast = cmTranslationFirst + 4,
  // One per TOffsetDisplayStyle, in its order.
  cmOffsetFirst,
  cmOffsetLast = cmOffsetFirst + 3,
  // One per TCaretStyle, in its order.
  cmCaretFirst,
  cmCaretLast = cmCaretFirst + 2,
  cmCaretAutomatic,
  cmMarkerColumn,
  cmSwapNibbles,
  cmInsertMode,
  // Checksums.
  cmChecksums,
  // The clipboard.
  cmCut,
  cmCopy,
  cmPaste,
  cmDelete,
  cmCopyAsHex,
  cmCopyAsCArray,
  cmCopyAsBase64,
  // Find and Replace.
  cmFindPrevious,
  cmReplace,
  // Selection: a block by its numbers, filling it, inserting a pattern.
  cmSelectBlock,
  cmFillSelection,
  cmInsertBytes,
  // Files, the About box and the window's layout.
  cmNew,
  cmRevert,
  cmClose,
  cmRecentFirst,
  cmRecentLast = cmRecentFirst + 7,
  cmDataInspector,
  cmAbout,
  // Find All, and the ten bookmarks, each set, gone to and cleared.
  cmFindAll,
  cmBookmarkSetFirst,
  cmBookmarkSetLast = cmBookmarkSetFirst + 9,
  cmBookmarkGoFirst,
  cmBookmarkGoLast = cmBookmarkGoFirst + 9,
  cmBookmarkClearFirst,
  cmBookmarkClearLast = cmBookmarkClearFirst + 9,
  cmClearAllBookmarks,
  cmBookmarkList,
  // Past the last command.
  cmEnd,
};

// What commands ask of the program's window: the control, the file
// session, and the dialogs only a window can show.
class TCommandWindow {
 public:
  virtual ~TCommandWindow() = default;
  virtual THexEditor& Editor() = 0;
  virtual TFileSession& Session() = 0;
  // Closes the window as its close box does, with the question about unsaved changes.
  virtual void Close() = 0;
  virtual void Find() = 0;
  virtual void FindNext() = 0;
  virtual void FindPrevious() = 0;
  // The Find dialog, then the list of every match.
  virtual void FindAll() = 0;
  virtual void Replace() = 0;
  // Cut, Copy, Copy As and Paste.
  virtual TClipboardCommands& Clipboard() = 0;
  // Select Block, Fill and Insert Bytes.
  virtual TSelectionCommands& Selection() = 0;
  // Go To, bytes per line and Checksums.
  virtual TViewCommands& View() = 0;
  // Set, go to, clear and list the bookmarks.
  virtual TBookmarkCommands& Bookmarks() = 0;
  // Files, the About box and the window's layout.
  virtual void OpenRecent(int index) = 0;
  virtual void ToggleInspector() = 0;
  virtual void About() = 0;
};

// The key that gives a command: a virtual key with Ctrl, Shift or Alt.
struct TCommandKey {
  TShiftState Modifiers = TShiftState::None;
  int Key = 0;  // none when 0
  // The control takes this key itself: the menu shows it, the window binds
  // nothing to it.
  bool ControlsOwn = false;
};

enum class TCheckStyle : std::uint8_t {
  None,
  Mark,    // a check mark: on or off
  Choice,  // a dot: one of the neighbouring choices of its submenu
};

struct TCommandInfo {
  int Id = 0;
  // The submenus it lies in, from the menu bar down, joined by '|'.
  std::string_view Menu;
  // With & before the mnemonic.
  std::string_view Caption;
  TCommandKey Shortcut;
  // A second key for the same command, not shown in the menu (Shift+Del for Cut).
  TCommandKey SecondShortcut;
  bool SeparatorBefore = false;
  // Always enabled without one.
  bool (*EnabledWhen)(THexEditor& editor) = nullptr;
  TCheckStyle Check = TCheckStyle::None;
  bool (*CheckedWhen)(THexEditor& editor) = nullptr;
  void (*Action)(TCommandWindow& window) = nullptr;
  // The caption of the moment, for a command whose text follows the state.
  std::string (*CaptionNow)(THexEditor& editor) = nullptr;
};

// Every command, in the order of the menus.
std::span<const TCommandInfo> Commands();
// nullptr for an id that is no command.
const TCommandInfo* FindCommand(int id);

// "Ctrl+O", "F3", "Ins".
std::string ShortcutText(const TCommandKey& key);
// The text a menu shows: the caption, then a tab and the shortcut.
std::string MenuCaption(const TCommandInfo& command);
// The same with the caption of the moment.
std::string MenuCaption(const TCommandInfo& command, THexEditor& editor);
bool IsEnabled(const TCommandInfo& command, THexEditor& editor);
bool IsChecked(const TCommandInfo& command, THexEditor& editor);
