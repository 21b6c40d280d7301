// The menu bar, the keyboard shortcuts, the menus' state and the context
// menu, all made from the program's one table of commands
// (hexedit/command_table.h), and the recent files in the File menu.
#pragma once

#include <string>
#include <vector>

#include "hexedit/command_table.h"
#include "platform/win32/menu_bar.h"

std::vector<TMenuBarItem> MainMenu();
std::vector<TShortcut> MainShortcuts();
// Greys out, checks and names each command of the menu bar as the control's state says.
void UpdateMenuState(HMENU menu, THexEditor& editor);
// Lists the recent files in the File menu of the bar, above Exit, in place
// of those listed before (commands.cpp).
void ShowRecentFiles(HMENU bar, const std::vector<std::string>& names);

// The clipboard's commands and Select All in a menu at the point of a
// WM_CONTEXTMENU (below the caret's cell when it came from the keyboard);
// gives the command chosen, 0 for none (context_menu.cpp).
int ChooseFromContextMenu(HWND owner, HWND control, THexEditor& editor, LPARAM at);
