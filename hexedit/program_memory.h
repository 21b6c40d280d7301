// What the program remembers between runs and keeps while it runs: the
// window's place and view (window_settings.h) and the recent files
// (recent_files.h), read when the window is made, written as they change
// and when it closes; and the File menu's recent files as the user meets
// them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hexedit/recent_files.h"
#include "hexedit/window_settings.h"
#include "platform/types.h"

class THexEditor;
class TFileSession;
class TProgramUi;
class TSettingsStore;

// The screens as they are now: each one's work area and the primary one's,
// in screen coordinates, and their pixels per inch.
struct TScreens {
  std::vector<TRect> WorkAreas;
  TRect PrimaryWorkArea;
  int PixelsPerInch = DesignPixelsPerInch;
};

// A remembered window place counts from the primary screen's work area
// (where a window's restored place is kept). It comes back on a screen as
// BringOnScreen says, in the same coordinates, and no larger than the
// largest work area (a size scaled for a finer screen may outgrow it).
TRect RememberedPlaceOnScreens(const TRect& remembered, const TScreens& screens);

// A window's restored place and whether it is maximised, as the window system reports them.
struct TWindowPlace {
  TRect Restored;
  bool Maximized = false;
};

// What an older version kept under its own place of the settings comes over
// once: when current holds nothing of the program's yet and older holds
// something, the window's settings and the recent files are copied (an
// older size, in the pixels of the screen it ran on, taken as this
// screen's). older stays as it was, so an older version still installed
// keeps its own; once current holds anything, older is never read again.
// True when something came over.
bool TakeOverOlderSettings(TSettingsStore& older, TSettingsStore& current, int pixelsPerInch);

class TProgramMemory {
 public:
  // Reads what the last run left; a remembered place comes back on a screen.
  TProgramMemory(TSettingsStore& store, const TScreens& screens);

  const TWindowSettings& Window() const { return FWindow; }
  const std::vector<std::string>& RecentFiles() const { return FRecent.Names(); }

  // Gives a new control the view the user had: bytes per line and character set.
  void ApplyView(THexEditor& editor) const;
  // When the window closes: its place (the last one kept when the window
  // system gives none) and the control's view.
  void Save(const THexEditor& editor, const std::optional<TWindowPlace>& place);
  // Shows or hides the data inspector; gives whether it now shows.
  bool ToggleInspector();

  // A document was opened or saved under name: it heads the recent files.
  void FileNamed(const std::string& name);
  // Opens the recent file at index (0 the newest). One that no longer
  // exists leaves the list, and the user is told; the document stays.
  void OpenRecent(int index, TFileSession& session, TProgramUi& ui);
  // Called whenever the list of recent files changed.
  std::function<void()> OnRecentChanged;

 private:
  void RecentChanged();

  TSettingsStore& FStore;
  TWindowSettings FWindow;
  int FPixelsPerInch;
  TRecentFiles FRecent;
};
