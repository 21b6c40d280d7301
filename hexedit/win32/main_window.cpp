#include "hexedit/win32/main_window.h"

#include <algorithm>

#include "hexedit/about.h"
#include "hexedit/value_panel.h"
#include "hexedit/win32/commands.h"
#include "hexedit/win32/version_info.h"
#include "hexedit/window_texts.h"
#include "platform/ui/forms.h"
#include "platform/win32/application.h"
#include "platform/win32/dropped_files.h"
#include "platform/win32/file_dialogs.h"
#include "platform/win32/gdi_values.h"
#include "platform/win32/message_dialog.h"
#include "platform/system/win32/unicode.h"

namespace {

constexpr wchar_t MainWindowClass[] = L"HexEditorMainWindow";
constexpr int EditorId = 1;
constexpr int StatusBarId = 2;
constexpr int InspectorId = 3;
// Lengths at 96 pixels per inch, scaled to the screen where used.
constexpr int InspectorWidth = 240;
constexpr int WindowWidth = 980;
constexpr int WindowHeight = 620;
}  // namespace

// ---- Life cycle

void TMainWindow::RegisterWindowClass() {
  static const bool registered = RegisterTopLevelWindowClass(MainWindowClass, &WindowProc);
  (void)registered;
}

TMainWindow::TMainWindow() {
  RegisterWindowClass();
  LoadSettings();
  // Scaled, but never larger than the screen's work area, and then placed on it.
  RECT workArea{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  const int width = std::min<int>(ScaleToScreen(WindowWidth), workArea.right - workArea.left);
  const int height = std::min<int>(ScaleToScreen(WindowHeight), workArea.bottom - workArea.top);
  const bool fitted = width < ScaleToScreen(WindowWidth) || height < ScaleToScreen(WindowHeight);
  FMenu = CreateMenuBar(MainMenu());
  if (!::CreateWindowExW(0, MainWindowClass, WideFromUtf8(ProgramTitle).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                         fitted ? workArea.left : CW_USEDEFAULT, fitted ? workArea.top : CW_USEDEFAULT, width, height,
                         nullptr, FMenu, ::GetModuleHandleW(nullptr), this)) {
    ::DestroyMenu(FMenu);
    throw Exception("Cannot create the main window");
  }
  FAccelerators = CreateAccelerators(MainShortcuts());
  CreateChildren();
  ApplySettings();
  AcceptDroppedFiles(FHandle);
  OnSize();
  OnEditorStateChanged();
}

TMainWindow::~TMainWindow() {
  FSession.reset();
  FEditor.reset();
  if (FHandle) ::DestroyWindow(FHandle);
}

void TMainWindow::CreateChildren() {
  FStatusBar = std::make_unique<TStatusBar>(FHandle, StatusBarId);
  std::vector<int> partWidths;
  for (const int width : {150, 260, 65, 60, 150, 130}) partWidths.push_back(ScaleToScreen(width));
  FStatusBar->SetPartWidths(partWidths);

  const auto font = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
  FInspectorTitle = ::CreateWindowExW(0, L"STATIC", L"Data inspector", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, 0, 0,
                                      FHandle, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  FInspector = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 0,
                                 0, FHandle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(InspectorId)),
                                 ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(FInspectorTitle, WM_SETFONT, font, FALSE);
  ::SendMessageW(FInspector, WM_SETFONT, font, FALSE);
  // Values line up after the longest name.
  const int valueColumn = 40;  // dialog units
  ::SendMessageW(FInspector, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&valueColumn));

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
  FEditor->OnStateChanged = [this](TObject*) { ScheduleStateRefresh(); };
  FHost->Attach(*FEditor);
  FUi = std::make_unique<TWindowUi>(FHandle, *FStatusBar);
  FSession = std::make_unique<TFileSession>(*FEditor, *FUi);
  FSession->OnNamed = [this](const std::string& name) { RememberFile(name); };
  FFind = std::make_unique<TFindCommands>(*FEditor, *FUi);
  FClipboard = std::make_unique<TWin32Clipboard>(FHandle);
  FClipboardCommands = std::make_unique<TClipboardCommands>(*FEditor, *FUi, *FClipboard);
  FCommands = std::make_unique<TCommandDialogs>(
      TCommandDialogs::TParts{FHandle, *FEditor, *FSession, *FUi, *FFind, *FClipboardCommands},
      TWindowActions{.Close = [this] { ::PostMessageW(FHandle, WM_CLOSE, 0, 0); },
                     .OpenRecent = [this](int index) { OpenRecent(index); },
                     .ToggleInspector = [this] { ToggleInspector(); },
                     .About = [this] {
                       ShowMessageDialog("About " + std::string(ProgramTitle), AboutText(ReadProgramVersion()),
                                         IDI_ASTERISK);
                     },
                     .Refresh = [this] { OnEditorStateChanged(); }});
}

void TMainWindow::Show(int showCommand) {
  const bool asUsual = showCommand == SW_SHOWNORMAL || showCommand == SW_SHOWDEFAULT;
  ::ShowWindow(FHandle, asUsual && FWindowSettings.Maximized ? SW_SHOWMAXIMIZED : showCommand);
  ::UpdateWindow(FHandle);
  ::SetFocus(FHost->Handle());
}

void TMainWindow::OpenFile(const std::string& name) {
  FSession->Open(name);
  OnEditorStateChanged();
}

// ---- Messages

LRESULT CALLBACK TMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DispatchToOwner(window, message, wParam, lParam, &TMainWindow::FHandle, &TMainWindow::HandleMessage);
}

LRESULT TMainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (FStatusBar) OnSize();
      return 0;
    case WM_SETFOCUS:
      if (FHost && FHost->Handle()) ::SetFocus(FHost->Handle());
      return 0;
    case WM_ACTIVATE:
      if (FFocus.OnActivate(FHandle, wParam)) return 0;
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_COMMAND:
      // Menus and shortcuts only; the children's notifications need nothing.
      if (lParam == 0) OnCommand(LOWORD(wParam));
      return 0;
    case WM_CONTEXTMENU:
      if (FHost && reinterpret_cast<HWND>(wParam) == FHost->Handle()) {
        OnContextMenu(lParam);
        return 0;
      }
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_INITMENUPOPUP:
      UpdateCommands();
      return 0;
    case WM_DROPFILES:
      OnDropFiles(wParam);
      return 0;
    case WM_TIMER:
      if (OnTimer(wParam)) return 0;
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      Application.Terminate();
      return 0;
    case WM_NCDESTROY:
      DetachFromOwner(FHandle);
      return 0;
    default:
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
  }
}

void TMainWindow::OnSize() {
  RECT client{};
  ::GetClientRect(FHandle, &client);
  const int height = std::max<int>(0, client.bottom - FStatusBar->Resize());
  const int inspectorWidth = FWindowSettings.InspectorVisible ? ScaleToScreen(InspectorWidth) : 0;
  const int inspectorLeft = std::max<int>(0, client.right - inspectorWidth);
  const int inspectorTop = ScaleToScreen(22);
  ::MoveWindow(FInspectorTitle, inspectorLeft + ScaleToScreen(6), ScaleToScreen(4), inspectorWidth - ScaleToScreen(12),
               ScaleToScreen(16), TRUE);
  ::MoveWindow(FInspector, inspectorLeft + ScaleToScreen(4), inspectorTop, inspectorWidth - ScaleToScreen(8),
               std::max(0, height - inspectorTop - ScaleToScreen(4)), TRUE);
  FEditor->Bounds = {0, 0, inspectorLeft, height};
  if (FHost->Handle()) ::MoveWindow(FHost->Handle(), 0, 0, inspectorLeft, height, TRUE);
}

void TMainWindow::OnClose() {
  // The search stops first; closing is asked for again afterwards.
  if (FUi->Busy()) {
    FUi->Stop();
    return;
  }
  if (!FSession->ConfirmDiscard()) return;
  SaveSettings();
  ::DestroyWindow(FHandle);
}

void TMainWindow::OnDropFiles(WPARAM drop) {
  const std::vector<std::string> names = TakeDroppedFiles(drop);
  if (!names.empty() && !FUi->Busy()) OpenFile(names.front());
}

void TMainWindow::OnEditorStateChanged() {
  THexEditor& editor = *FEditor;
  const bool readOnly = editor.ReadOnlyFile() && editor.FileName() != UntitledName;
  ::SetWindowTextW(FHandle, WideFromUtf8(WindowCaption(editor.FileName(), editor.Modified(), readOnly)).c_str());
  const TStatusTexts texts = StatusTexts(ReadEditorState(editor));
  int part = 1;
  for (const std::string* text :
       {&texts.Caret, &texts.Selection, &texts.Mode, &texts.Modified, &texts.Undo, &texts.Size})
    FStatusBar->SetText(part++, *text);
  FStatusBar->SetText(0, FUi->StatusMessage());
  ::SetWindowTextW(FInspector, WideFromUtf8(ValuePanelText(ValuesAtCaret(editor))).c_str());
  UpdateCommands();
}

void TMainWindow::UpdateCommands() {
  UpdateMenuState(FMenu, *FEditor);
  CheckCommand(FMenu, cmDataInspector, FWindowSettings.InspectorVisible);
}

// ---- Commands

void TMainWindow::OnCommand(int id) {
  // A command that arrives while a search pumps messages waits for none: it is dropped.
  if (FUi->Busy()) return;
  const TCommandInfo* command = FindCommand(id);
  if (!command) return;
  FUi->ActionStarted();
  command->Action(*FCommands);
  // Settings of the view change no selection, so the control reports none of them.
  if (FHandle) OnEditorStateChanged();
}


