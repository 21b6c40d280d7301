// Menus and keyboard accelerators from descriptions, so a program lists its
// commands once, in code, with no resource script.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/handles.h"

// One item: a command (Id above 0), a separator (empty Caption) or a
// submenu (Items). Captions are UTF-8 with & before the mnemonic and, after
// a tab, the shortcut shown at the right ("&Open...\tCtrl+O").
struct TMenuBarItem {
  int Id = 0;
  std::string Caption;
  std::vector<TMenuBarItem> Items;
};

// A menu bar with one drop-down menu per top-level item. The window that
// gets the bar destroys it with itself.
HMENU CreateMenuBar(const std::vector<TMenuBarItem>& menus);

// A shortcut: a virtual key with FCONTROL, FSHIFT or FALT, sending Id as a
// menu command sends it.
struct TShortcut {
  BYTE Modifiers = 0;
  WORD Key = 0;
  int Id = 0;
};

using TAcceleratorHandle = TUniqueHandle<HACCEL, &::DestroyAcceleratorTable>;
TAcceleratorHandle CreateAccelerators(const std::vector<TShortcut>& shortcuts);

// Enables or greys out a command of a menu and all its submenus.
void EnableCommand(HMENU menu, int id, bool enabled);
void CheckCommand(HMENU menu, int id, bool checked);
// Shows a command as one of a group of choices: the chosen one with a dot.
void CheckChoice(HMENU menu, int firstId, int lastId, int chosenId);
// Gives a command a new caption (UTF-8, with its mnemonic and shortcut).
void SetCommandCaption(HMENU menu, int id, const std::string& caption);
