// The main window's clipboard commands and its context menu.
#include <windowsx.h>

#include <algorithm>

#include "hexedit/clipboard_commands.h"
#include "hexedit/win32/clipboard.h"
#include "hexedit/win32/commands.h"
#include "hexedit/win32/main_window.h"
#include "hexedit/window_texts.h"
#include "platform/win32/message_dialog.h"

namespace {

// The context menu: the clipboard's commands, then Select All.
constexpr int ContextCommands[] = {cmCut,          cmCopy,  cmCopyAsHex, cmCopyAsCArray,
                                   cmCopyAsBase64, cmPaste, cmDelete,    cmSelectAll};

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
      const std::string_view name = command.Menu.substr(command.Menu.find('|') + 1);
      items.push_back({0, std::string(name), {}});
      copyAs = &items.back().Items;
    }
    copyAs->push_back({id, MenuCaption(command), {}});
  }
  return items;
}

}  // namespace

bool TMainWindow::Copy(std::optional<TTextFormat> asText) {
  THexEditor& editor = *FEditor;
  const int count = editor.SelLength();
  if (count <= 0) return false;
  if (const std::string refusal = ClipboardRefusal(count, asText.has_value()); !refusal.empty()) {
    ShowError(refusal);
    return false;
  }
  TClipboardCopy copy;
  copy.Position = editor.SelStart();
  copy.Count = count;
  copy.WithBytes = !asText;
  copy.Text = asText ? *asText : CopiedTextFormat(editor);
  // The text beside the bytes is left out of a copy too large for it.
  const bool textLeftOut = !asText && count > MaxClipboardTextBytes;
  if (textLeftOut) copy.Text.reset();
  if (const std::string failure = PutOnClipboard(FHandle, editor, copy); !failure.empty()) {
    ShowError(failure);
    return false;
  }
  std::string note = "Copied " + ClipboardSizeText(count);
  if (textLeftOut) note += " as bytes only: text goes beside them up to " + ClipboardSizeText(MaxClipboardTextBytes);
  ShowStatus(note + ".");
  return true;
}

void TMainWindow::Paste() {
  THexEditor& editor = *FEditor;
  int pasted = -1;
  const TClipboardRead read = ReadClipboard(FHandle, [&](const std::uint8_t* data, int count) {
    if (PasteBytes(editor, data, count)) pasted = count;
  });
  if (read.Kind == ccFailed) {
    ShowError(read.Error);
    return;
  }
  if (read.Kind == ccNothing) {
    ShowStatus("The clipboard holds nothing to paste.");
    return;
  }
  if (read.Kind == ccText) {
    const TDecodedBytes bytes = BytesOfPastedText(editor, read.Text, [this] {
      return AskMessageDialog(std::string(ProgramTitle),
                              "The clipboard holds hex digits. Paste the bytes they stand for?\n\n"
                              "No pastes the digits as characters.",
                              IDI_QUESTION, {{IDYES, "&Yes"}, {IDNO, "&No"}}, IDYES) == IDYES;
    });
    if (!bytes.Valid()) {
      ShowError("Cannot paste the text. " + bytes.Error);
      return;
    }
    if (bytes.Bytes.size() > static_cast<std::size_t>(MaxClipboardBytes)) {
      ShowError(ClipboardRefusal(static_cast<long long>(bytes.Bytes.size()), false));
      return;
    }
    if (PasteBytes(editor, bytes.Bytes.data(), static_cast<int>(bytes.Bytes.size())))
      pasted = static_cast<int>(bytes.Bytes.size());
  }
  ShowStatus(pasted < 0 ? "Nothing pasted: the document may not change its size."
                        : "Pasted " + ClipboardSizeText(pasted) + ".");
}

void TMainWindow::OnContextMenu(LPARAM lParam) {
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: below the caret's cell.
    const TRect cell = FEditor->CellRect(FEditor->Col(), FEditor->Row());
    at = {cell.Left, cell.Bottom};
    ::ClientToScreen(FHost->Handle(), &at);
  }
  const TMenuHandle holder(CreateMenuBar({{0, "Context", ContextMenuItems()}}));
  if (!holder) return;
  UpdateMenuState(holder.Get(), *FEditor);
  const int chosen =
      ::TrackPopupMenu(::GetSubMenu(holder.Get(), 0), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, FHandle, nullptr);
  if (chosen > 0) OnCommand(chosen);
}
