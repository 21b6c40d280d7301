// What the command table asks of the window: the dialogs of Find and
// Replace, each handing what was typed to the portable commands, and the
// portable commands themselves; what only the main window itself can do
// (close, the recent files, the inspector, About) it passes on.
#pragma once

#include <windows.h>

#include <functional>

#include "hexedit/bookmark_commands.h"
#include "hexedit/clipboard_commands.h"
#include "hexedit/command_table.h"
#include "hexedit/file_session.h"
#include "hexedit/find_commands.h"
#include "hexedit/selection_commands.h"
#include "hexedit/view_commands.h"
#include "hexedit/win32/window_ui.h"
#include "hexeditor/hexeditor.h"

// The main window's own part of the commands.
struct TWindowActions {
  std::function<void()> Close;
  std::function<void(int index)> OpenRecent;
  std::function<void()> ToggleInspector;
  std::function<void()> About;
  // After a command run from a dialog that stays open (Replace).
  std::function<void()> Refresh;
};

class TCommandDialogs final : public TCommandWindow {
 public:
  struct TParts {
    HWND Owner;
    THexEditor& Editor;
    TFileSession& Session;
    TWindowUi& Ui;
    TFindCommands& Find;
    TClipboardCommands& Clipboard;
    TSelectionCommands& Selection;
    TViewCommands& View;
  };
  TCommandDialogs(const TParts& parts, TWindowActions actions)
      : FParts(parts), FActions(std::move(actions)), FBookmarks(parts.Editor, parts.Ui) {}

  THexEditor& Editor() override { return FParts.Editor; }
  TFileSession& Session() override { return FParts.Session; }
  TClipboardCommands& Clipboard() override { return FParts.Clipboard; }
  TSelectionCommands& Selection() override { return FParts.Selection; }
  TViewCommands& View() override { return FParts.View; }
  TBookmarkCommands& Bookmarks() override { return FBookmarks; }
  void Close() override { FActions.Close(); }
  void OpenRecent(int index) override { FActions.OpenRecent(index); }
  void ToggleInspector() override { FActions.ToggleInspector(); }
  void About() override { FActions.About(); }
  // command_dialogs.cpp
  void Find() override;
  void FindNext() override;
  void FindPrevious() override;
  void FindAll() override;
  void Replace() override;

 private:
  TParts FParts;
  TWindowActions FActions;
  TBookmarkCommands FBookmarks;
};
