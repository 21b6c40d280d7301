/*
 * Builds and runs the editor's main window. The constructor registers the class once, opens the
 * settings, lets an older version's settings be taken over, creates the window and its children,
 * then restores what the last run remembered. Messages reach HandleMessage on the owning object
 * through a static procedure. The control's state reports only schedule an idle refresh, while
 * commands refresh at once. Closing saves the memory only after any search has stopped and the
 * session agrees to discard.
 */
#include "hexedit/win32/main_window.h"

#include <algorithm>
#include <vector>

#include "hexedit/about.h"
#include "hexedit/win32/commands.h"
#include "hexedit/win32/registry_settings.h"
#include "hexedit/win32/version_info.h"
#include "hexedit/win32/window_place.h"
#include "hexedit/window_texts.h"
#include "hexedit/window_view.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/application.h"
#include "platform/win32/dropped_files.h"
#include "platform/win32/gdi_values.h"
#include "platform/win32/message_dialog.h"

namespace {

constexpr wchar_t MainWindowClass[] = L"HexEditorMainWindow";
constexpr int EditorId = 1;
constexpr int StatusBarId = 2;
constexpr int InspectorId = 3;
// Lengths at 96 pixels per inch, scaled to the screen where used.
constexpr int WindowWidth = 980;
constexpr int WindowHeight = 620;

void UpdateMenus(HMENU menu, THexEditor& editor, bool inspectorVisible) {
  UpdateMenuState(menu, editor);
  CheckCommand(menu, cmDataInspector, inspectorVisible);
}

}  // namespace

// ---- Life cycle

TMainWindow::TMainWindow() {
  // A function-local static registers the class once per process, however many windows are built.
  static const bool registered = RegisterTopLevelWindowClass(MainWindowClass, &WindowProc);
  (void)registered;
  const TProgramVersion version = ReadProgramVersion();
  FSettings = std::make_unique<TRegistrySettings>("Software\\" + SettingsKeyName(version));
  const TScreens screens = CurrentScreens();
  TRegistrySettings olderSettings("Software\\" + OlderSettingsKeyName(version));
  // This runs before TProgramMemory reads FSettings, so whatever it writes there is what the
  // memory starts from.
  TakeOverOlderSettings(olderSettings, *FSettings, screens.PixelsPerInch);
  FMemory = std::make_unique<TProgramMemory>(*FSettings, screens);
  // For example, 980 by 620 becomes twice that on a 192 pixels-per-inch screen.
  const TNewWindowPlace place = NewWindowPlace(ScaleToScreen(WindowWidth), ScaleToScreen(WindowHeight));
  FMenu = CreateMenuBar(MainMenu());
  // The object's address is passed as creation data, which lets DispatchToOwner tie the window to
  // this object and fill FHandle. On failure no window owns the menu, so it is destroyed here.
  if (!::CreateWindowExW(0, MainWindowClass, WideFromUtf8(ProgramTitle).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                         place.Left, place.Top, place.Width, place.Height, nullptr, FMenu, ::GetModuleHandleW(nullptr),
                         this)) {
    ::DestroyMenu(FMenu);
    throw Exception("Cannot create the main window");
  }
  FAccelerators = CreateAccelerators(MainShortcuts());
  // The children need FHandle as their parent, so they come only after the window exists.
  CreateChildren();
  // What the last run left: the place, the view, the inspector, the recent files.
  if (FMemory->Window().Bounds) RestorePlace(FHandle, *FMemory->Window().Bounds);
  FMemory->ApplyView(*FEditor);
  FInspector->Show(FMemory->Window().InspectorVisible);
  FMemory->OnRecentChanged = [this] { ShowRecentFiles(FMenu, FMemory->RecentFiles()); };
  ShowRecentFiles(FMenu, FMemory->RecentFiles());
  AcceptDroppedFiles(FHandle);
  // WM_SIZE messages sent during creation arrived while FEditor was still null and were skipped,
  // so the layout is done here once.
  OnSize();
  Refresh();
}

// The session goes before the control it works on, and the control goes before the window is
// destroyed.
TMainWindow::~TMainWindow() {
  FSession.reset();
  FEditor.reset();
  if (FHandle) ::DestroyWindow(FHandle);
}

void TMainWindow::CreateChildren() {
  FStatusBar = std::make_unique<TStatusPanes>(FHandle, StatusBarId);
  FInspector = std::make_unique<TDataSidebar>(FHandle, InspectorId);
  // Created before the control, whose state reports schedule it.
  FRefresh = std::make_unique<TIdleRefresh>(FHandle, [this] { Refresh(); });

  FHost = std::make_unique<TWin32ControlHost>(FHandle, EditorId);
  FEditor = std::make_unique<THexEditor>(*FHost);
  FEditor->SetAllowInsertMode(true);
  // Courier is a raster face drawn for 96 pixels per inch; on a finer screen
  // the outline typewriter face scales cleanly. The fixed pitch makes the
  // font mapper pick another typewriter face wherever the named one is
  // missing, so the digits keep their columns.
  FEditor->Font.Pitch = fpFixed;
  if (ScreenPixelsPerInch() != DesignPixelsPerInch) FEditor->Font.Name = "Courier New";
  FEditor->Font.Height = ScaleToScreen(FEditor->Font.Height);
  FEditor->Loaded();
  // A report only marks the window stale: a burst of reports from a held key costs one refresh at
  // the next timer.
  FEditor->OnStateChanged = [this](TObject*) { FRefresh->Schedule(); };
  FHost->Attach(*FEditor);
  FUi = std::make_unique<TWindowUi>(FHandle, *FStatusBar);
  FSession = std::make_unique<TFileSession>(*FEditor, *FUi);
  FSession->OnNamed = [this](const std::string& name) { FMemory->FileNamed(name); };
  FFind = std::make_unique<TFindCommands>(*FEditor, *FUi);
  FClipboard = std::make_unique<TWin32Clipboard>(FHandle);
  FClipboardCommands = std::make_unique<TClipboardCommands>(*FEditor, *FUi, *FClipboard);
  FSelection = std::make_unique<TSelectionCommands>(*FEditor, *FUi);
  FView = std::make_unique<TViewCommands>(*FEditor, *FUi);
  FCommands = std::make_unique<TCommandDialogs>(
      TCommandDialogs::TParts{FHandle, *FEditor, *FSession, *FUi, *FFind, *FClipboardCommands, *FSelection, *FView},
      TWindowActions{.Close = [this] { ::PostMessageW(FHandle, WM_CLOSE, 0, 0); },
                     .OpenRecent = [this](int index) { FMemory->OpenRecent(index, *FSession, *FUi); },
                     .ToggleInspector =
                         [this] {
                           // The memory flips and returns the new visibility; OnSize then gives
                           // the control the width the inspector freed or took.
                           FInspector->Show(FMemory->ToggleInspector());
                           OnSize();
                         },
                     .About =
                         [this] {
                           ShowMessageDialog("About " + std::string(ProgramTitle), AboutText(ReadProgramVersion()),
                                             IDI_ASTERISK);
                         },
                     .Refresh = [this] { Refresh(); }});
}

void TMainWindow::Show(int showCommand) {
  // A maximized last run wins only when the launcher asked for the usual show; an explicit request
  // such as minimized is kept.
  const bool asUsual = showCommand == SW_SHOWNORMAL || showCommand == SW_SHOWDEFAULT;
  ::ShowWindow(FHandle, asUsual && FMemory->Window().Maximized ? SW_SHOWMAXIMIZED : showCommand);
  ::UpdateWindow(FHandle);
  ::SetFocus(FHost->Handle());
}

void TMainWindow::OpenFile(const std::string& name) {
  FSession->Open(name);
  Refresh();
}

// ---- Messages

LRESULT CALLBACK TMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DispatchToOwner(window, message, wParam, lParam, &TMainWindow::FHandle, &TMainWindow::HandleMessage);
}

LRESULT TMainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      // WM_SIZE can arrive before CreateChildren has built the control.
      if (FEditor) OnSize();
      return 0;
    case WM_SETFOCUS:
      // Focus given to the frame goes on to the control, so keys reach it.
      if (FHost && FHost->Handle()) ::SetFocus(FHost->Handle());
      return 0;
    case WM_ACTIVATE:
      // When the focus memory handles activation, the default processing is skipped.
      if (FFocus.OnActivate(FHandle, wParam)) return 0;
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_COMMAND:
      // Menus and shortcuts only; the children's notifications need nothing.
      if (lParam == 0) OnCommand(LOWORD(wParam));
      return 0;
    case WM_CONTEXTMENU:
      // A right-click in the control, which has no menu of its own, or the menu key.
      if (FHost && reinterpret_cast<HWND>(wParam) == FHost->Handle()) {
        // A dismissed menu returns 0, which runs nothing.
        if (const int chosen = ChooseFromContextMenu(FHandle, FHost->Handle(), *FEditor, lParam)) OnCommand(chosen);
        return 0;
      }
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_INITMENUPOPUP:
      // Menu state is rebuilt just before a menu opens, because an idle refresh may still be
      // pending.
      UpdateMenus(FMenu, *FEditor, FMemory->Window().InspectorVisible);
      return 0;
    case WM_DROPFILES: {
      const std::vector<std::string> names = TakeDroppedFiles(wParam);
      // Only the first dropped file opens, and none opens while long work is running.
      if (!names.empty() && !FUi->Busy()) OpenFile(names.front());
      return 0;
    }
    case WM_TIMER:
      // Timers that do not belong to the idle refresh go on to the default procedure.
      if (FRefresh && FRefresh->OnTimer(wParam)) return 0;
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      Application.Terminate();
      return 0;
    case WM_NCDESTROY:
      // After this, messages no longer reach this object.
      DetachFromOwner(FHandle);
      return 0;
    default:
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
  }
}

void TMainWindow::OnSize() {
  RECT client{};
  ::GetClientRect(FHandle, &client);
  // Resize returns the status bar's height. For example, a 600-high client area with a 22-high bar
  // leaves 578; max keeps a tiny window from going negative.
  const int height = std::max<int>(0, client.bottom - FStatusBar->Resize());
  // The inspector takes its place at the right and returns the width left for the control.
  const int editorWidth = FInspector->PlaceAtRight(client.right, height);
  FEditor->Bounds = {0, 0, editorWidth, height};
  // The control's logical bounds and its host window are kept the same size.
  if (FHost->Handle()) ::MoveWindow(FHost->Handle(), 0, 0, editorWidth, height, TRUE);
}

void TMainWindow::OnClose() {
  // The search stops first; closing is asked for again afterwards.
  if (FUi->Busy()) {
    FUi->Stop();
    return;
  }
  // When the user keeps unsaved changes, the window stays open. The memory is saved only on a
  // confirmed close, before the window goes.
  if (!FSession->ConfirmDiscard()) return;
  FMemory->Save(*FEditor, PlaceOf(FHandle));
  ::DestroyWindow(FHandle);
}

void TMainWindow::Refresh() {
  // The status message comes from the UI, so a command's message shows beside the control's state.
  const TWindowView view = ViewOf(*FEditor, FUi->StatusMessage());
  ::SetWindowTextW(FHandle, WideFromUtf8(view.Caption).c_str());
  FStatusBar->SetTexts(view.StatusParts);
  FInspector->SetText(view.Inspector);
  UpdateMenus(FMenu, *FEditor, FMemory->Window().InspectorVisible);
}

// ---- Commands

void TMainWindow::OnCommand(int id) {
  // A command that arrives while a search pumps messages waits for none: it is dropped.
  if (FUi->Busy()) return;
  // Ids that are not in the command table are ignored.
  const TCommandInfo* command = FindCommand(id);
  if (!command) return;
  // This is marked before the action, so a message left from an earlier action goes at the refresh
  // that follows.
  FUi->ActionStarted();
  command->Action(*FCommands);
  // Settings of the view change no selection, so the control reports none of them.
  if (FHandle) Refresh();
}
