// The main window's files and memory: the recent files in the File menu,
// the settings remembered between runs, the data inspector shown or
// hidden.
#include <algorithm>
#include <vector>

#include "hexedit/about.h"
#include "hexedit/quoted.h"
#include "hexedit/win32/main_window.h"
#include "hexedit/win32/registry_settings.h"
#include "hexedit/win32/version_info.h"
#include "hexedit/window_texts.h"
#include "platform/system/filesystem.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/message_dialog.h"

namespace {

TRect RectOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
RECT RectOf(const TRect& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }

// Collects each monitor's work area; a monitor whose information cannot be read is skipped, and
// returning TRUE keeps the enumeration going.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM screens) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (::GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<TRect>*>(screens)->push_back(RectOf(info.rcWork));
  return TRUE;
}

// Placements count in the coordinates of the primary screen's work area.
TRect OnScreen(const TRect& remembered) {
  RECT workArea{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  std::vector<TRect> screens;
  ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&screens));
  // If the primary work area starts at left 60, a remembered left of 100 becomes 160 on screen;
  // the placed result is shifted back by 60.
  const TRect shifted{remembered.Left + workArea.left, remembered.Top + workArea.top,
                      remembered.Right + workArea.left, remembered.Bottom + workArea.top};
  const TRect placed = BringOnScreen(shifted, screens, RectOf(workArea));
  return {placed.Left - workArea.left, placed.Top - workArea.top, placed.Right - workArea.left,
          placed.Bottom - workArea.top};
}

// The File menu: the drop-down that holds Open.
HMENU FileMenu(HMENU bar) {
  for (int index = 0; index < ::GetMenuItemCount(bar); ++index) {
    HMENU menu = ::GetSubMenu(bar, index);
    // GetMenuState returns -1 when the command is not in that drop-down, and GetSubMenu is null
    // for plain items.
    if (menu && ::GetMenuState(menu, cmOpen, MF_BYCOMMAND) != static_cast<UINT>(-1)) return menu;
  }
  return nullptr;
}

// Gives -1 when no item has that id.
int PositionOf(HMENU menu, int id) {
  for (int index = 0; index < ::GetMenuItemCount(menu); ++index)
    if (::GetMenuItemID(menu, index) == static_cast<UINT>(id)) return index;
  return -1;
}

// The separator above the recent files carries an id so that it can be found again.
constexpr int RecentSeparatorId = cmRecentLast + 1000;

}  // namespace

void TMainWindow::LoadSettings() {
  FSettings = std::make_unique<TRegistrySettings>("Software\\" + SettingsKeyName(ReadProgramVersion()));
  FWindowSettings = LoadWindowSettings(*FSettings);
  // Bounds are brought onto a screen present now, so a monitor removed since the last run cannot
  // leave the window out of reach.
  if (FWindowSettings.Bounds) FWindowSettings.Bounds = OnScreen(*FWindowSettings.Bounds);
  FRecent.Load(*FSettings);
}

void TMainWindow::ApplySettings() {
  if (FWindowSettings.Bounds) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    ::GetWindowPlacement(FHandle, &placement);
    // SW_HIDE keeps SetWindowPlacement from showing the window; only its normal rectangle changes
    // here.
    placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = RectOf(*FWindowSettings.Bounds);
    ::SetWindowPlacement(FHandle, &placement);
  }
  FEditor->SetBytesPerLine(FWindowSettings.BytesPerLine);
  FEditor->SetTranslation(static_cast<TTranslationType>(FWindowSettings.Translation));
  // The inspector and its title are shown or hidden together.
  const int show = FWindowSettings.InspectorVisible ? SW_SHOW : SW_HIDE;
  ::ShowWindow(FInspectorTitle, show);
  ::ShowWindow(FInspector, show);
  UpdateRecentMenu();
}

void TMainWindow::SaveSettings() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (::GetWindowPlacement(FHandle, &placement)) {
    FWindowSettings.Bounds = RectOf(placement.rcNormalPosition);
    // rcNormalPosition is the restored rectangle even when the window is maximized, so the
    // remembered size survives a maximized close.
    FWindowSettings.Maximized = placement.showCmd == SW_SHOWMAXIMIZED;
  }
  FWindowSettings.BytesPerLine = FEditor->BytesPerLine();
  FWindowSettings.Translation = static_cast<int>(FEditor->Translation());
  SaveWindowSettings(*FSettings, FWindowSettings);
}

void TMainWindow::RememberFile(const std::string& name) {
  FRecent.Add(name);
  // Saved at once, so the list survives a run that ends without closing normally.
  FRecent.Save(*FSettings);
  UpdateRecentMenu();
}

void TMainWindow::UpdateRecentMenu() {
  HMENU menu = FileMenu(FMenu);
  if (!menu) return;
  // Every recent item and the separator are removed first, so a rebuild never doubles them.
  for (int id = cmRecentFirst; id <= cmRecentLast; ++id) ::DeleteMenu(menu, id, MF_BYCOMMAND);
  ::DeleteMenu(menu, RecentSeparatorId, MF_BYCOMMAND);
  const std::vector<std::string>& names = FRecent.Names();
  // Above the separator that goes before Exit.
  int at = PositionOf(menu, cmExit) - 1;
  // Nothing is inserted when the list is empty, when Exit is missing (giving -2), or when Exit is
  // first (giving -1).
  if (names.empty() || at < 0) return;
  MENUITEMINFOW separator{};
  separator.cbSize = sizeof(separator);
  separator.fMask = MIIM_FTYPE | MIIM_ID;
  separator.fType = MFT_SEPARATOR;
  separator.wID = RecentSeparatorId;
  ::InsertMenuItemW(menu, static_cast<UINT>(at++), TRUE, &separator);
  // If Exit stands at 6, the separator is inserted at 5 and the files at 6, 7 and so on, pushing
  // the old separator and Exit down. Each file gets the id cmRecentFirst + index.
  for (std::size_t index = 0; index < names.size(); ++index) {
    const std::wstring caption = WideFromUtf8(RecentFileCaption(index, names[index]));
    ::InsertMenuW(menu, static_cast<UINT>(at++), MF_BYPOSITION | MF_STRING,
                  static_cast<UINT_PTR>(cmRecentFirst + static_cast<int>(index)), caption.c_str());
  }
}

void TMainWindow::OpenRecent(int index) {
  const std::vector<std::string>& names = FRecent.Names();
  // An index outside the current list does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return;
  // A copy is taken because Remove changes the list that names refers to.
  const std::string name = names[static_cast<std::size_t>(index)];
  // A missing file is dropped, saved and taken off the menu before the message tells of it.
  if (!FileExists(name)) {
    FRecent.Remove(name);
    FRecent.Save(*FSettings);
    UpdateRecentMenu();
    ShowMessageDialog(std::string(ProgramTitle),
                      Quoted(name) + " no longer exists. It has been removed from the recent files.", IDI_EXCLAMATION);
    return;
  }
  FSession->Open(name);
}

void TMainWindow::ToggleInspector() {
  FWindowSettings.InspectorVisible = !FWindowSettings.InspectorVisible;
  const int show = FWindowSettings.InspectorVisible ? SW_SHOW : SW_HIDE;
  ::ShowWindow(FInspectorTitle, show);
  ::ShowWindow(FInspector, show);
  // Gives the control the width the inspector freed or took.
  OnSize();
}
