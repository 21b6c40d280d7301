// The menu bar, the keyboard shortcuts and the menus' state, all made from
// the program's one table of commands (hexedit/command_table.h).
#pragma once

#include <vector>

#include "hexedit/command_table.h"
#include "platform/win32/menu_bar.h"

std::vector<TMenuBarItem> MainMenu();
std::vector<TShortcut> MainShortcuts();
// Greys out, checks and names each command of the menu bar as the control's state says.
void UpdateMenuState(HMENU menu, THexEditor& editor);
