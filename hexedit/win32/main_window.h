// The hex editor's main window: the menu bar, the control, the data
// inspector beside it and the status bar below. One short handler per
// message; the work is done by the control and the portable commands, whose
// table (hexedit/command_table.h) gives the menus, shortcuts and dispatch,
// and what it shows and remembers is worked out in the portable core
// (hexedit/window_view.h, hexedit/program_memory.h).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "hexedit/clipboard_commands.h"
#include "hexedit/file_session.h"
#include "hexedit/find_commands.h"
#include "hexedit/program_memory.h"
#include "hexedit/selection_commands.h"
#include "hexedit/settings_store.h"
#include "hexedit/win32/clipboard.h"
#include "hexedit/win32/command_dialogs.h"
#include "hexedit/win32/data_sidebar.h"
#include "hexedit/win32/idle_refresh.h"
#include "hexedit/win32/status_panes.h"
#include "hexedit/win32/window_ui.h"
#include "hexeditor/hexeditor.h"
#include "platform/win32/control_host.h"
#include "platform/win32/focus_memory.h"
#include "platform/win32/menu_bar.h"

class TMainWindow final {
 public:
  TMainWindow();
  ~TMainWindow();

  HWND Handle() const { return FHandle; }
  HACCEL Accelerators() const { return FAccelerators.Get(); }
  void Show(int showCommand);
  // Opens a file named on the command line or dropped on the window.
  void OpenFile(const std::string& name);
  // The user pressed a key or a mouse button: a message that belonged to the
  // last action goes at the next refresh. (The control tells of its changes
  // by a posted message, so a change cannot tell whose it was.)
  void UserActionStarted() { FUi->ActionStarted(); }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateChildren();
  void OnSize();
  void OnClose();
  void OnCommand(int id);
  // The caption, status bar, inspector and menu state, from the control now.
  void Refresh();

  HWND FHandle = nullptr;
  HMENU FMenu = nullptr;
  TAcceleratorHandle FAccelerators;
  std::unique_ptr<TSettingsStore> FSettings;
  std::unique_ptr<TProgramMemory> FMemory;
  std::unique_ptr<TStatusPanes> FStatusBar;
  std::unique_ptr<TDataSidebar> FInspector;
  // Outlives the control, whose reports schedule it.
  std::unique_ptr<TIdleRefresh> FRefresh;
  // The control goes before its host, which then destroys the window.
  std::unique_ptr<TWin32ControlHost> FHost;
  std::unique_ptr<THexEditor> FEditor;
  // Message boxes, file dialogs, the status message, forms and long work.
  std::unique_ptr<TWindowUi> FUi;
  std::unique_ptr<TFileSession> FSession;
  std::unique_ptr<TFindCommands> FFind;
  std::unique_ptr<TWin32Clipboard> FClipboard;
  std::unique_ptr<TClipboardCommands> FClipboardCommands;
  std::unique_ptr<TSelectionCommands> FSelection;
  std::unique_ptr<TViewCommands> FView;
  // The dialogs behind the commands; the command table acts on them.
  std::unique_ptr<TCommandDialogs> FCommands;
  TFocusMemory FFocus;
};

// Its window and the callbacks it hands out hold its address: its members
// forbid copies and its destructor leaves it no move.
static_assert(!std::is_copy_constructible_v<TMainWindow> && !std::is_move_constructible_v<TMainWindow>);
static_assert(!std::is_copy_assignable_v<TMainWindow> && !std::is_move_assignable_v<TMainWindow>);
