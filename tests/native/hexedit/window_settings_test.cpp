/*
 * Tests saving and loading the main window's settings through an in-memory store. What is saved
 * comes back, and missing or out-of-range values keep their defaults. The size is kept in 96ths of
 * an inch and scaled to the screen, while the position stays in pixels. BringOnScreen moves a
 * window that can't be grabbed back onto the primary work area.
 */
#include "hexedit/window_settings.h"

#include <gtest/gtest.h>

#include "memory_settings.h"

namespace {

TEST(WindowSettings, WhatIsSavedComesBack) {
  TMemorySettings store;
  TWindowSettings settings;
  settings.Bounds = TRect{-20, 30, 1004, 798};
  settings.Maximized = true;
  settings.BytesPerLine = 32;
  settings.Translation = 4;
  settings.InspectorVisible = false;
  SaveWindowSettings(store, settings);
  EXPECT_EQ(LoadWindowSettings(store), settings);
}

TEST(WindowSettings, AnEmptyStoreGivesTheDefaults) {
  TMemorySettings store;
  EXPECT_EQ(LoadWindowSettings(store), TWindowSettings{});
}

struct TDamagedCase {
  const char* Name;
  std::int32_t Value;
};

// Each case overwrites one stored value with one out of range, such as a bytes-per-line count
// outside 1 to 256 or a width or height that is not positive.
constexpr TDamagedCase DamagedCases[] = {
    {"BytesPerLine", 0},  {"BytesPerLine", 257}, {"BytesPerLine", -16}, {"CharacterSet", 5},
    {"CharacterSet", -1}, {"WindowWidth", 0},    {"WindowHeight", -5},
};

TEST(WindowSettings, ValuesOutOfRangeKeepTheDefaults) {
  for (const TDamagedCase& c : DamagedCases) {
    TMemorySettings store;
    // A valid set is saved first, so that only the one damaged value differs.
    SaveWindowSettings(store, {.Bounds = TRect{0, 0, 800, 600}});
    store.WriteNumber(c.Name, c.Value);
    const TWindowSettings loaded = LoadWindowSettings(store);
    SCOPED_TRACE(std::string(c.Name) + " = " + std::to_string(c.Value));
    EXPECT_EQ(loaded.BytesPerLine, 16);
    EXPECT_EQ(loaded.Translation, 0);
    // A bad width or height drops the saved bounds altogether; any other bad value leaves them as
    // saved.
    if (std::string(c.Name).starts_with("Window"))
      EXPECT_FALSE(loaded.Bounds);
    else
      EXPECT_EQ(loaded.Bounds, (TRect{0, 0, 800, 600}));
  }
  TMemorySettings store;
  // A text stored under a number's name is treated as damaged too, not parsed.
  store.WriteText("BytesPerLine", "32");
  EXPECT_EQ(LoadWindowSettings(store).BytesPerLine, 16) << "a text where a number belongs";
}

struct TUnitsCase {
  int PixelsPerInch;
  int Pixels;
  int Units;
};

// Units are pixels times 96 over pixels per inch: 1350 at 144 is 900. The fractions met here round
// up, so 1351 at 144 (900.67) gives 901 and 1 pixel (0.67) gives 1.
constexpr TUnitsCase UnitsCases[] = {{96, 900, 900},   {144, 1350, 900}, {144, 975, 650}, {120, 1125, 900},
                                     {192, 1800, 900}, {144, 1351, 901}, {144, 1, 1},     {144, -15, -10}};

TEST(WindowSettings, LengthsBetweenPixelsAndUnitsOfAn96thInch) {
  for (const TUnitsCase& c : UnitsCases) {
    SCOPED_TRACE(std::to_string(c.Pixels) + " px at " + std::to_string(c.PixelsPerInch));
    EXPECT_EQ(DesignUnitsFromPixels(c.Pixels, c.PixelsPerInch), c.Units);
    // Each load and save passes a size through both conversions, so the round trip must not drift.
    EXPECT_EQ(DesignUnitsFromPixels(PixelsFromDesignUnits(c.Units, c.PixelsPerInch), c.PixelsPerInch), c.Units)
        << "a size read and saved again stays";
  }
  EXPECT_EQ(PixelsFromDesignUnits(900, 144), 1350);
  EXPECT_EQ(PixelsFromDesignUnits(901, 144), 1352) << "1351.5 rounds up";
}

// The size is kept in 96ths of an inch, the place in pixels: a window of
// 900x650 at 96 pixels per inch shows as 1350x975 at 144, where it was.
TEST(WindowSettings, TheSizeIsKeptInInchesAndScaledToTheScreen) {
  struct TCase {
    int SavedAt;
    int LoadedAt;
    TRect Saved;
    TRect Loaded;
  };
  // From 96 to 144 the left and top stay 40 and 50 while the 900 by 650 size becomes 1350 by 975,
  // so the right edge is 40 + 1350 = 1390.
  for (const TCase c : {TCase{96, 144, {40, 50, 940, 700}, {40, 50, 1390, 1025}},
                        TCase{144, 96, {40, 50, 1390, 1025}, {40, 50, 940, 700}},
                        TCase{144, 144, {-8, -8, 1543, 1159}, {-8, -8, 1543, 1159}},
                        TCase{120, 96, {0, 0, 1000, 750}, {0, 0, 800, 600}}}) {
    TMemorySettings store;
    SaveWindowSettings(store, {.Bounds = c.Saved}, c.SavedAt);
    SCOPED_TRACE(std::to_string(c.SavedAt) + " -> " + std::to_string(c.LoadedAt));
    EXPECT_EQ(LoadWindowSettings(store, c.LoadedAt).Bounds, c.Loaded);
  }
}

// An older version kept pixels of the screen it ran on, with no word of
// their unit: they are taken as they are, and written in 96ths of an inch
// at the next save.
TEST(WindowSettings, AnOlderStoresPixelsAreTakenAsThisScreensAndSavedInInches) {
  TMemorySettings store;
  for (const auto& [name, value] :
       {std::pair{"WindowLeft", 10}, {"WindowTop", 20}, {"WindowWidth", 1350}, {"WindowHeight", 975}})
    store.WriteNumber(name, value);
  const TWindowSettings loaded = LoadWindowSettings(store, 144);
  // The stored 1350 is used as pixels, so the right edge is 10 + 1350 = 1360.
  EXPECT_EQ(loaded.Bounds, (TRect{10, 20, 1360, 995}));
  SaveWindowSettings(store, loaded, 144);
  EXPECT_EQ(store.ReadNumber("WindowWidth"), 900);
  EXPECT_EQ(store.ReadNumber("WindowHeight"), 650);
  EXPECT_EQ(LoadWindowSettings(store, 144).Bounds, loaded.Bounds);
  EXPECT_EQ(LoadWindowSettings(store, 96).Bounds, (TRect{10, 20, 910, 670}));
}

// Two screens side by side, the primary on the left with a taskbar at its bottom.
constexpr TRect PrimaryWorkArea{0, 0, 1024, 738};
constexpr TRect Secondary{1024, 0, 2304, 1024};

struct TScreenCase {
  const char* What;
  TRect Window;
  TRect Placed;
};

// The least a window must keep showing lies between the 10 pixels of caption left at -790 and the
// 48 left at -752. A moved window goes to the primary's top left and keeps its size, unless it is
// larger than the work area, in which case it is cut to that area.
constexpr TScreenCase ScreenCases[] = {
    {"on the primary", {100, 100, 900, 700}, {100, 100, 900, 700}},
    {"on the secondary", {1200, 50, 2200, 900}, {1200, 50, 2200, 900}},
    {"across both", {800, 10, 1600, 600}, {800, 10, 1600, 600}},
    {"mostly off to the left, its caption still grabbable", {-700, 10, 100, 600}, {-700, 10, 100, 600}},
    {"a sliver of the caption is not enough", {-790, 10, 10, 600}, {0, 0, 800, 590}},
    {"just enough of the caption to grab", {-752, 10, 48, 600}, {-752, 10, 48, 600}},
    {"its caption just above every screen", {100, -4, 900, 600}, {0, 0, 800, 604}},
    {"where a screen was unplugged", {2400, 100, 3200, 700}, {0, 0, 800, 600}},
    {"above every screen", {100, -900, 900, -300}, {0, 0, 800, 600}},
    {"its caption below the work area", {100, 735, 900, 1335}, {0, 0, 800, 600}},
    {"larger than the primary", {3000, 0, 5000, 2000}, {0, 0, 1024, 738}},
};

TEST(WindowSettings, APlaceOffEveryScreenIsBroughtBackOntoThePrimary) {
  const TRect screens[] = {PrimaryWorkArea, Secondary};
  for (const TScreenCase& c : ScreenCases)
    EXPECT_EQ(BringOnScreen(c.Window, screens, PrimaryWorkArea), c.Placed) << c.What;
  // With no screens listed, the primary work area is still where the window goes.
  EXPECT_EQ(BringOnScreen({2400, 100, 3200, 700}, std::span<const TRect>{}, PrimaryWorkArea), (TRect{0, 0, 800, 600}))
      << "no screen reported";
}

}  // namespace
