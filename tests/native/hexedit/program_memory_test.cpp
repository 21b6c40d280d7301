// What the program remembers between runs: the window's place brought back
// onto the screens, the view, the inspector, and the recent files as the
// File menu offers them.
#include "hexedit/program_memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "hexedit/file_session.h"
#include "hexeditor_fixture.h"
#include "memory_settings.h"
#include "recording_program_ui.h"
#include "temp_folder.h"

namespace {

// The primary screen with the taskbar along its top: its work area starts 40 pixels down.
const TScreens OneScreen{{{0, 40, 1024, 768}}, {0, 40, 1024, 768}};
// A second screen to the right of it.
const TScreens TwoScreens{{{0, 40, 1024, 768}, {1024, 0, 2048, 768}}, {0, 40, 1024, 768}};

// A remembered rectangle is kept while it stays on a screen that is still there. A caption above
// every screen, or a screen that has gone, sends it to the primary work area's origin at its own
// size (800 by 600 here). A size larger than the primary work area shrinks to that area, 1024 by
// 728 (768 less the 40-pixel taskbar).
TEST(RememberedPlace, StaysWhereTheUserCanGrabItElseComesOntoThePrimaryWorkArea) {
  struct TCase {
    const char* Name;
    TRect Remembered;
    // A reference to one of the namespace-level screen sets, so the rows share them without
    // copying.
    const TScreens& Screens;
    TRect Expected;
  };
  const TCase cases[] = {
      {"on the primary screen", {10, 10, 810, 610}, OneScreen, {10, 10, 810, 610}},
      // Its top edge in work-area coordinates is at 0: the screen's 40.
      {"at the work area's top", {100, 0, 900, 500}, OneScreen, {100, 0, 900, 500}},
      {"on the second screen", {1100, 100, 1900, 700}, TwoScreens, {1100, 100, 1900, 700}},
      {"on a screen that went", {1100, 100, 1900, 700}, OneScreen, {0, 0, 800, 600}},
      {"caption above every screen", {100, -60, 900, 540}, OneScreen, {0, 0, 800, 600}},
      {"larger than the work area", {3000, 3000, 5000, 4000}, OneScreen, {0, 0, 1024, 728}},
      {"on the screen but larger than any", {10, 10, 1510, 1210}, TwoScreens, {10, 10, 1034, 778}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RememberedPlaceOnScreens(c.Remembered, c.Screens), c.Expected);
  }
}

// A session whose dialogs are all cancelled; errors are noted.
class TQuietSessionUi final : public TSessionUi {
 public:
  std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
  std::optional<std::string> ChooseFileToSave(const std::string&) override { return std::nullopt; }
  TSaveChangesAnswer AskSaveChanges(const std::string&) override { return TSaveChangesAnswer::Cancel; }
  bool OfferSaveAs(const std::string&) override { return false; }
  bool Confirm(const std::string&) override { return false; }
  void ShowError(const std::string& message) override { Errors.push_back(message); }
  void ShowBusy(const std::string&) override {}
  // The work runs at once, and its keep-going check always answers true, so it is never stopped
  // part way.
  void RunBusy(const std::string&, const std::function<void(const TKeepGoing&)>& work) override {
    work([](double) { return true; });
  }
  // Every message ShowError gets, in order, so a test can check that the session reported nothing.
  std::vector<std::string> Errors;
};

class ProgramMemory : public HexEditorWindow {
 protected:
  // Writes 20 counting bytes to a new file in the temporary folder and returns its path, so
  // opening it succeeds.
  std::string File(const char* name) {
    const std::string path = folder.File(name);
    WriteFileBytes(path, CountingBytes(20));
    return path;
  }

  // Every TProgramMemory made in one test reads and writes this store, so a second one sees what a
  // first one saved, as a later run would.
  TMemorySettings store;
  TTempFolder folder{"program-memory"};
  TQuietSessionUi sessionUi;
  // Declared after sessionUi, so the object it is given is built before it.
  TFileSession session{hex, sessionUi};
  TRecordingProgramUi ui;
};

TEST_F(ProgramMemory, TheViewAndPlaceAtCloseComeBackInTheNextRun) {
  {
    TProgramMemory memory(store, OneScreen);
    EXPECT_EQ(memory.Window(), TWindowSettings{}) << "the first run";
    // The toggle reports false, and the saved settings below show InspectorVisible false.
    EXPECT_FALSE(memory.ToggleInspector());
    hex.SetBytesPerLine(24);
    hex.SetTranslation(ttEBCDIC);
    // Save takes the bytes per line and character set from the editor and the bounds and maximized
    // flag from the place.
    memory.Save(hex, TWindowPlace{{20, 30, 820, 630}, true});
  }
  TProgramMemory next(store, OneScreen);
  EXPECT_EQ(next.Window(), (TWindowSettings{.Bounds = TRect{20, 30, 820, 630},
                                            .Maximized = true,
                                            .BytesPerLine = 24,
                                            .Translation = static_cast<int>(ttEBCDIC),
                                            .InspectorVisible = false}));
  THeadlessHost otherHost;
  THexEditor fresh(otherHost);
  // ApplyView sets the remembered view on an editor other than the one it was saved from.
  next.ApplyView(fresh);
  EXPECT_EQ(fresh.BytesPerLine(), 24);
  EXPECT_EQ(fresh.Translation(), ttEBCDIC);
}

TEST_F(ProgramMemory, WithoutAPlaceFromTheWindowSystemTheLastOneIsKept) {
  SaveWindowSettings(store, {.Bounds = TRect{5, 6, 705, 506}, .Maximized = true});
  // With no place given, Save rewrites the view settings but leaves the stored bounds and
  // maximized flag as they were.
  TProgramMemory(store, OneScreen).Save(hex, std::nullopt);
  const TWindowSettings kept = LoadWindowSettings(store);
  EXPECT_EQ(kept.Bounds, (TRect{5, 6, 705, 506}));
  EXPECT_TRUE(kept.Maximized);
  EXPECT_EQ(kept.BytesPerLine, hex.BytesPerLine());
}

// A window of 600x400 at 96 pixels per inch is 900x600 at 144, and is
// written back as 600x400.
TEST_F(ProgramMemory, TheSizeFollowsTheScreensPixelsPerInch) {
  SaveWindowSettings(store, {.Bounds = TRect{40, 50, 640, 450}}, 96);
  TScreens fine = OneScreen;
  fine.PixelsPerInch = 144;
  TProgramMemory memory(store, fine);
  // The left and top stay the same, while the width and height scale by 144/96: 600 becomes 900
  // and 400 becomes 600.
  EXPECT_EQ(memory.Window().Bounds, (TRect{40, 50, 940, 650}));
  memory.Save(hex, TWindowPlace{{40, 50, 940, 650}, false});
  // The size is stored in 96ths of an inch, so 900 at 144 is written back as 600.
  EXPECT_EQ(store.ReadNumber("WindowWidth"), 600);
  EXPECT_EQ(store.ReadNumber("WindowHeight"), 400);
}

// An earlier build's key comes over once, while the program's own holds
// nothing; the earlier key stays as it was.
TEST(OlderSettings, ComeOverOnceIntoAnEmptyStoreAndStay) {
  TMemorySettings older;
  for (const auto& [name, value] : {std::pair{"WindowLeft", 10},
                                    {"WindowTop", 20},
                                    {"WindowWidth", 1350},
                                    {"WindowHeight", 975},
                                    {"WindowMaximized", 1},
                                    {"BytesPerLine", 24},
                                    {"CharacterSet", 4},
                                    {"DataInspector", 0}})
    older.WriteNumber(name, value);
  older.WriteText("Recent1", "C:\\b.bin");
  older.WriteText("Recent2", "C:\\a.bin");
  const auto olderValues = older.Values;

  TMemorySettings current;
  // True because something was copied across. At 144 pixels per inch, 1350 by 975 is stored as 900
  // by 650, and reading it back at 144 restores the bounds {10, 20, 1360, 995}.
  EXPECT_TRUE(TakeOverOlderSettings(older, current, 144));
  EXPECT_EQ(older.Values, olderValues) << "the older key stays";
  const TWindowSettings taken = LoadWindowSettings(current, 144);
  EXPECT_EQ(taken, (TWindowSettings{TRect{10, 20, 1360, 995}, true, 24, 4, false}));
  EXPECT_EQ(current.ReadNumber("WindowWidth"), 900) << "written in 96ths of an inch";
  EXPECT_EQ(TProgramMemory(current, OneScreen).RecentFiles(), (std::vector<std::string>{"C:\\b.bin", "C:\\a.bin"}));

  // Used since: the older key is not read again.
  current.WriteNumber("BytesPerLine", 8);
  older.WriteText("Recent1", "C:\\c.bin");
  // False once the current store holds values, even though the older key has since changed.
  EXPECT_FALSE(TakeOverOlderSettings(older, current, 144));
  EXPECT_EQ(LoadWindowSettings(current).BytesPerLine, 8);

  // Nothing to take from a key never used; one that only knows recent files counts.
  TMemorySettings none, fresh;
  // An older store with nothing in it gives false and writes nothing.
  EXPECT_FALSE(TakeOverOlderSettings(none, fresh, 96));
  EXPECT_TRUE(fresh.Values.empty());
  TMemorySettings onlyRecent;
  onlyRecent.WriteText("Recent1", "C:\\d.bin");
  // Recent files alone are enough to count as settings to take.
  EXPECT_TRUE(TakeOverOlderSettings(onlyRecent, fresh, 96));
  EXPECT_EQ(fresh.ReadText("Recent1"), "C:\\d.bin");
}

TEST_F(ProgramMemory, APlaceOffEveryScreenComesBackOnThePrimaryOne) {
  SaveWindowSettings(store, {.Bounds = TRect{1100, 100, 1900, 700}});
  EXPECT_EQ(TProgramMemory(store, TwoScreens).Window().Bounds, (TRect{1100, 100, 1900, 700}));
  // With only one screen, the rectangle on the missing second screen moves to the primary work
  // area's origin.
  EXPECT_EQ(TProgramMemory(store, OneScreen).Window().Bounds, (TRect{0, 0, 800, 600}));
}

TEST_F(ProgramMemory, ANamedFileHeadsTheRecentFilesAndIsKeptAtOnce) {
  TProgramMemory memory(store, OneScreen);
  int changes = 0;
  memory.OnRecentChanged = [&] { ++changes; };
  const std::string a = File("a.bin");
  const std::string b = File("b.bin");
  session.OnNamed = [&](const std::string& name) { memory.FileNamed(name); };
  ASSERT_TRUE(session.Open(a));
  ASSERT_TRUE(session.Open(b));
  // Opening a again moves it to the head instead of adding it twice. Each naming fires
  // OnRecentChanged, three in all.
  ASSERT_TRUE(session.Open(a));
  EXPECT_EQ(memory.RecentFiles(), (std::vector<std::string>{a, b}));
  EXPECT_EQ(changes, 3);
  // Kept without waiting for the window to close.
  EXPECT_EQ(TProgramMemory(store, OneScreen).RecentFiles(), (std::vector<std::string>{a, b}));
}

TEST_F(ProgramMemory, OpeningARecentFileOpensItOrDropsOneThatIsGone) {
  TProgramMemory memory(store, OneScreen);
  const std::string kept = File("kept.bin");
  const std::string gone = File("gone.bin");
  // Naming kept and then gone leaves gone at index 0 and kept at index 1.
  memory.FileNamed(kept);
  memory.FileNamed(gone);
  int changes = 0;
  memory.OnRecentChanged = [&] { ++changes; };

  memory.OpenRecent(1, session, ui);
  EXPECT_EQ(hex.FileName(), kept);
  // Indexes outside the list do nothing: no notice, no change, and the document stays.
  memory.OpenRecent(2, session, ui);  // beyond the list: nothing
  memory.OpenRecent(-1, session, ui);
  EXPECT_EQ(hex.FileName(), kept);
  EXPECT_TRUE(ui.Told.empty());
  EXPECT_EQ(changes, 0);

  ASSERT_EQ(std::remove(gone.c_str()), 0);
  // The missing file is found before the session tries to open it. A refusal notice is shown, the
  // entry is dropped and the change is saved to the store, while the session reports no error.
  memory.OpenRecent(0, session, ui);
  EXPECT_EQ(hex.FileName(), kept) << "the document stays";
  ASSERT_EQ(ui.Told.size(), 1u);
  EXPECT_EQ(ui.Told[0].Kind, TNotice::Refusal);
  EXPECT_EQ(ui.Told[0].Text, "\"" + gone + "\" no longer exists. It has been removed from the recent files.");
  EXPECT_EQ(memory.RecentFiles(), std::vector<std::string>{kept});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(TProgramMemory(store, OneScreen).RecentFiles(), std::vector<std::string>{kept});
  EXPECT_TRUE(sessionUi.Errors.empty());
}

}  // namespace
