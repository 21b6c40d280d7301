// Loading into the working copy, saving back, and the stream primitives.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"
#include "temp_folder.h"

namespace {

// Each char of text becomes one byte, in order; an empty view gives an empty vector.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Each test gets a fresh temporary folder, a headless host and an editor built on that host.
// Members are built in declaration order, so host must stay declared before hex.
class WorkingCopy : public ::testing::Test {
 protected:
  // Loaded gives the editor the starting document a stored form gets, so every test begins from
  // "Untitled", as NewEmptyDocumentCannotBeSavedAndSaysSo checks.
  void SetUp() override { hex.Loaded(); }
  // Clears any injected failure even when an assertion ended the test early, so later tests do not
  // inherit failing writes.
  void TearDown() override { InjectWriteFailure(0); }

  // Reads the whole document in one ReadBlockAt call; the count is an int, which holds for the few
  // megabytes these tests load.
  std::vector<std::uint8_t> Document() {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(hex.DataSize()));
    hex.ReadBlockAt(bytes.data(), 0, static_cast<int>(bytes.size()));
    return bytes;
  }

  TTempFolder folder{"working-copy"};
  THeadlessHost host;
  THexEditor hex{host};
};

// Modified and a marker are set first to show what loading resets (Modified) and what it keeps
// (the marker).
TEST_F(WorkingCopy, LoadBringsTheFileInAndResetsTheDocumentState) {
  const auto name = folder.File("D3D.EXE");
  WriteFileBytes(name, Bytes("xx4.07yy"));
  int notifications = 0;
  hex.OnStateChanged = [&](TObject*) { ++notifications; };
  hex.Modified = true;
  hex.Markers[3] = 5;

  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_EQ(Document(), Bytes("xx4.07yy"));
  EXPECT_EQ(hex.FileName, name);
  EXPECT_FALSE(hex.ReadOnlyFile);
  EXPECT_FALSE(hex.Modified);
  EXPECT_EQ(notifications, 1) << "ResetUndo notifies at once";
  EXPECT_EQ(hex.Markers[3], 5) << "markers survive loading";
  EXPECT_EQ(hex.RowCount(), 1);
  EXPECT_EQ(hex.Cursor(), crIBeam) << "hourglass restored";
  // The hourglass must have been shown at some point during the load, not merely be absent at the
  // end.
  EXPECT_EQ(std::find(host.CursorChanges.begin(), host.CursorChanges.end(), crHourGlass) != host.CursorChanges.end(),
            true);
}

TEST_F(WorkingCopy, MissingFileLeavesTheDocumentAsItWas) {
  const auto name = folder.File("a.bin");
  WriteFileBytes(name, Bytes("abc"));
  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_FALSE(hex.LoadFromFile(folder.File("missing.bin")));
  EXPECT_FALSE(hex.LoadFromFile(folder.Path()));  // a folder is not a file
  EXPECT_EQ(Document(), Bytes("abc"));
  EXPECT_EQ(hex.FileName, name);
  // A failed load leaves the bytes and FileName alone but sets ReadOnlyFile.
  EXPECT_TRUE(hex.ReadOnlyFile);
}

// Edits go to the working copy only: the document reads "4.08" while the read-only source still
// holds "4.07".
TEST_F(WorkingCopy, ReadOnlySourceGivesAWritableCopy) {
  const auto name = folder.File("ro.bin");
  WriteFileBytes(name, Bytes("4.07"));
  MakeReadOnly(name);
  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_TRUE(hex.ReadOnlyFile);
  hex.SetMemory(3, '8');
  EXPECT_EQ(Document(), Bytes("4.08"));
  EXPECT_EQ(ReadFileBytes(name), Bytes("4.07"));
}

TEST_F(WorkingCopy, FileSharedForReadingByAnotherLoadsReadOnly) {
  const auto name = folder.File("shared.bin");
  WriteFileBytes(name, Bytes("data"));
  // other keeps the file open for shared reading until the test ends, so it is still held during
  // the load.
  auto other = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_TRUE(hex.ReadOnlyFile);
  EXPECT_EQ(Document(), Bytes("data"));
}

// 1 << 31 is 2147483648 bytes, one more than the largest int. The inner block closes the stream
// before anything loads it.
TEST_F(WorkingCopy, FileOfTwoGibibytesIsRefusedWithoutCopying) {
  const auto name = folder.File("huge.bin");
  {
    auto sparse = TFileStream::Open(name, TFileStream::TOpenMode::CreateExclusive);
    sparse->SetSize(std::int64_t{1} << 31);
  }
  const auto small = folder.File("small.bin");
  WriteFileBytes(small, Bytes("keep"));
  ASSERT_TRUE(hex.LoadFromFile(small));
  ASSERT_FALSE(hex.ReadOnlyFile);
  EXPECT_FALSE(hex.LoadFromFile(name));
  EXPECT_EQ(Document(), Bytes("keep"));
  EXPECT_EQ(hex.FileName, small);
  EXPECT_TRUE(hex.ReadOnlyFile) << "a refused load changes nothing but ReadOnlyFile";
  // The working copy still holds the four bytes of small.bin, so the refused load never began
  // copying.
  EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(hex.WorkingFileName)), 4u);
}

// Loads that end with an empty document: the old selection would name bytes
// that no longer exist.
struct EmptyingLoad {
  // Printed beside each failing check to tell the two loads apart.
  const char* name;
  std::vector<std::uint8_t> bytes;
  int failingWrite;  // 0: no failure
};

// Each pass selects bytes 0 to 3 (SelLength 4) in a ten-byte document. It then loads something
// that leaves the document empty, and every selection field must fall back to -1.
TEST_F(WorkingCopy, LoadThatEndsEmptyClearsTheSelection) {
  const EmptyingLoad loads[] = {{"empty file", {}, 0}, {"copy failing midway", Bytes("abcdef"), 1}};
  for (const auto& load : loads) {
    const auto before = folder.File("before.bin");
    WriteFileBytes(before, Bytes("0123456789"));
    ASSERT_TRUE(hex.LoadFromFile(before));
    hex.SetSelEnd(3);
    ASSERT_EQ(hex.SelLength(), 4) << load.name;

    const auto name = folder.File("next.bin");
    WriteFileBytes(name, load.bytes);
    // Failing the first write leaves an empty working copy, as CopyFailingMidway shows. The result
    // of the load is not checked because only the emptied state matters here.
    InjectWriteFailure(load.failingWrite);
    hex.LoadFromFile(name);
    InjectWriteFailure(0);

    ASSERT_EQ(hex.DataSize(), 0) << load.name;
    EXPECT_EQ(hex.SelAnchor, -1) << load.name;
    EXPECT_EQ(hex.SelStart, -1) << load.name;
    EXPECT_EQ(hex.SelEnd, -1) << load.name;
    EXPECT_EQ(hex.SelLength(), 0) << load.name;
    EXPECT_FALSE(hex.IsSelected(0)) << load.name;
    EXPECT_FALSE(hex.Selecting) << load.name;
  }
}

// After a failed copy the editor is an empty "Untitled" document. Writing at offset 0 throws
// because no byte exists, and Find reports -1 rather than reading anything.
TEST_F(WorkingCopy, CopyFailingMidwayIsNotASuccessAndLeavesAUsableControl) {
  const auto name = folder.File("a.bin");
  WriteFileBytes(name, Bytes("abcdef"));
  InjectWriteFailure(1);
  EXPECT_FALSE(hex.LoadFromFile(name));
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_EQ(hex.FileName, "Untitled");
  EXPECT_THROW(hex.SetMemory(0, 1), Exception);
  EXPECT_EQ(hex.Find(Bytes("ab").data(), 2, 0, 10, false, false), -1);
  // And the next load works again.
  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_EQ(Document(), Bytes("abcdef"));
}

// A link already waits at the working file's name, pointing to victim. The load must put a new
// file there (owner read and write only, 0600) instead of writing through the link.
TEST_F(WorkingCopy, WorkingFileIsNeverOpenedThroughAPlantedLink) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
  const auto victim = folder.File("victim.bin");
  WriteFileBytes(victim, Bytes("precious"));
  std::filesystem::create_symlink(PathFromUtf8(victim), PathFromUtf8(hex.WorkingFileName));
  const auto name = folder.File("doc.bin");
  WriteFileBytes(name, Bytes("document"));
  ASSERT_TRUE(hex.LoadFromFile(name));
  EXPECT_EQ(ReadFileBytes(victim), Bytes("precious"));
  EXPECT_FALSE(std::filesystem::is_symlink(PathFromUtf8(hex.WorkingFileName)));
  EXPECT_EQ(std::filesystem::status(PathFromUtf8(hex.WorkingFileName)).permissions() &
                std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

struct BackupCase {
  bool createBackup;
  bool modified;
  bool sameName;
  bool backupExpected;
};

// Only the first case has all three conditions, so only it expects a .bak file.
constexpr BackupCase kBackupCases[] = {
    {true, true, true, true},
    {false, true, true, false},
    {true, false, true, false},
    {true, true, false, false},
};

// The editor is reused across cases, each in its own folder. Modified is set after the edit, so
// the flag alone decides. CreateBackup is restored to true at the end of each pass.
TEST_F(WorkingCopy, BackupOnlyWhenWantedModifiedAndSavedUnderItsOwnName) {
  for (const auto& c : kBackupCases) {
    TTempFolder cases("backup-case");
    const auto name = cases.File("D3D.EXE");
    const auto other = cases.File("copy.EXE");
    WriteFileBytes(name, Bytes("4.07"));
    ASSERT_TRUE(hex.LoadFromFile(name));
    hex.SetMemory(3, '8');
    hex.CreateBackup = c.createBackup;
    hex.Modified = c.modified;
    const auto target = c.sameName ? name : other;
    ASSERT_TRUE(hex.SaveToFile(target));
    EXPECT_EQ(ReadFileBytes(target), Bytes("4.08"));
    EXPECT_EQ(FileExists(ChangeFileExt(target, ".bak")), c.backupExpected)
        << c.createBackup << c.modified << c.sameName;
    if (c.backupExpected) {
      EXPECT_EQ(ReadFileBytes(cases.File("D3D.bak")), Bytes("4.07"));
    }
    EXPECT_FALSE(hex.Modified);
    EXPECT_EQ(hex.FileName, target);
    hex.CreateBackup = true;
  }
}

// The first save clears Modified, and the later edit leaves it false. The second save still writes
// "ONe" but makes no new backup; a new one would hold "One" instead of "one".
TEST_F(WorkingCopy, SecondSaveWithoutEditWritesNoNewBackup) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("one"));
  ASSERT_TRUE(hex.LoadFromFile(name));
  hex.SetMemory(0, 'O');
  hex.Modified = true;
  ASSERT_TRUE(hex.SaveToFile(name));
  hex.SetMemory(1, 'N');
  ASSERT_TRUE(hex.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(folder.File("f.bak")), Bytes("one"));
  EXPECT_EQ(ReadFileBytes(name), Bytes("ONe"));
}

// The read-only backup stops the save before the target is touched, so the target keeps "old" and
// Modified stays true.
TEST_F(WorkingCopy, ReadOnlyBackupFailsTheSaveAndKeepsTheTarget) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("old"));
  WriteFileBytes(folder.File("f.bak"), Bytes("older"));
  MakeReadOnly(folder.File("f.bak"));
  ASSERT_TRUE(hex.LoadFromFile(name));
  hex.SetMemory(0, 'n');
  hex.Modified = true;
  EXPECT_FALSE(hex.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name), Bytes("old"));
  EXPECT_TRUE(hex.Modified);
}

// The target is made read-only only after loading, so the load itself gives a writable copy.
TEST_F(WorkingCopy, ReadOnlyTargetIsNotReplaced) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("old"));
  ASSERT_TRUE(hex.LoadFromFile(name));
  MakeReadOnly(name);
  hex.SetMemory(0, 'n');
  EXPECT_FALSE(hex.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name), Bytes("old"));
  // The control goes on working on its copy.
  EXPECT_EQ(Document(), Bytes("nld"));
}

// The file is 3 << 20 = 3145728 bytes, counting 0 to 255 over and over. Each of the first three
// writes is failed in turn, and the target must stay whole each time.
TEST_F(WorkingCopy, FailedWriteNeverLeavesAHalfWrittenTarget) {
  const auto name = folder.File("big.bin");
  std::vector<std::uint8_t> original(3 << 20);
  std::iota(original.begin(), original.end(), std::uint8_t{0});
  WriteFileBytes(name, original);
  ASSERT_TRUE(hex.LoadFromFile(name));
  hex.SetMemory(0, 0xEE);
  for (int failingWrite = 1; failingWrite <= 3; ++failingWrite) {
    InjectWriteFailure(failingWrite);
    EXPECT_FALSE(hex.SaveToFile(name)) << "write " << failingWrite;
    InjectWriteFailure(0);
    EXPECT_EQ(ReadFileBytes(name), original) << "write " << failingWrite;
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder.Path())))
      ++entries;
    // Only big.bin may remain; since the working copy is not counted, it lies outside this folder.
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
  }
  // With no failure injected, the same save succeeds and byte 0 becomes 0xEE.
  ASSERT_TRUE(hex.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name)[0], 0xEE);
}

TEST_F(WorkingCopy, SaveKeepsTheTargetsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits";
#else
  const auto name = folder.File("run.sh");
  WriteFileBytes(name, Bytes("#!/bin/sh\n"));
  // 0750 is rwxr-x---, which the replaced file must still carry after the save.
  std::filesystem::permissions(PathFromUtf8(name), std::filesystem::perms(0750));
  ASSERT_TRUE(hex.LoadFromFile(name));
  ASSERT_TRUE(hex.SaveToFile(name));
  EXPECT_EQ(std::filesystem::status(PathFromUtf8(name)).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0750));
#endif
}

TEST_F(WorkingCopy, NewEmptyDocumentCannotBeSavedAndSaysSo) {
  EXPECT_EQ(hex.FileName, "Untitled");
  EXPECT_FALSE(hex.SaveToFile(folder.File("empty.bin")));
  EXPECT_FALSE(FileExists(folder.File("empty.bin")));
  // The refused save did not create a working file either.
  EXPECT_EQ(hex.WorkingFile, nullptr);
}

// Without the fixture no Loaded call is made: the name stays "---" until the first window.
// CreateHandle then gives the same empty read-only "Untitled" document.
TEST(WorkingCopyLifecycle, StoredFormGetsItsDocumentOnLoadedCodeOnItsFirstWindow) {
  THeadlessHost host;
  THexEditor fromCode(host);
  EXPECT_EQ(fromCode.FileName, "---");
  host.CreateHandle(fromCode);
  EXPECT_EQ(fromCode.FileName, "Untitled");
  EXPECT_EQ(fromCode.CharWidth, 9);
  EXPECT_EQ(fromCode.OffsetChars, 4);
  EXPECT_TRUE(fromCode.ReadOnlyFile);
  EXPECT_EQ(fromCode.DataSize(), 0);
}

TEST_F(WorkingCopy, EnsureWorkingFileStartsAnEmptyWorkingCopy) {
  // Eight stale flags are planted so the test can see EnsureWorkingFile clear them.
  hex.ChangedBytes.resize(8, true);
  hex.EnsureWorkingFile();
  ASSERT_NE(hex.WorkingFile, nullptr);
  EXPECT_TRUE(hex.ChangedBytes.empty());
  EXPECT_EQ(hex.WorkingFile->Size(), 0);
}

// Moves through the bounded buffer must equal a plain in-memory move, for
// overlaps both ways and blocks larger than the buffer.
TEST_F(WorkingCopy, MoveBlockMatchesAnInMemoryMove) {
  struct MoveCase {
    int source, dest, count;
  };
  // The document is (5 << 20) / 2 = 2621440 bytes. The cases shift almost the whole file one byte
  // each way, make short overlapping moves both ways and make one far move to offset 2 MiB.
  constexpr int size = (5 << 20) / 2;
  constexpr MoveCase cases[] = {{0, 1, size - 1}, {1, 0, size - 1}, {10, 3, 100}, {3, 10, 100}, {0, 2 << 20, 4096}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> model(size);
    // Neighbouring bytes differ (0, 7, 14, ...), so a move that is one byte off shows up.
    for (std::size_t i = 0; i < model.size(); ++i) model[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const auto name = folder.File("move.bin");
    WriteFileBytes(name, model);
    ASSERT_TRUE(hex.LoadFromFile(name));
    hex.MoveBlock(c.source, c.dest, c.count);
    // Copying the source out first makes overlapping moves read the original bytes. Bytes outside
    // the destination keep their values in the model.
    std::vector<std::uint8_t> moved(model.begin() + c.source, model.begin() + c.source + c.count);
    std::copy(moved.begin(), moved.end(), model.begin() + c.dest);
    EXPECT_TRUE(Document() == model) << c.source << "->" << c.dest;
  }
}

}  // namespace
