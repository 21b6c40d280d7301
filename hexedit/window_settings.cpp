/*
 * Loads and saves the main window's settings through a TSettingsStore, and checks that a restored
 * window can still be reached. Sizes are converted between the screen's pixels and 1/96-inch units
 * at the store's boundary, while positions stay in pixels. Load ignores values that are missing or
 * out of range and keeps the struct's defaults.
 */
#include "hexedit/window_settings.h"

#include <algorithm>

#include "hexedit/settings_store.h"

namespace {

// How much of the caption must lie on a screen for the user to grab it.
constexpr int GrabWidth = 48;
constexpr int GrabHeight = 8;
constexpr int MaxBytesPerLine = 256;
constexpr int TranslationCount = 5;

// Says that the size is in units of 1/96 inch; older versions wrote pixels
// and no such value.
constexpr char SizeUnitsName[] = "WindowSizePixelsPerInch";

// The product is taken in 64 bits so it can't overflow. Half of from is added toward the product's
// sign before dividing, so halves round away from zero. For example, 100 px at 144 ppi into 96
// gives (9600 + 72) / 144 = 67.
int Scaled(int length, int to, int from) {
  const std::int64_t product = std::int64_t{length} * to;
  return static_cast<int>((product + (product < 0 ? -from : from) / 2) / from);
}

bool InRange(const std::optional<std::int32_t>& value, int low, int high) {
  return value && *value >= low && *value <= high;
}

}  // namespace

int DesignUnitsFromPixels(int pixels, int pixelsPerInch) {
  // A pixels per inch of zero or less leaves the length unconverted.
  return pixelsPerInch > 0 ? Scaled(pixels, DesignPixelsPerInch, pixelsPerInch) : pixels;
}

int PixelsFromDesignUnits(int units, int pixelsPerInch) {
  return pixelsPerInch > 0 ? Scaled(units, pixelsPerInch, DesignPixelsPerInch) : units;
}

TWindowSettings LoadWindowSettings(TSettingsStore& store, int pixelsPerInch) {
  TWindowSettings settings;
  const auto left = store.ReadNumber("WindowLeft");
  const auto top = store.ReadNumber("WindowTop");
  auto width = store.ReadNumber("WindowWidth");
  auto height = store.ReadNumber("WindowHeight");
  // Sizes are converted only when the marker equals DesignPixelsPerInch and both the width and the
  // height are present.
  if (store.ReadNumber(SizeUnitsName) == DesignPixelsPerInch && width && height) {
    width = PixelsFromDesignUnits(*width, pixelsPerInch);
    height = PixelsFromDesignUnits(*height, pixelsPerInch);
  }
  // The bounds are restored only when all four numbers exist and both sizes are positive; left 10
  // with width 800 gives Right 810.
  if (left && top && width && height && *width > 0 && *height > 0)
    settings.Bounds = TRect{*left, *top, *left + *width, *top + *height};
  settings.Maximized = store.ReadNumber("WindowMaximized").value_or(0) != 0;
  // A value outside 1..256 keeps the default of 16.
  if (const auto bytes = store.ReadNumber("BytesPerLine"); InRange(bytes, 1, MaxBytesPerLine))
    settings.BytesPerLine = *bytes;
  if (const auto translation = store.ReadNumber("CharacterSet"); InRange(translation, 0, TranslationCount - 1))
    settings.Translation = *translation;
  // A missing value means the inspector is shown.
  settings.InspectorVisible = store.ReadNumber("DataInspector").value_or(1) != 0;
  return settings;
}

void SaveWindowSettings(TSettingsStore& store, const TWindowSettings& settings, int pixelsPerInch) {
  if (settings.Bounds) {
    store.WriteNumber("WindowLeft", settings.Bounds->Left);
    store.WriteNumber("WindowTop", settings.Bounds->Top);
    store.WriteNumber("WindowWidth", DesignUnitsFromPixels(settings.Bounds->Width(), pixelsPerInch));
    store.WriteNumber("WindowHeight", DesignUnitsFromPixels(settings.Bounds->Height(), pixelsPerInch));
    // The marker is written with the sizes, so the next load converts them back.
    store.WriteNumber(SizeUnitsName, DesignPixelsPerInch);
  }
  store.WriteNumber("WindowMaximized", settings.Maximized ? 1 : 0);
  store.WriteNumber("BytesPerLine", settings.BytesPerLine);
  store.WriteNumber("CharacterSet", settings.Translation);
  store.WriteNumber("DataInspector", settings.InspectorVisible ? 1 : 0);
}

TRect BringOnScreen(const TRect& window, std::span<const TRect> screens, const TRect& primaryWorkArea) {
  const auto grabbable = [&](const TRect& screen) {
    const int left = std::max(window.Left, screen.Left);
    const int right = std::min(window.Right, screen.Right);
    const int top = std::max(window.Top, screen.Top);
    // Only a strip GrabHeight tall at the window's top counts. Its overlap with a screen must be
    // at least 48 wide and 8 high, so a top edge 5 pixels above a screen's bottom fails there.
    const int bottom = std::min(window.Top + GrabHeight, screen.Bottom);
    return right - left >= GrabWidth && bottom - top >= GrabHeight;
  };
  if (std::ranges::any_of(screens, grabbable)) return window;
  // The window moves to the primary work area's top-left corner, cropped to the area's size.
  const int width = std::min(window.Width(), primaryWorkArea.Width());
  const int height = std::min(window.Height(), primaryWorkArea.Height());
  return {primaryWorkArea.Left, primaryWorkArea.Top, primaryWorkArea.Left + width, primaryWorkArea.Top + height};
}
