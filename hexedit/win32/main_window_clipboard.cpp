// The main window's context menu; the clipboard commands themselves are
// portable (hexedit/clipboard_commands.*), the clipboard in clipboard.*.
#include <windowsx.h>

#include <algorithm>

#include "hexedit/win32/commands.h"
#include "hexedit/win32/main_window.h"

namespace {

// The context menu: the clipboard's commands, then Select All.
constexpr int ContextCommands[] = {cmCut,          cmCopy,  cmCopyAsHex, cmCopyAsCArray,
                                   cmCopyAsBase64, cmPaste, cmDelete,    cmSelectAll};

// Commands whose menu is Edit stand at the top level, with a separator before Select All. The
// others go into one submenu, named from the first such command's menu path.
std::vector<TMenuBarItem> ContextMenuItems() {
  std::vector<TMenuBarItem> items;
  std::vector<TMenuBarItem>* copyAs = nullptr;
  for (const int id : ContextCommands) {
    const TCommandInfo& command = *FindCommand(id);
    const bool inCopyAs = command.Menu != "&Edit";
    if (!inCopyAs) {
      if (id == cmSelectAll) items.push_back({});
      items.push_back({id, MenuCaption(command), {}});
      continue;
    }
    if (!copyAs) {
      // A path "A|B" names the submenu "B". Without '|', find returns npos, and npos + 1 wraps to
      // 0, so the whole path is used.
      const std::string_view name = command.Menu.substr(command.Menu.find('|') + 1);
      items.push_back({0, std::string(name), {}});
      copyAs = &items.back().Items;
    }
    copyAs->push_back({id, MenuCaption(command), {}});
  }
  return items;
}

}  // namespace

void TMainWindow::OnContextMenu(LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // The system sends (-1, -1) when the menu comes from the keyboard rather than a click.
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: below the caret's cell.
    const TRect cell = FEditor->CellRect(FEditor->Col(), FEditor->Row());
    at = {cell.Left, cell.Bottom};
    ::ClientToScreen(FHost->Handle(), &at);
  }
  // The popup is built as a one-entry menu bar whose first submenu is shown; the holder frees it
  // when the function returns.
  const TMenuHandle holder(CreateMenuBar({{0, "Context", ContextMenuItems()}}));
  if (!holder) return;
  UpdateMenuState(holder.Get(), *FEditor);
  const int chosen =
      ::TrackPopupMenu(::GetSubMenu(holder.Get(), 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, FHandle, nullptr);
  // With TPM_RETURNCMD, a dismissed menu gives 0, so nothing runs.
  if (chosen > 0) OnCommand(chosen);
}
