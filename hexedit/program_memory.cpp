/*
 * Keeps the window settings and the recent files across runs through a TSettingsStore. The
 * constructor loads both and moves a remembered window place back onto the present screens. Save
 * writes the place and the control's view when the window closes. Each change to the recent files
 * is written at once by RecentChanged, which then calls OnRecentChanged. TakeOverOlderSettings
 * copies settings from an older store into a current one that holds none.
 */
#include "hexedit/program_memory.h"

#include <algorithm>

#include "hexedit/file_session.h"
#include "hexedit/program_ui.h"
#include "hexedit/quoted.h"
#include "hexedit/settings_store.h"
#include "hexeditor/hexeditor.h"
#include "platform/system/filesystem.h"

TRect RememberedPlaceOnScreens(const TRect& remembered, const TScreens& screens) {
  const TRect& origin = screens.PrimaryWorkArea;
  int width = remembered.Width();
  int height = remembered.Height();
  if (!screens.WorkAreas.empty()) {
    // The width and height are capped separately, by the widest and by the tallest work area,
    // which may be different screens.
    width = std::min(width, std::ranges::max(screens.WorkAreas, {}, &TRect::Width).Width());
    height = std::min(height, std::ranges::max(screens.WorkAreas, {}, &TRect::Height).Height());
  }
  // The remembered rectangle counts from the primary work area, so adding its origin gives screen
  // coordinates for BringOnScreen. The return shifts back: a Left of 10 with an origin Left of
  // 1920 becomes 1930 and then 10 again.
  const TRect shifted{remembered.Left + origin.Left, remembered.Top + origin.Top, remembered.Left + origin.Left + width,
                      remembered.Top + origin.Top + height};
  const TRect placed = BringOnScreen(shifted, screens.WorkAreas, origin);
  return {placed.Left - origin.Left, placed.Top - origin.Top, placed.Right - origin.Left, placed.Bottom - origin.Top};
}

namespace {

// Every close writes the inspector's state, and every opened file the recent
// files: a store without either has never been used.
bool HoldsSettings(TSettingsStore& store) {
  return store.ReadNumber("DataInspector").has_value() || store.ReadText("Recent1").has_value();
}

}  // namespace

bool TakeOverOlderSettings(TSettingsStore& older, TSettingsStore& current, int pixelsPerInch) {
  // After one copy, current holds settings, so any later call returns false without reading older.
  if (HoldsSettings(current) || !HoldsSettings(older)) return false;
  // The settings are loaded and saved with the same pixels per inch, so an older size is taken as
  // this screen's.
  SaveWindowSettings(current, LoadWindowSettings(older, pixelsPerInch), pixelsPerInch);
  TRecentFiles recent;
  recent.Load(older);
  recent.Save(current);
  return true;
}

TProgramMemory::TProgramMemory(TSettingsStore& store, const TScreens& screens)
    : FStore(store), FWindow(LoadWindowSettings(store, screens.PixelsPerInch)), FPixelsPerInch(screens.PixelsPerInch) {
  // Only a remembered place is moved onto a screen; without one there is nothing to move.
  if (FWindow.Bounds) FWindow.Bounds = RememberedPlaceOnScreens(*FWindow.Bounds, screens);
  FRecent.Load(store);
}

void TProgramMemory::ApplyView(THexEditor& editor) const {
  editor.SetBytesPerLine(FWindow.BytesPerLine);
  editor.SetTranslation(static_cast<TTranslationType>(FWindow.Translation));
}

void TProgramMemory::Save(const THexEditor& editor, const std::optional<TWindowPlace>& place) {
  // Without a place, the bounds and maximised state from the load or an earlier save are written
  // again.
  if (place) {
    FWindow.Bounds = place->Restored;
    FWindow.Maximized = place->Maximized;
  }
  FWindow.BytesPerLine = editor.BytesPerLine();
  FWindow.Translation = static_cast<int>(editor.Translation());
  SaveWindowSettings(FStore, FWindow, FPixelsPerInch);
}

bool TProgramMemory::ToggleInspector() {
  FWindow.InspectorVisible = !FWindow.InspectorVisible;
  return FWindow.InspectorVisible;
}

void TProgramMemory::FileNamed(const std::string& name) {
  FRecent.Add(name);
  RecentChanged();
}

void TProgramMemory::OpenRecent(int index, TFileSession& session, TProgramUi& ui) {
  const std::vector<std::string>& names = FRecent.Names();
  // An index outside the list does nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return;
  // The name is copied, so it outlives any change Remove makes to the list before the message
  // quotes it.
  const std::string name = names[static_cast<std::size_t>(index)];
  if (!FileExists(name)) {
    FRecent.Remove(name);
    RecentChanged();
    // Returning here leaves the session unopened, so the current document stays.
    return ui.Tell(TNotice::Refusal, Quoted(name) + " no longer exists. It has been removed from the recent files.");
  }
  session.Open(name);
}

void TProgramMemory::RecentChanged() {
  // The list is written at every change, not only when the window closes.
  FRecent.Save(FStore);
  if (OnRecentChanged) OnRecentChanged();
}
