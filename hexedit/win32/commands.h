// The program's commands: their IDs, the menu bar that lists them and the
// keyboard shortcuts that send them.
#pragma once

#include <vector>

#include "platform/win32/menu_bar.h"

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
};

std::vector<TMenuBarItem> MainMenu();
std::vector<TShortcut> MainShortcuts();
