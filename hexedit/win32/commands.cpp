#include "hexedit/win32/commands.h"

#include "hexedit/editing_commands.h"

std::vector<TMenuBarItem> MainMenu() {
  return {
      {0,
       "&File",
       {{cmOpen, "&Open...\tCtrl+O"}, {cmSave, "&Save\tCtrl+S"}, {cmSaveAs, "Save &As..."}, {}, {cmExit, "E&xit"}}},
      {0,
       "&Edit",
       {{cmUndo, "&Undo\tCtrl+Z"},
        {cmRedo, "&Redo\tCtrl+Y"},
        {},
        {cmSelectAll, "Select &All\tCtrl+A"},
        {},
        {cmFind, "&Find...\tCtrl+F"},
        {cmFindNext, "Find &Next\tF3"},
        {cmGoTo, "&Go To...\tCtrl+G"}}},
      {0,
       "&View",
       {{0,
         "&Bytes per Line",
         {{cmBytesPerLine8, "&8"},
          {cmBytesPerLine16, "&16"},
          {cmBytesPerLine32, "&32"},
          {cmBytesPerLineCustom, "&Custom..."}}},
        {0,
         "&Character Set",
         {{cmTranslationFirst + 0, "&ANSI (Windows)"},
          {cmTranslationFirst + 1, "&OEM (DOS)"},
          {cmTranslationFirst + 2, "&7-bit ASCII"},
          {cmTranslationFirst + 3, "&Macintosh"},
          {cmTranslationFirst + 4, "&EBCDIC"}}},
        {0,
         "&Offsets",
         {{cmOffsetFirst + 0, "&Hexadecimal"},
          {cmOffsetFirst + 1, "&Decimal"},
          {cmOffsetFirst + 2, "&Octal"},
          {cmOffsetFirst + 3, "&None"}}},
        {0,
         "C&aret",
         {{cmCaretFirst + 0, "&Block"},
          {cmCaretFirst + 1, "&Vertical Line"},
          {cmCaretFirst + 2, "&Underline"},
          {},
          {cmCaretAutomatic, "&Automatic (by Mode)"}}},
        {},
        {cmMarkerColumn, "&Marker Column"},
        {cmSwapNibbles, "&Swap Nibbles"},
        {cmInsertMode, "&Insert Mode\tIns"}}},
  };
}

std::vector<TShortcut> MainShortcuts() {
  // The Insert key is the control's own: it switches the mode itself.
  return {
      {FCONTROL, 'O', cmOpen},      {FCONTROL, 'S', cmSave}, {FCONTROL, 'Z', cmUndo}, {FCONTROL, 'Y', cmRedo},
      {FCONTROL, 'A', cmSelectAll}, {FCONTROL, 'F', cmFind}, {0, VK_F3, cmFindNext},  {FCONTROL, 'G', cmGoTo},
  };
}
