#include "platform/win32/menu_bar.h"

#include "platform/system/win32/unicode.h"
#include "platform/types.h"

namespace {

// Wine's menus start the shortcut column right after the widest caption,
// where a font that measures narrower than it draws runs the two together
// ("Select AllCtrl+A"); two spaces before the tab keep them apart there,
// and cost Windows' menus, which leave a gap of their own, a little width.
std::wstring ItemText(const std::string& caption) {
  std::wstring text = WideFromUtf8(caption);
  if (const auto tab = text.find(L'\t'); tab != std::wstring::npos) text.insert(tab, L"  ");
  return text;
}

void AppendItems(HMENU menu, const std::vector<TMenuBarItem>& items) {
  for (const TMenuBarItem& item : items) {
    if (!item.Items.empty()) {
      HMENU submenu = ::CreatePopupMenu();
      AppendItems(submenu, item.Items);
      ::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu),
                    WideFromUtf8(item.Caption).c_str());
    } else if (item.Caption.empty()) {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.Id), ItemText(item.Caption).c_str());
    }
  }
}

}  // namespace

HMENU CreateMenuBar(const std::vector<TMenuBarItem>& menus) {
  HMENU bar = ::CreateMenu();
  if (!bar) throw Exception("Cannot create the menu bar");
  AppendItems(bar, menus);
  return bar;
}

TAcceleratorHandle CreateAccelerators(const std::vector<TShortcut>& shortcuts) {
  std::vector<ACCEL> table;
  for (const TShortcut& shortcut : shortcuts)
    table.push_back(
        ACCEL{static_cast<BYTE>(shortcut.Modifiers | FVIRTKEY), shortcut.Key, static_cast<WORD>(shortcut.Id)});
  return TAcceleratorHandle(::CreateAcceleratorTableW(table.data(), static_cast<int>(table.size())));
}

void EnableCommand(HMENU menu, int id, bool enabled) {
  ::EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void CheckCommand(HMENU menu, int id, bool checked) {
  ::CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CheckChoice(HMENU menu, int firstId, int lastId, int chosenId) {
  ::CheckMenuRadioItem(menu, static_cast<UINT>(firstId), static_cast<UINT>(lastId), static_cast<UINT>(chosenId),
                       MF_BYCOMMAND);
}

void SetCommandCaption(HMENU menu, int id, const std::string& caption) {
  const std::wstring text = ItemText(caption);
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_STRING;
  item.dwTypeData = const_cast<wchar_t*>(text.c_str());
  ::SetMenuItemInfoW(menu, static_cast<UINT>(id), FALSE, &item);
}
