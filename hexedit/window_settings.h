// What the main window remembers between runs: where it was and how large,
// whether maximised, and the view the user chose.
#pragma once

#include <optional>
#include <span>

#include "platform/types.h"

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

// Values out of range (from an older or damaged store) keep their defaults.
TWindowSettings LoadWindowSettings(TSettingsStore& store);
void SaveWindowSettings(TSettingsStore& store, const TWindowSettings& settings);

// A window's place brought onto the screens: one that shows enough of its
// top edge on some screen to be dragged stays; otherwise it moves into the
// primary screen's work area, shrunk to fit it.
TRect BringOnScreen(const TRect& window, std::span<const TRect> screens, const TRect& primaryWorkArea);
