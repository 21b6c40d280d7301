// The hex editor's main window: the menu bar, the control, the data
// inspector beside it and the status bar below. One short handler per
// message; the work is done by the control and the portable commands, whose
// table (hexedit/command_table.h) gives the menus, shortcuts and dispatch.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hexedit/chunked_search.h"
#include "hexedit/command_table.h"
#include "hexedit/find_commands.h"
#include "hexedit/win32/clipboard.h"
#include "hexedit/win32/command_dialogs.h"
#include "hexedit/win32/window_ui.h"
#include "hexedit/file_session.h"
#include "hexedit/recent_files.h"
#include "hexedit/settings_store.h"
#include "hexedit/window_settings.h"
#include "hexedit/win32/dialogs.h"
#include "hexeditor/hexeditor.h"
#include "platform/win32/control_host.h"
#include "platform/win32/focus_memory.h"
#include "platform/win32/menu_bar.h"
#include "platform/win32/status_bar.h"

class TMainWindow final {
 public:
  TMainWindow();
  ~TMainWindow();
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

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
  static void RegisterWindowClass();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  void CreateChildren();
  void OnSize();
  void OnClose();
  void OnCommand(int id);
  void OnDropFiles(WPARAM drop);
  // The control reported a change of selection, mode, undo or modification.
  void OnEditorStateChanged();
  // Refreshes the windows that follow the control once the input waiting now
  // is handled (main_window_refresh.cpp).
  void ScheduleStateRefresh();
  bool OnTimer(WPARAM id);
  void UpdateCommands();

  // ---- The main window's own part of the commands (main_window_files.cpp)
  void OpenRecent(int index);
  void ToggleInspector();

  // ---- Files, settings and layout (main_window_files.cpp)
  // Reads what the last run remembered; the window's place is brought onto a screen.
  void LoadSettings();
  // Gives the new window, its control and its inspector what was remembered.
  void ApplySettings();
  void SaveSettings();
  void RememberFile(const std::string& name);
  // The File menu lists the recent files between Save As and Exit.
  void UpdateRecentMenu();

  // A right-click in the control, which has no menu of its own, or the menu key
  // (main_window_clipboard.cpp).
  void OnContextMenu(LPARAM lParam);

  HWND FHandle = nullptr;
  HMENU FMenu = nullptr;
  TAcceleratorHandle FAccelerators;
  std::unique_ptr<TStatusBar> FStatusBar;
  HWND FInspectorTitle = nullptr;
  HWND FInspector = nullptr;
  // The control goes before its host, which then destroys the window.
  std::unique_ptr<TWin32ControlHost> FHost;
  std::unique_ptr<THexEditor> FEditor;
  // Message boxes, file dialogs, the status message and long work.
  std::unique_ptr<TWindowUi> FUi;
  std::unique_ptr<TFileSession> FSession;
  std::unique_ptr<TFindCommands> FFind;
  std::unique_ptr<TWin32Clipboard> FClipboard;
  std::unique_ptr<TClipboardCommands> FClipboardCommands;
  // The dialogs behind the commands; the command table acts on them.
  std::unique_ptr<TCommandDialogs> FCommands;
  TFocusMemory FFocus;
  bool FStateRefreshDue = false;

  std::unique_ptr<TSettingsStore> FSettings;
  TWindowSettings FWindowSettings;
  TRecentFiles FRecent;
};
