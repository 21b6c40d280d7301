// The main window's context menu; the clipboard commands themselves are
// portable (hexedit/clipboard_commands.*), the clipboard in clipboard.*.
#include <windowsx.h>

#include <algorithm>

#include "hexedit/win32/commands.h"
#include "hexeditor/hexeditor.h"

namespace {

// The context menu: the clipboard's commands, then Select All.
constexpr int ContextCommands[] = {cmCut,          cmCopy,  cmCopyAsHex, cmCopyAsCArray,
                                   cmCopyAsBase64, cmPaste, cmDelete,    cmSelectAll};

// Commands whose Menu is "&Edit" go straight into the menu, with a separator before Select All;
// the others are gathered into one submenu, made where the first of them comes and named after
// what follows the first '|' of its path.
std::vector<TMenuBarItem> ContextMenuItems() {
  std::vector<TMenuBarItem> items;
  std::vector<TMenuBarItem>* copyAs = nullptr;
  for (const int id : ContextCommands) {
    // Dereferenced unchecked: every id of ContextCommands must be in the table.
    const TCommandInfo& command = *FindCommand(id);
    const bool inCopyAs = command.Menu != "&Edit";
    if (!inCopyAs) {
      if (id == cmSelectAll) items.push_back({});
      items.push_back({id, MenuCaption(command), {}});
      continue;
    }
    if (!copyAs) {
      const std::string_view name = command.Menu.substr(command.Menu.find('|') + 1);
      items.push_back({0, std::string(name), {}});
      copyAs = &items.back().Items;
    }
    copyAs->push_back({id, MenuCaption(command), {}});
  }
  return items;
}

}  // namespace

int ChooseFromContextMenu(HWND owner, HWND control, THexEditor& editor, LPARAM at) {
  POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
  // WM_CONTEXTMENU carries (-1, -1) when the menu was asked for from the keyboard; GET_X_LPARAM
  // sign-extends, so the test sees -1.
  if (point.x == -1 && point.y == -1) {
    // From the keyboard: below the caret's cell.
    const TRect cell = editor.CellRect(editor.Col(), editor.Row());
    point = {cell.Left, cell.Bottom};
    ::ClientToScreen(control, &point);
  }
  // The items are wrapped in one drop-down so that GetSubMenu(…, 0) gives the popup;
  // UpdateMenuState then greys and checks it like the bar.
  const TMenuHandle holder(CreateMenuBar({{0, "Context", ContextMenuItems()}}));
  if (!holder) return 0;
  UpdateMenuState(holder.Get(), editor);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when dismissed, instead of posting
  // WM_COMMAND to owner.
  return ::TrackPopupMenu(::GetSubMenu(holder.Get(), 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, owner,
                          nullptr);
}
