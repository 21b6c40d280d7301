// What the main window remembers between runs: where it was and how large,
// whether maximised, and the view the user chose.
#pragma once

#include <optional>
#include <span>

#include "platform/types.h"
#include "platform/ui/forms.h"

class TSettingsStore;

struct TWindowSettings {
  // The window's restored place; nothing before the first run ends.
  std::optional<TRect> Bounds;
  bool Maximized = false;
  int BytesPerLine = 16;
  int Translation = 0;  // a TTranslationType
  bool InspectorVisible = true;
  bool operator==(const TWindowSettings&) const = default;
};

// The window's size is kept in units of 1/96 inch and its position in the
// screen's pixels: a window keeps its size in inches on a screen of other
// pixels per inch (its texts grow with the screen), and its place on the
// screen. A store of an older version, which kept the size in the pixels of
// the screen it ran on, is read as pixels of this screen, which it most
// likely was; the next save writes it in the new units.
// Values out of range (from an older or damaged store) keep their defaults.
TWindowSettings LoadWindowSettings(TSettingsStore& store, int pixelsPerInch = DesignPixelsPerInch);
void SaveWindowSettings(TSettingsStore& store, const TWindowSettings& settings,
                        int pixelsPerInch = DesignPixelsPerInch);

// A length between the screen's pixels and units of 1/96 inch, rounded to
// the nearest.
int DesignUnitsFromPixels(int pixels, int pixelsPerInch);
int PixelsFromDesignUnits(int units, int pixelsPerInch);

// A window's place brought onto the screens: one that shows enough of its
// top edge on some screen to be dragged stays; otherwise it moves into the
// primary screen's work area, shrunk to fit it.
TRect BringOnScreen(const TRect& window, std::span<const TRect> screens, const TRect& primaryWorkArea);
