/*
 * Turns the one table of commands from Commands() into the Win32 menu bar, the accelerator list
 * and the live state of a menu, and rewrites the recent files in the File menu. MainMenu and
 * MainShortcuts only convert the table into TMenuBarItem and TShortcut lists. UpdateMenuState
 * walks the same table against a real HMENU and the editor's state. ShowRecentFiles finds the File
 * menu as the drop-down holding cmOpen, then removes and reinserts its recent items, so it can be
 * called again each time the list changes.
 */
#include "hexedit/win32/commands.h"

#include <algorithm>

#include "hexedit/recent_files.h"
#include "platform/system/win32/unicode.h"

namespace {

// The submenu of items captioned so, made when it is not there yet.
std::vector<TMenuBarItem>& Submenu(std::vector<TMenuBarItem>& items, std::string_view caption) {
  // Submenus are told from commands by Id 0, so an item with a command id never matches even when
  // its caption does.
  const auto found = std::ranges::find_if(
      items, [caption](const TMenuBarItem& item) { return item.Id == 0 && item.Caption == caption; });
  if (found != items.end()) return found->Items;
  items.push_back({0, std::string(caption), {}});
  return items.back().Items;
}

// Maps the TShiftState flags onto the ACCEL modifier bits; no FVIRTKEY bit is added here.
BYTE AcceleratorModifiers(TShiftState modifiers) {
  BYTE flags = 0;
  if (HasFlag(modifiers, TShiftState::Ctrl)) flags |= FCONTROL;
  if (HasFlag(modifiers, TShiftState::Shift)) flags |= FSHIFT;
  if (HasFlag(modifiers, TShiftState::Alt)) flags |= FALT;
  return flags;
}

// The File menu: the drop-down that holds Open.
HMENU FileMenu(HMENU bar) {
  for (int index = 0; index < ::GetMenuItemCount(bar); ++index) {
    HMENU menu = ::GetSubMenu(bar, index);
    // GetMenuState gives (UINT)-1 when the id is not in that menu, so the first drop-down that
    // holds cmOpen is taken.
    if (menu && ::GetMenuState(menu, cmOpen, MF_BYCOMMAND) != static_cast<UINT>(-1)) return menu;
  }
  return nullptr;
}

// Gives -1 when no item of the menu has that id.
int PositionOf(HMENU menu, int id) {
  for (int index = 0; index < ::GetMenuItemCount(menu); ++index)
    if (::GetMenuItemID(menu, index) == static_cast<UINT>(id)) return index;
  return -1;
}

// The separator above the recent files carries an id so that it can be found again.
constexpr int RecentSeparatorId = cmRecentLast + 1000;

}  // namespace

std::vector<TMenuBarItem> MainMenu() {
  std::vector<TMenuBarItem> bar;
  for (const TCommandInfo& command : Commands()) {
    std::vector<TMenuBarItem>* items = &bar;
    // A path such as "&Edit|X" descends into "&Edit", then into its submenu "X"; an empty Menu
    // leaves the command on the bar itself.
    for (std::string_view path = command.Menu; !path.empty();) {
      const auto cut = path.find('|');
      items = &Submenu(*items, path.substr(0, cut));
      // With no '|' left the path becomes empty, which ends the loop.
      path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    }
    if (command.SeparatorBefore) items->push_back({});
    items->push_back({command.Id, MenuCaption(command), {}});
  }
  return bar;
}

std::vector<TShortcut> MainShortcuts() {
  std::vector<TShortcut> shortcuts;
  for (const TCommandInfo& command : Commands())
    for (const TCommandKey& key : {command.Shortcut, command.SecondShortcut})
      if (key.Key != 0 && !key.ControlsOwn)
        shortcuts.push_back({AcceleratorModifiers(key.Modifiers), static_cast<WORD>(key.Key), command.Id});
  return shortcuts;
}

void UpdateMenuState(HMENU menu, THexEditor& editor) {
  for (const TCommandInfo& command : Commands()) {
    if (command.EnabledWhen) EnableCommand(menu, command.Id, IsEnabled(command, editor));
    if (command.CaptionNow) SetCommandCaption(menu, command.Id, MenuCaption(command, editor));
    const bool checked = IsChecked(command, editor);
    // With first, last and checked all the same id, only this item gets the radio mark; an
    // unchecked Choice falls to CheckCommand with false.
    if (command.Check == TCheckStyle::Choice && checked)
      CheckChoice(menu, command.Id, command.Id, command.Id);
    else if (command.Check != TCheckStyle::None)
      CheckCommand(menu, command.Id, checked);
  }
}

void ShowRecentFiles(HMENU bar, const std::vector<std::string>& names) {
  HMENU menu = FileMenu(bar);
  if (!menu) return;
  // Removing every recent id and the separator first keeps repeated calls from stacking copies.
  for (int id = cmRecentFirst; id <= cmRecentLast; ++id) ::DeleteMenu(menu, id, MF_BYCOMMAND);
  ::DeleteMenu(menu, RecentSeparatorId, MF_BYCOMMAND);
  // Above the separator that goes before Exit.
  int at = PositionOf(menu, cmExit) - 1;
  // at is below 0 when Exit is missing (-1 - 1) or is the first item; for Exit at 7, at is 6, so
  // the new separator goes at 6 and the names at 7, 8, and so on.
  if (names.empty() || at < 0) return;
  MENUITEMINFOW separator{};
  separator.cbSize = sizeof(separator);
  separator.fMask = MIIM_FTYPE | MIIM_ID;
  separator.fType = MFT_SEPARATOR;
  separator.wID = RecentSeparatorId;
  ::InsertMenuItemW(menu, static_cast<UINT>(at++), TRUE, &separator);
  // No more than TRecentFiles::Capacity names are shown; name i gets the id cmRecentFirst + i.
  for (std::size_t index = 0; index < names.size() && index < TRecentFiles::Capacity; ++index) {
    const std::wstring caption = WideFromUtf8(RecentFileCaption(index, names[index]));
    ::InsertMenuW(menu, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING,
                  static_cast<UINT_PTR>(cmRecentFirst + static_cast<int>(index)), caption.c_str());
  }
}
