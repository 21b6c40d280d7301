// Saves that never lose the target: every file-system call of a save is made
// to fail in turn, and every documented outcome of a failed swap is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "faulty_file_system.h"
#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"
#include "temp_folder.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

const auto OldBytes = Bytes("MZ..4.07..renderer");
const auto NewBytes = Bytes("MZ..4.08..renderer");
const auto OlderBackupBytes = Bytes("MZ..4.06..renderer");

// Attributes the target has before a save and must have after it.
#ifdef _WIN32
constexpr std::uint32_t TargetAttributes = 0x2 | 0x4 | 0x20;  // hidden, system, archive
constexpr std::uint32_t ComparedAttributes = 0x1 | 0x2 | 0x4 | 0x20;
#else
constexpr std::uint32_t TargetAttributes = 0750;
constexpr std::uint32_t ComparedAttributes = 07777;
#endif

std::uint32_t AttributesOf(const std::string& name) {
  TStoredFile stored;
  EXPECT_EQ(OperatingSystemFileSystem().Find(name, stored), TLookup::Found) << name;
  return stored.Attributes & ComparedAttributes;
}

std::string Describe(const std::vector<std::string>& calls) {
  std::string text;
  for (const auto& call : calls) text += call + " ";
  return text;
}

// The game file as it is stored, and the name the patch run asks for: the
// same file wherever names are case-insensitive, and found as such elsewhere.
constexpr const char* StoredName = "3Dfx.EXE";
constexpr const char* AskedName = "3DFX.EXE";
constexpr const char* BackupName = "3Dfx.bak";

class SafeSave : public ::testing::Test {
 protected:
  void SetUp() override { hex.Loaded(); }
  void TearDown() override { InjectWriteFailure(0); }

  // A target holding OldBytes, loaded and patched in the control; edited
  // (so that saving under its own name makes a backup) when asked.
  void PrepareExistingTarget(const TTempFolder& folder, bool edited = false) {
    const auto stored = folder.File(StoredName);
    WriteFileBytes(stored, OldBytes);
    TStoredFile attributes;
    attributes.Attributes = TargetAttributes;
    ASSERT_TRUE(OperatingSystemFileSystem().SetAttributes(stored, attributes));
    ASSERT_TRUE(hex.LoadFromFile(stored));
    if (edited) {
      hex.ChangeByte('7', '8', 7, 0);
    } else {
      hex.SetMemory(7, '8');
    }
  }

  // NewBytes loaded from a file elsewhere, to be saved under a new name.
  void PrepareNewTarget() {
    const auto source = sources.File("source.bin");
    WriteFileBytes(source, NewBytes);
    ASSERT_TRUE(hex.LoadFromFile(source));
  }

  TTempFolder sources{"safe-save-source"};
  THeadlessHost host;
  THexEditor hex{host};
  TFaultyFileSystem fileSystem;
};

enum class TBackup : std::uint8_t { None, First, OverAnOlderOne };

struct TScenario {
  const char* Name;
  bool TargetExists;
  bool FolderRefusesNewFiles;
  TBackup Backup = TBackup::None;
  bool SwapKeepsBackup = false;
  bool CannotKeepOldFile = false;
};

constexpr TScenario Scenarios[] = {
    {"ReplacingTheTarget", true, false},
    {"WritingANewFile", false, false},
    {"WritingInPlace", true, true},
    {"ReplacingWithAFirstBackup", true, false, TBackup::First},
    {"ReplacingWithABackupOverAnOlderOne", true, false, TBackup::OverAnOlderOne},
    {"ReplacingAsWindowsSwaps", true, false, TBackup::None, true},
    {"ReplacingWithABackupAsWindowsSwaps", true, false, TBackup::OverAnOlderOne, true},
    {"WritingANewFileAsWindowsSwaps", false, false, TBackup::None, true},
    {"ReplacingWithABackupCopiedWhereTheOldFileCannotBeKept", true, false, TBackup::OverAnOlderOne, false, true},
};

void PrintTo(const TScenario& scenario, std::ostream* out) { *out << scenario.Name; }

class SaveWithFailingCall : public SafeSave, public ::testing::WithParamInterface<TScenario> {};

// A clean save first counts the calls; then each of them fails in turn, on a
// fresh folder, and what is left on disk is checked: the target whole under
// its name, an older backup as it was, and no other file.
TEST_P(SaveWithFailingCall, LeavesAWholeTargetUnderItsNameAndNoStrayFile) {
  const TScenario scenario = GetParam();
  if (!scenario.TargetExists) PrepareNewTarget();
  fileSystem.CreateAlwaysFails = scenario.FolderRefusesNewFiles ? TCreateFailure::AccessDenied : TCreateFailure::None;
  const bool backup = scenario.Backup != TBackup::None;
  const std::string savedName = scenario.TargetExists ? StoredName : "NEW.EXE";
  // A backup is made only under the document's own name.
  const std::string askedName = !scenario.TargetExists ? "NEW.EXE" : backup ? StoredName : AskedName;
  const auto prepare = [&](const TTempFolder& folder) {
    if (scenario.TargetExists) PrepareExistingTarget(folder, backup);
    if (scenario.Backup == TBackup::OverAnOlderOne) WriteFileBytes(folder.File(BackupName), OlderBackupBytes);
    fileSystem.Reset();
    fileSystem.SwapKeepsBackup = scenario.SwapKeepsBackup;
    fileSystem.CannotKeepOldFile = scenario.CannotKeepOldFile;
  };
  // Listings are sorted: "3Dfx.EXE" comes before "3Dfx.bak".
  std::vector<std::string> wholeListing{savedName};
  if (scenario.Backup == TBackup::OverAnOlderOne) wholeListing = {savedName, BackupName};
  const std::vector<std::string> savedListing = backup ? std::vector<std::string>{savedName, BackupName} : wholeListing;

  int callCount = 0;
  {
    TTempFolder folder("safe-save");
    prepare(folder);
    ASSERT_TRUE(hex.SaveToFile(folder.File(askedName)));
    EXPECT_EQ(Listing(folder), savedListing);
    EXPECT_EQ(ReadFileBytes(folder.File(savedName)), NewBytes);
    if (backup) {
      EXPECT_EQ(ReadFileBytes(folder.File(BackupName)), OldBytes);
    }
    if (scenario.TargetExists) {
      EXPECT_EQ(AttributesOf(folder.File(savedName)), TargetAttributes);
    }
    callCount = static_cast<int>(fileSystem.Calls.size());
    EXPECT_GE(callCount, backup ? 8 : 4) << Describe(fileSystem.Calls);
  }

  for (int failing = 1; failing <= callCount; ++failing) {
    TTempFolder folder("safe-save");
    prepare(folder);
    fileSystem.FailCall(failing);
    const bool saved = hex.SaveToFile(folder.File(askedName));
    const std::string context = "failing call " + std::to_string(failing) + " of " + Describe(fileSystem.Calls);
    ASSERT_EQ(fileSystem.FailedCalls.size(), 1u) << context;

    if (fileSystem.FailedCalls[0] == "Remove") {
      // Only the cleanup after a finished swap removes anything on success:
      // the target is saved, and the file it could not remove stays.
      EXPECT_TRUE(saved) << context;
      EXPECT_EQ(ReadFileBytes(folder.File(savedName)), NewBytes) << context;
      ASSERT_EQ(fileSystem.RefusedRemovals.size(), 1u) << context;
      auto expected = savedListing;
      expected.push_back(Utf8FromPath(PathFromUtf8(fileSystem.RefusedRemovals[0]).filename()));
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Listing(folder), expected) << context;
      continue;
    }
    EXPECT_FALSE(saved) << context;
    // A failed save tells why.
    EXPECT_NE(hex.LastFileError().Kind, TFileErrorKind::None) << context;
    if (!scenario.TargetExists) {
      EXPECT_EQ(Listing(folder), std::vector<std::string>{}) << context;
      continue;
    }
    EXPECT_EQ(Listing(folder), wholeListing) << context;
    if (scenario.Backup == TBackup::OverAnOlderOne) {
      EXPECT_EQ(ReadFileBytes(folder.File(BackupName)), OlderBackupBytes) << context;
    }
    EXPECT_EQ(AttributesOf(folder.File(savedName)), TargetAttributes) << context;
    const auto bytes = ReadFileBytes(folder.File(savedName));
    if (scenario.FolderRefusesNewFiles) {
      // Writing in place promises no more than a copy: old or new bytes here,
      // since every injected failure falls between whole steps.
      EXPECT_TRUE(bytes == OldBytes || bytes == NewBytes) << context;
    } else {
      EXPECT_EQ(bytes, OldBytes) << context;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, SaveWithFailingCall, ::testing::ValuesIn(Scenarios),
                         [](const auto& scenario) { return std::string(scenario.param.Name); });

struct TSwapCase {
  const char* Name;
  TFaultyFileSystem::TSwapFault Fault;
  int FailingRenames;  // recovery renames that fail as well
  bool NewBytesInPlace;
};

constexpr TSwapCase SwapCases[] = {
    {"1175 or 1176 with a backup name: nothing moved", TFaultyFileSystem::TSwapFault::NothingMoved, 0, false},
    {"1176 without a backup name: the target is gone", TFaultyFileSystem::TSwapFault::TargetDeleted, 0, true},
    {"1177: the target is under the backup name", TFaultyFileSystem::TSwapFault::TargetMovedAside, 0, false},
    {"1177, and the old file cannot be moved back", TFaultyFileSystem::TSwapFault::TargetMovedAside, 1, true},
};

TEST_F(SafeSave, FailedSwapPutsAWholeFileBackUnderTheTargetsName) {
  for (const auto& c : SwapCases) {
    TTempFolder folder("safe-save-swap");
    PrepareExistingTarget(folder);
    fileSystem.Reset();
    fileSystem.SwapFault = c.Fault;
    fileSystem.FailCall("Swap", 1);
    for (int rename = 1; rename <= c.FailingRenames; ++rename) fileSystem.FailCall("Rename", rename);

    EXPECT_FALSE(hex.SaveToFile(folder.File(AskedName))) << c.Name;
    EXPECT_EQ(Listing(folder), std::vector<std::string>{StoredName}) << c.Name << ": " << Describe(fileSystem.Calls);
    EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), c.NewBytesInPlace ? NewBytes : OldBytes) << c.Name;
  }
}

// The backup cannot take its name, and putting the old bytes back under the
// target's name fails too, in each way a swap fails: a whole file stays under
// the target's name, the older backup stays, and the old bytes are never lost.
TEST_F(SafeSave, FailedBackupWhoseOldBytesCannotGoBackLosesNothing) {
  struct TCase {
    const char* Name;
    TFaultyFileSystem::TSwapFault Fault;
    bool RenameFails;
    bool NewBytesInPlace;  // the old bytes then stay in a side file beside it
  };
  constexpr TCase cases[] = {
      {"nothing moved", TFaultyFileSystem::TSwapFault::NothingMoved, false, true},
      {"the target is gone", TFaultyFileSystem::TSwapFault::TargetDeleted, false, false},
      {"the target is under the backup name", TFaultyFileSystem::TSwapFault::TargetMovedAside, false, false},
      {"the target is under the backup name, and the old bytes cannot take its name",
       TFaultyFileSystem::TSwapFault::TargetMovedAside, true, true},
  };
  for (const TCase& c : cases) {
    TTempFolder folder("safe-save-backup-back");
    PrepareExistingTarget(folder, true);
    WriteFileBytes(folder.File(BackupName), OlderBackupBytes);
    fileSystem.Reset();
    // Where the old file cannot be kept, its bytes are copied to a side file,
    // which goes back over the target when the backup fails.
    fileSystem.CannotKeepOldFile = true;
    fileSystem.SwapFault = c.Fault;
    fileSystem.FailCall("Replace", 1);
    fileSystem.FailCall("Swap", 2);
    if (c.RenameFails) fileSystem.FailCall("Rename", 1);

    EXPECT_FALSE(hex.SaveToFile(folder.File(StoredName))) << c.Name;
    const std::string context = std::string(c.Name) + ": " + Describe(fileSystem.Calls);
    EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), c.NewBytesInPlace ? NewBytes : OldBytes) << context;
    EXPECT_EQ(ReadFileBytes(folder.File(BackupName)), OlderBackupBytes) << context;
    std::vector<std::string> others;
    for (const auto& name : Listing(folder))
      if (name != StoredName && name != BackupName) others.push_back(name);
    ASSERT_EQ(others.size(), c.NewBytesInPlace ? 1u : 0u) << context << Describe(others);
    if (c.NewBytesInPlace) {
      EXPECT_EQ(ReadFileBytes(folder.File(others[0])), OldBytes) << context;
    }
  }
}

// A swap that moved the old file aside leaves nothing of it behind.
TEST_F(SafeSave, SwapThatKeptABackupLeavesOnlyTheTarget) {
  TTempFolder folder("safe-save-swap");
  PrepareExistingTarget(folder);
  fileSystem.Reset();
  fileSystem.SwapKeepsBackup = true;
  ASSERT_TRUE(hex.SaveToFile(folder.File(AskedName)));
  EXPECT_EQ(Listing(folder), std::vector<std::string>{StoredName});
  EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), NewBytes);
}

// When no file can be put back under the target's name, neither copy is
// deleted: the old bytes stay under the backup name, the new ones under the
// temporary name.
TEST_F(SafeSave, SwapThatCannotBeUndoneKeepsBothCopies) {
  TTempFolder folder("safe-save-swap");
  PrepareExistingTarget(folder);
  fileSystem.SwapFault = TFaultyFileSystem::TSwapFault::TargetMovedAside;
  fileSystem.FailCall("Swap", 1);
  fileSystem.FailCall("Rename", 1);
  fileSystem.FailCall("Rename", 2);

  EXPECT_FALSE(hex.SaveToFile(folder.File(AskedName)));
  const auto names = Listing(folder);
  ASSERT_EQ(names.size(), 2u) << Describe(names);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return name.ends_with(".old"); }),
            1);
  for (const auto& name : names) {
    EXPECT_EQ(name.rfind(std::string(StoredName) + ".", 0), 0u) << name;
    const bool backup = name.ends_with(".old");
    EXPECT_TRUE(backup || name.ends_with(".tmp")) << name;
    EXPECT_EQ(ReadFileBytes(folder.File(name)), backup ? OldBytes : NewBytes) << name;
  }
}

class SaveKeepingTheOldFile : public SafeSave {
 protected:
  // An edited target beside an older backup, saved with a backup.
  void Prepare(const TTempFolder& folder, bool swapAsWindows) {
    PrepareExistingTarget(folder, true);
    WriteFileBytes(folder.File(BackupName), OlderBackupBytes);
    fileSystem.Reset();
    fileSystem.SwapKeepsBackup = swapAsWindows;
  }
};

// The old file itself becomes the backup: the save copies the document once
// and the old bytes not at all, unless the file system cannot keep the file.
TEST_F(SaveKeepingTheOldFile, WritesTheBytesOnce) {
  for (const bool cannotKeep : {false, true}) {
    TTempFolder folder("safe-save-once");
    Prepare(folder, false);
    fileSystem.CannotKeepOldFile = cannotKeep;
#ifndef _WIN32
    struct stat old {};
    ASSERT_EQ(::stat(folder.File(StoredName).c_str(), &old), 0);
#endif
    ASSERT_TRUE(hex.SaveToFile(folder.File(StoredName))) << cannotKeep;
    EXPECT_EQ(std::count(fileSystem.Calls.begin(), fileSystem.Calls.end(), "Copy"), cannotKeep ? 2 : 1)
        << Describe(fileSystem.Calls);
    EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), NewBytes);
    EXPECT_EQ(ReadFileBytes(folder.File(BackupName)), OldBytes);
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{StoredName, BackupName}));
    EXPECT_EQ(AttributesOf(folder.File(StoredName)), TargetAttributes);
#ifndef _WIN32
    struct stat backup {};
    ASSERT_EQ(::stat(folder.File(BackupName).c_str(), &backup), 0);
    EXPECT_EQ(backup.st_ino == old.st_ino, !cannotKeep);
    EXPECT_EQ(backup.st_nlink, 1u);
#endif
  }
}

// A file with a second name keeps it, and its backup is a file of its own.
#ifndef _WIN32
TEST_F(SaveKeepingTheOldFile, FileWithAnotherNameGetsACopiedBackup) {
  TTempFolder folder("safe-save-linked");
  Prepare(folder, false);
  ASSERT_EQ(::link(folder.File(StoredName).c_str(), folder.File("other").c_str()), 0);
  ASSERT_TRUE(hex.SaveToFile(folder.File(StoredName)));
  EXPECT_EQ(ReadFileBytes(folder.File("other")), OldBytes);
  EXPECT_EQ(ReadFileBytes(folder.File(BackupName)), OldBytes);
  struct stat other {};
  struct stat backup {};
  ASSERT_EQ(::stat(folder.File("other").c_str(), &other), 0);
  ASSERT_EQ(::stat(folder.File(BackupName).c_str(), &backup), 0);
  EXPECT_NE(backup.st_ino, other.st_ino);
  EXPECT_EQ(Listing(folder), (std::vector<std::string>{StoredName, BackupName, "other"}));
}
#endif

// Between the swap and the backup's rename: a backup that cannot take its
// name puts the old file back under the target's and leaves the older
// backup as it was; where that rename fails too, the target keeps the new
// bytes and the old ones stay in the side file.
TEST_F(SaveKeepingTheOldFile, FailureBetweenTheRenamesKeepsTheOlderBackup) {
  struct TCase {
    const char* Name;
    bool SwapAsWindows;
    const char* FailingStep;
    int FailingCalls;
  };
  constexpr TCase cases[] = {
      {"backup rename fails", false, "Replace", 1},
      {"backup rename fails, Windows swap", true, "Replace", 1},
      {"putting the old file back fails too", false, "Replace", 2},
      {"putting the old file back fails too, Windows swap", true, "Replace", 2},
      {"the swap fails, nothing moved", false, "SwapKeepingOld", 1},
  };
  for (const auto& c : cases) {
    TTempFolder folder("safe-save-between");
    Prepare(folder, c.SwapAsWindows);
    for (int call = 1; call <= c.FailingCalls; ++call) fileSystem.FailCall(c.FailingStep, call);
    EXPECT_FALSE(hex.SaveToFile(folder.File(StoredName))) << c.Name;
    EXPECT_EQ(hex.LastFileError().Kind, TFileErrorKind::AccessDenied) << c.Name;
    EXPECT_EQ(ReadFileBytes(folder.File(BackupName)), OlderBackupBytes) << c.Name;
    EXPECT_EQ(AttributesOf(folder.File(StoredName)), TargetAttributes) << c.Name;
    const auto names = Listing(folder);
    if (c.FailingCalls == 1) {
      EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), OldBytes) << c.Name;
      EXPECT_EQ(names, (std::vector<std::string>{StoredName, BackupName})) << c.Name << ": " << Describe(names);
      continue;
    }
    EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), NewBytes) << c.Name;
    ASSERT_EQ(names.size(), 3u) << c.Name << ": " << Describe(names);
    EXPECT_TRUE(names[1].ends_with(".old")) << names[1];
    EXPECT_EQ(ReadFileBytes(folder.File(names[1])), OldBytes) << c.Name;
  }
}

// A swap that moved the old file aside and failed to move the new one in
// puts the old file back; the older backup stays.
TEST_F(SaveKeepingTheOldFile, FailedSwapPutsTheOldFileBack) {
  for (const auto fault :
       {TFaultyFileSystem::TSwapFault::NothingMoved, TFaultyFileSystem::TSwapFault::TargetMovedAside}) {
    TTempFolder folder("safe-save-swap");
    Prepare(folder, true);
    fileSystem.SwapFault = fault;
    fileSystem.FailCall("SwapKeepingOld", 1);
    EXPECT_FALSE(hex.SaveToFile(folder.File(StoredName)));
    EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), OldBytes);
    EXPECT_EQ(ReadFileBytes(folder.File(BackupName)), OlderBackupBytes);
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{StoredName, BackupName})) << Describe(fileSystem.Calls);
  }
}

// Both paths leave exactly the new bytes, whether the document grew or shrank.
TEST_F(SafeSave, BothPathsLeaveExactlyTheNewBytes) {
  struct TSizeCase {
    bool InPlace;
    std::size_t OldSize, NewSize;
  };
  constexpr std::size_t Block = std::size_t{1} << 20;
  constexpr TSizeCase cases[] = {
      {false, 10, 3 * Block + 5}, {false, 3 * Block + 5, 10}, {true, 10, 3 * Block + 5}, {true, 3 * Block + 5, 10}};
  for (const auto& c : cases) {
    TTempFolder folder("safe-save-size");
    const auto target = folder.File("game.dat");
    WriteFileBytes(target, std::vector<std::uint8_t>(c.OldSize, 0xAA));
    std::vector<std::uint8_t> content(c.NewSize);
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<std::uint8_t>(i * 31 + i / 4099);
    const auto source = sources.File("content.bin");
    WriteFileBytes(source, content);
    auto stream = TFileStream::Open(source, TFileStream::TOpenMode::ReadShared);
    fileSystem.Reset();
    fileSystem.CreateAlwaysFails = c.InPlace ? TCreateFailure::AccessDenied : TCreateFailure::None;

    const std::string context =
        (c.InPlace ? "in place " : "replacing ") + std::to_string(c.OldSize) + " -> " + std::to_string(c.NewSize);
    ASSERT_TRUE(SaveStreamToFile(*stream, static_cast<std::int64_t>(content.size()), target)) << context;
    EXPECT_TRUE(ReadFileBytes(target) == content) << context;
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"game.dat"}) << context;
    EXPECT_EQ(std::count(fileSystem.Calls.begin(), fileSystem.Calls.end(), "Swap"), c.InPlace ? 0 : 1) << context;
  }
}

// A folder that refuses new files gives up unless the target itself exists:
// there is nothing to write in place.
TEST_F(SafeSave, RefusingFolderWithoutTheTargetFailsCleanly) {
  TTempFolder folder("safe-save-refused");
  PrepareNewTarget();
  fileSystem.CreateAlwaysFails = TCreateFailure::AccessDenied;
  EXPECT_FALSE(hex.SaveToFile(folder.File("NEW.EXE")));
  EXPECT_EQ(Listing(folder), std::vector<std::string>{});
}

// Temporary names that are taken are skipped; a folder full of them fails the
// save without touching the target.
TEST_F(SafeSave, TakenTemporaryNamesAreSkipped) {
  struct TTakenCase {
    int TakenNames;
    bool Saved;
  };
  constexpr TTakenCase cases[] = {{3, true}, {64, false}};
  for (const auto& c : cases) {
    TTempFolder folder("safe-save-taken");
    PrepareExistingTarget(folder);
    fileSystem.Reset();
    fileSystem.CreateFault = TCreateFailure::Exists;
    for (int taken = 1; taken <= c.TakenNames; ++taken) fileSystem.FailCall("CreateNew", taken);
    EXPECT_EQ(hex.SaveToFile(folder.File(AskedName)), c.Saved) << c.TakenNames;
    EXPECT_EQ(ReadFileBytes(folder.File(StoredName)), c.Saved ? NewBytes : OldBytes) << c.TakenNames;
    EXPECT_EQ(Listing(folder), std::vector<std::string>{StoredName}) << c.TakenNames;
    EXPECT_EQ(std::count(fileSystem.Calls.begin(), fileSystem.Calls.end(), "CreateNew"), std::min(c.TakenNames + 1, 64))
        << c.TakenNames;
  }
}

}  // namespace
