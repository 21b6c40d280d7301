// "Fix it" end to end on a game folder, with the update program and the
// message dialogs stood in for.
#include <gtest/gtest.h>

#include <functional>

#include "app/instalace.h"
#include "platform/headless/headless_host.h"
#include "stand_in_platform.h"
#include "temp_folder.h"

namespace {

// Messages are compared byte for byte with the program's, double blank included.
constexpr const char* kNotGameFolder = "Toto není herní adresář";
constexpr const char* kFinalNotice =
    "Toto je neoficiální update -  pokud chcete po jeho instalaci nainstalovavat oficiální patch, musíte hru "
    "nejprve ODINSTALOVAT a poté znovu nainstalovat.";

// Fills with 'x' and copies four pattern bytes at each position; each position needs at least four
// bytes before the end. A patch turns the fourth byte, '7', into '8'.
std::vector<std::uint8_t> WithPatternAt(std::size_t size, std::initializer_list<std::size_t> positions,
                                        const char* pattern = "4.07") {
  std::vector<std::uint8_t> bytes(size, 'x');
  for (std::size_t position : positions) std::copy(pattern, pattern + 4, bytes.begin() + position);
  return bytes;
}

class PatchRun : public ::testing::Test {
 protected:
  // A 1000-byte Korvane.exe marks the folder as the game's without being the 95,232-byte old
  // executable, so no update runs unless a test resizes it.
  void SetUp() override {
    GameFolder.clear();
    ProgramDrive = 'D';
    WriteFileBytes(game.File("Korvane.exe"), std::vector<std::uint8_t>(1000, 0));
  }
  void Press() {
    edit.SetText(game.Path());
    form.Button1Click(&form);
  }
  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& message : platform.Messages) texts.push_back(message.first);
    return texts;
  }

  TTempFolder game{"game"};
  TStandInPlatform platform;
  TMemoryTextControl edit{"Edit1"};
  THeadlessHost hexHost;
  // Declared last, so it is constructed after the members it holds references to.
  TForm1 form{platform, edit, hexHost};
};

TEST_F(PatchRun, NotTheGameFolderChangesNothingAndKeepsTheWindow) {
  // Without Korvane.exe the folder is refused even though a renderer exists.
  RemoveFile(game.File("Korvane.exe"));
  WriteFileBytes(game.File("D3D.EXE"), WithPatternAt(100, {10}));
  Press();
  ASSERT_EQ(platform.Messages.size(), 1u);
  EXPECT_EQ(platform.Messages[0].first, kNotGameFolder);
  EXPECT_EQ(platform.Messages[0].second, mtError);
  // No termination: the window stays for another try.
  EXPECT_EQ(platform.Terminations, 0);
  EXPECT_EQ(ReadFileBytes(game.File("D3D.EXE")), WithPatternAt(100, {10}));
}

TEST_F(PatchRun, PatchesEachRendererThatExistsAndEnds) {
  WriteFileBytes(game.File("D3D.EXE"), WithPatternAt(5000, {1, 3000}));
  WriteFileBytes(game.File("software.exe"), WithPatternAt(300, {200}));
  // A read-only renderer must still be patched.
  MakeReadOnly(game.File("software.exe"));
  Press();

  auto d3d = WithPatternAt(5000, {1, 3000});
  // Pattern at 1, so its '7' is at 4. The one at 3000 stays.
  d3d[4] = '8';
  EXPECT_EQ(ReadFileBytes(game.File("D3D.EXE")), d3d) << "only the first occurrence changes";
  auto software = WithPatternAt(300, {200});
  software[203] = '8';
  EXPECT_EQ(ReadFileBytes(game.File("software.exe")), software);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kFinalNotice});
  EXPECT_EQ(platform.Messages.back().second, mtInformation);
  EXPECT_EQ(platform.Terminations, 1);
  EXPECT_TRUE(platform.Started.empty()) << "the update runs only for the old main executable";
  for (const char* backup : {"D3D.bak", "software.bak"}) EXPECT_FALSE(FileExists(game.File(backup)));
}

// Where the only "4.07" of a renderer lies decides whether it is patched.
struct PatternCase {
  std::size_t size;
  std::size_t position;
  bool patched;
};

// The search starts at 1. A pattern at 1999997 occupies bytes up to 2,000,000 and is found; one at
// 1999998 reaches 2,000,001 and is not.
constexpr PatternCase kPatternCases[] = {
    {100, 0, false},                // before the search range
    {100, 1, true},                 // first position searched
    {2000010, 1999997, true},       // ends at 2,000,000
    {2000010, 1999998, false},      // ends at 2,000,001
};

TEST_F(PatchRun, SearchRangeIsOneToTwoMillion) {
  for (const auto& c : kPatternCases) {
    // Each case writes the file afresh and clears the messages, so it is an independent run.
    platform.Messages.clear();
    const auto name = game.File("D3D.EXE");
    WriteFileBytes(name, WithPatternAt(c.size, {c.position}));
    Press();
    auto expected = WithPatternAt(c.size, {c.position});
    if (c.patched) expected[c.position + 3] = '8';
    EXPECT_EQ(ReadFileBytes(name) == expected, true) << "position " << c.position;
    const auto texts = MessageTexts();
    ASSERT_FALSE(texts.empty());
    // An unpatched file shows up as the "already modified" message first.
    EXPECT_EQ(texts.front() == "Soubor " + name + " je již upraven.", !c.patched) << "position " << c.position;
  }
}

// The first press changes byte 11 (8 + 3), the second byte 43 (40 + 3). The third finds no "4.07"
// left and reports that as information, not an error.
TEST_F(PatchRun, EachRunChangesTheNextOccurrenceThenReportsAlreadyPatched) {
  const auto name = game.File("3Dfx.EXE");
  WriteFileBytes(name, WithPatternAt(64, {8, 40}));
  Press();
  Press();
  auto expected = WithPatternAt(64, {8, 40});
  expected[11] = expected[43] = '8';
  EXPECT_EQ(ReadFileBytes(name), expected);
  platform.Messages.clear();
  Press();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Soubor " + name + " je již upraven.", kFinalNotice}));
  EXPECT_EQ(platform.Messages[0].second, mtInformation);
  EXPECT_EQ(ReadFileBytes(name), expected);
}

TEST_F(PatchRun, LockedRendererIsReportedAndTheRunGoesOn) {
  const auto locked = game.File("D3D.EXE");
  WriteFileBytes(locked, WithPatternAt(50, {20}));
  WriteFileBytes(game.File("software.exe"), WithPatternAt(50, {20}));
  // The exclusive open makes the program's own open fail; the error names that file, and the next
  // renderer is still patched.
  auto holder = TFileStream::Open(locked, TFileStream::TOpenMode::ReadWriteExclusive);
  Press();
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Chyba během upravování souboru " + locked, kFinalNotice}));
  EXPECT_EQ(platform.Messages[0].second, mtError);
  // Releasing the lock lets the test read the file back.
  holder.reset();
  EXPECT_EQ(ReadFileBytes(locked), WithPatternAt(50, {20}));
  EXPECT_EQ(ReadFileBytes(game.File("software.exe"))[23], '8');
}

// The update runs exactly for a main executable of 95,232 bytes, and the
// patching starts only after it has ended.
TEST_F(PatchRun, UpdateRunsFirstOnlyForTheOldMainExecutable) {
  for (const std::size_t size : {95231u, 95232u, 95233u}) {
    platform.Started.clear();
    WriteFileBytes(game.File("Korvane.exe"), std::vector<std::uint8_t>(size, 0));
    WriteFileBytes(game.File("D3D.EXE"), WithPatternAt(50, {20}));
    std::vector<std::uint8_t> seenDuringUpdate;
    // Runs inside WaitPumpingMessages, so the copy shows D3D.EXE while the update is still
    // running.
    platform.WhileUpdateRuns = [&] { seenDuringUpdate = ReadFileBytes(game.File("D3D.EXE")); };
    Press();
    if (size == 95232) {
      // The update lies on drive D, the letter SetUp puts in ProgramDrive.
      ASSERT_EQ(platform.Started, std::vector<std::string>{R"(D:\Updates\Korvane\kor_1_2.exe)"});
      EXPECT_EQ(platform.StartFolder, R"(D:\Updates\Korvane\)");
      // 1 is SW_SHOWNORMAL.
      EXPECT_EQ(platform.ShowCmd, 1);
      EXPECT_EQ(seenDuringUpdate, WithPatternAt(50, {20})) << "patched before the update ended";
      // Hourglass for the wait, then back to the default.
      EXPECT_EQ(platform.Cursors, (std::vector<TCursor>{crHourGlass, crDefault}));
    } else {
      EXPECT_TRUE(platform.Started.empty()) << size;
    }
    // The renderer is patched whatever the main executable's size.
    EXPECT_EQ(ReadFileBytes(game.File("D3D.EXE"))[23], '8') << size;
  }
}

TEST_F(PatchRun, MissingUpdateIsSkippedSilently) {
  WriteFileBytes(game.File("Korvane.exe"), std::vector<std::uint8_t>(95232, 0));
  // StartProcess returns null; no message follows, and the cursor still returns to the default.
  platform.UpdateStartable = false;
  Press();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kFinalNotice});
  EXPECT_EQ(platform.Cursors.back(), crDefault);
}

TEST_F(PatchRun, PressDuringTheUpdatesWaitStartsNoSecondRun) {
  WriteFileBytes(game.File("Korvane.exe"), std::vector<std::uint8_t>(95232, 0));
  const auto name = game.File("D3D.EXE");
  WriteFileBytes(name, WithPatternAt(64, {8, 40}));
  // A click during the wait must not start a nested run. So only one occurrence changes, one
  // process starts and one termination happens.
  platform.WhileUpdateRuns = [&] { form.Button1Click(&form); };
  Press();
  auto expected = WithPatternAt(64, {8, 40});
  expected[11] = '8';
  EXPECT_EQ(ReadFileBytes(name), expected) << "only the first occurrence changes in one run";
  EXPECT_EQ(platform.Terminations, 1);
  EXPECT_EQ(platform.Started.size(), 1u);
}

// With no renderer present, the run still shows the notice and ends.
TEST_F(PatchRun, NoRendererGivesOnlyTheFinalNotice) {
  Press();
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kFinalNotice});
  EXPECT_EQ(platform.Terminations, 1);
}

}  // namespace
