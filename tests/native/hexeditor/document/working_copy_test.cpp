// Loading into the working copy, saving back, and the stream primitives, on
// a document without a control.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "document_fixture.h"

namespace {

class WorkingCopy : public DocumentTest {};

// Loading has to clear the modified flag set just before it, empty the changed-byte list and drop
// the loaded window, which WindowStart reports as -1.
TEST_F(WorkingCopy, LoadBringsTheFileInAndResetsTheDocumentState) {
  const auto name = folder.File("D3D.EXE");
  WriteFileBytes(name, Bytes("xx4.07yy"));
  raw.MarkModified();
  ASSERT_TRUE(doc.LoadFromFile(name));
  EXPECT_EQ(Content(), Bytes("xx4.07yy"));
  EXPECT_EQ(doc.DataSize(), 8);
  EXPECT_EQ(doc.FileName(), name);
  EXPECT_FALSE(doc.ReadOnlyFile());
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.ChangedBytes().empty());
  EXPECT_EQ(doc.WindowStart(), -1);
}

// A refused load keeps the previous content and name, but ReadOnlyFile ends up true even though
// a.bin was writable.
TEST_F(WorkingCopy, MissingFileLeavesTheDocumentAsItWas) {
  const auto name = folder.File("a.bin");
  WriteFileBytes(name, Bytes("abc"));
  ASSERT_TRUE(doc.LoadFromFile(name));
  EXPECT_FALSE(doc.LoadFromFile(folder.File("missing.bin")));
  EXPECT_EQ(doc.LastError().Kind, TFileErrorKind::NotFound);
  EXPECT_EQ(doc.LastError().Path, folder.File("missing.bin"));
  EXPECT_FALSE(doc.LoadFromFile(folder.Path()));  // a folder is not a file
  EXPECT_EQ(Content(), Bytes("abc"));
  EXPECT_EQ(doc.FileName(), name);
  EXPECT_TRUE(doc.ReadOnlyFile());
}

// A name that is not a file says what it is instead, and changes nothing.
TEST_F(WorkingCopy, WhatIsNotAFileIsNamedForWhatItIs) {
  const auto name = folder.File("a.bin");
  WriteFileBytes(name, Bytes("abc"));
  ASSERT_TRUE(doc.LoadFromFile(name));
  struct TCase {
    std::string Name;
    TFileErrorKind Kind;
    std::string Text;
  };
  std::vector<TCase> cases = {
      {folder.File("missing.bin"), TFileErrorKind::NotFound, "The file does not exist"},
      {folder.Path(), TFileErrorKind::Other, "It is a folder, not a file"},
      {folder.File(std::string(300, 'x') + ".bin"), TFileErrorKind::Other, "The name is too long"},
#ifdef _WIN32
      {"NUL", TFileErrorKind::Other, "It is a device or a pipe, not a file"},
#else
      {"/dev/null", TFileErrorKind::Other, "It is a device or a pipe, not a file"},
      {folder.File("pipe"), TFileErrorKind::Other, "It is a device or a pipe, not a file"},
#endif
  };
#ifndef _WIN32
  // The FIFO has to exist before the loop, or its case would report NotFound like missing.bin.
  ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
#endif
  for (const auto& c : cases) {
    EXPECT_FALSE(doc.LoadFromFile(c.Name)) << c.Text;
    EXPECT_EQ(doc.LastError().Kind, c.Kind) << c.Text;
    EXPECT_EQ(doc.LastError().Text, c.Text);
    EXPECT_EQ(doc.LastError().Path, c.Name) << c.Text;
  }
  EXPECT_EQ(Content(), Bytes("abc"));
  EXPECT_EQ(doc.FileName(), name);
}

// Edits go into the working copy only, so the read-only source keeps "4.07" while the document
// reads "4.08".
TEST_F(WorkingCopy, ReadOnlySourceGivesAWritableCopy) {
  const auto name = folder.File("ro.bin");
  WriteFileBytes(name, Bytes("4.07"));
  MakeReadOnly(name);
  ASSERT_TRUE(doc.LoadFromFile(name));
  EXPECT_TRUE(doc.ReadOnlyFile());
  doc.SetMemory(3, '8');
  EXPECT_EQ(Content(), Bytes("4.08"));
  EXPECT_EQ(ReadFileBytes(name), Bytes("4.07"));
}

TEST_F(WorkingCopy, FileSharedForReadingByAnotherLoadsReadOnly) {
  const auto name = folder.File("shared.bin");
  WriteFileBytes(name, Bytes("data"));
  // The stream has to stay open through the load; a file that another holder has open for shared
  // reading still loads, but as read-only.
  auto other = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
  ASSERT_TRUE(doc.LoadFromFile(name));
  EXPECT_TRUE(doc.ReadOnlyFile());
  EXPECT_EQ(Content(), Bytes("data"));
}

// The file is made sparse with SetSize, so the test needs no 2 GiB of data. The working copy still
// holding the 4 bytes of "keep" shows that nothing was copied.
TEST_F(WorkingCopy, FileOfTwoGibibytesIsRefusedWithoutCopying) {
  const auto name = folder.File("huge.bin");
  {
    auto sparse = TFileStream::Open(name, TFileStream::TOpenMode::CreateExclusive);
    // 1 << 31 is 2147483648 bytes, one more than the largest std::int32_t.
    sparse->SetSize(std::int64_t{1} << 31);
  }
  Load("keep");
  ASSERT_FALSE(doc.ReadOnlyFile());
  EXPECT_FALSE(doc.CheckLoadable(name));
  EXPECT_FALSE(doc.LoadFromFile(name));
  EXPECT_EQ(Content(), Bytes("keep"));
  EXPECT_TRUE(doc.ReadOnlyFile()) << "a refused load changes nothing but ReadOnlyFile";
  EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(doc.WorkingFileName())), 4u);
}

// The first write of the copy fails. The document must then fall back to an empty "Untitled" with
// no working file, where SetMemory throws and Find returns -1, and the injected failure must not
// hit the following load.
TEST_F(WorkingCopy, CopyFailingMidwayIsNotASuccessAndLeavesAnEmptyDocument) {
  const auto name = folder.File("a.bin");
  WriteFileBytes(name, Bytes("abcdef"));
  InjectWriteFailure(1);
  EXPECT_FALSE(doc.LoadFromFile(name));
  EXPECT_EQ(doc.DataSize(), 0);
  EXPECT_EQ(doc.FileName(), "Untitled");
  EXPECT_FALSE(doc.HasWorkingFile());
  EXPECT_TRUE(doc.ReadOnlyFile());
  EXPECT_THROW(doc.SetMemory(0, 1), Exception);
  EXPECT_EQ(doc.Find(Bytes("ab").data(), 2, 0, 10, false), -1);
  // And the next load works again.
  ASSERT_TRUE(doc.LoadFromFile(name));
  EXPECT_EQ(Content(), Bytes("abcdef"));
}

// A symbolic link to victim.bin is planted at the working file's name before the load. The load
// must leave victim.bin untouched and must end with a regular working file whose mode is owner
// read and write only.
TEST_F(WorkingCopy, WorkingFileIsNeverOpenedThroughAPlantedLink) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
  const auto victim = folder.File("victim.bin");
  WriteFileBytes(victim, Bytes("precious"));
  std::filesystem::create_symlink(PathFromUtf8(victim), PathFromUtf8(doc.WorkingFileName()));
  Load("document");
  EXPECT_EQ(ReadFileBytes(victim), Bytes("precious"));
  EXPECT_FALSE(std::filesystem::is_symlink(PathFromUtf8(doc.WorkingFileName())));
  EXPECT_EQ(std::filesystem::status(PathFromUtf8(doc.WorkingFileName())).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif
}

struct BackupCase {
  bool createBackup;
  bool modified;
  bool sameName;
  bool backupExpected;
};

// A backup is expected only in the first row; each of the other rows turns off exactly one of its
// three conditions.
constexpr BackupCase kBackupCases[] = {
    {true, true, true, true},
    {false, true, true, false},
    {true, false, true, false},
    {true, true, false, false},
};

TEST_F(WorkingCopy, BackupOnlyWhenWantedModifiedAndSavedUnderItsOwnName) {
  for (const auto& c : kBackupCases) {
    // Each case gets a fresh folder, so a backup left by an earlier case cannot satisfy a later
    // one.
    TTempFolder cases("backup-case");
    const auto name = cases.File("D3D.EXE");
    const auto other = cases.File("copy.EXE");
    WriteFileBytes(name, Bytes("4.07"));
    ASSERT_TRUE(doc.LoadFromFile(name));
    // SetMemory alone does not count as modified for the backup rule, as the third row shows, so
    // only raw.MarkModified sets it.
    doc.SetMemory(3, '8');
    doc.CreateBackup = c.createBackup;
    if (c.modified) raw.MarkModified();
    const auto target = c.sameName ? name : other;
    ASSERT_TRUE(doc.SaveToFile(target));
    EXPECT_EQ(ReadFileBytes(target), Bytes("4.08"));
    // The backup name swaps the target's extension, so D3D.EXE gives D3D.bak and copy.EXE gives
    // copy.bak.
    EXPECT_EQ(FileExists(ChangeFileExt(target, ".bak")), c.backupExpected)
        << c.createBackup << c.modified << c.sameName;
    if (c.backupExpected) {
      EXPECT_EQ(ReadFileBytes(cases.File("D3D.bak")), Bytes("4.07"));
    }
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.FileName(), target);
    // This restores the default for the next case, since the document is shared across the loop.
    doc.CreateBackup = true;
  }
}

// BackupExtension replaces ".bak", so D3D.EXE is backed up as D3D.old and no D3D.bak appears.
TEST_F(WorkingCopy, BackupTakesTheBackupExtension) {
  const auto name = folder.File("D3D.EXE");
  WriteFileBytes(name, Bytes("4.07"));
  ASSERT_TRUE(doc.LoadFromFile(name));
  doc.BackupExtension = ".old";
  raw.MarkModified();
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(folder.File("D3D.old")), Bytes("4.07"));
  EXPECT_FALSE(FileExists(folder.File("D3D.bak")));
}

// The second save has only a SetMemory edit and no MarkModified, so f.bak keeps the first original
// "one" rather than "One".
TEST_F(WorkingCopy, SecondSaveWithoutEditWritesNoNewBackup) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("one"));
  ASSERT_TRUE(doc.LoadFromFile(name));
  doc.SetMemory(0, 'O');
  raw.MarkModified();
  ASSERT_TRUE(doc.SaveToFile(name));
  doc.SetMemory(1, 'N');
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(folder.File("f.bak")), Bytes("one"));
  EXPECT_EQ(ReadFileBytes(name), Bytes("ONe"));
}

// The target is made read-only after the load, so the load itself still succeeds. The save must
// then fail with AccessDenied naming the target, while the edit stays in the document.
TEST_F(WorkingCopy, ReadOnlyTargetIsNotReplaced) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("old"));
  ASSERT_TRUE(doc.LoadFromFile(name));
  MakeReadOnly(name);
  doc.SetMemory(0, 'n');
  EXPECT_FALSE(doc.SaveToFile(name));
  EXPECT_EQ(doc.LastError().Kind, TFileErrorKind::AccessDenied) << doc.LastError().Text;
  EXPECT_EQ(doc.LastError().Path, name);
  EXPECT_EQ(ReadFileBytes(name), Bytes("old"));
  // The document goes on working on its copy.
  EXPECT_EQ(Content(), Bytes("nld"));
}

// The data is 3 << 20 = 3145728 bytes of 0 to 255 repeating. For the first, second and third write
// in turn, the failed save must leave the target byte-for-byte as it was and the folder holding
// only that one file.
TEST_F(WorkingCopy, FailedWriteNeverLeavesAHalfWrittenTarget) {
  const auto name = folder.File("big.bin");
  std::vector<std::uint8_t> original(3 << 20);
  std::iota(original.begin(), original.end(), std::uint8_t{0});
  WriteFileBytes(name, original);
  ASSERT_TRUE(doc.LoadFromFile(name));
  doc.SetMemory(0, 0xEE);
  for (int failingWrite = 1; failingWrite <= 3; ++failingWrite) {
    InjectWriteFailure(failingWrite);
    EXPECT_FALSE(doc.SaveToFile(name)) << "write " << failingWrite;
    // Injection is switched off before the target and the folder are read back.
    InjectWriteFailure(0);
    EXPECT_EQ(ReadFileBytes(name), original) << "write " << failingWrite;
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(folder.Path())))
      ++entries;
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
  }
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name)[0], 0xEE);
}

// The target has mode 0750 and must keep it after being replaced by the save.
TEST_F(WorkingCopy, SaveKeepsTheTargetsPermissions) {
#ifdef _WIN32
  GTEST_SKIP() << "POSIX permission bits";
#else
  const auto name = folder.File("run.sh");
  WriteFileBytes(name, Bytes("#!/bin/sh\n"));
  std::filesystem::permissions(PathFromUtf8(name), std::filesystem::perms(0750));
  ASSERT_TRUE(doc.LoadFromFile(name));
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(std::filesystem::status(PathFromUtf8(name)).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0750));
#endif
}

// A document emptied this way is read-only and has no working file, so saving it fails and creates
// nothing.
TEST_F(WorkingCopy, NewEmptyDocumentCannotBeSavedAndSaysSo) {
  Load("abc");
  doc.CreateEmptyFile("Untitled");
  EXPECT_EQ(doc.FileName(), "Untitled");
  EXPECT_EQ(doc.DataSize(), 0);
  EXPECT_TRUE(doc.ReadOnlyFile());
  EXPECT_FALSE(doc.HasWorkingFile());
  // The working file stays on disk at 0 bytes.
  EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(doc.WorkingFileName())), 0u) << "emptied, not deleted";
  EXPECT_FALSE(doc.SaveToFile(folder.File("empty.bin")));
  EXPECT_FALSE(FileExists(folder.File("empty.bin")));
}

// A new document is named "---" until EnsureWorkingFile creates an empty working copy on disk.
TEST_F(WorkingCopy, EnsureWorkingFileStartsAnEmptyWorkingCopy) {
  EXPECT_EQ(doc.FileName(), "---");
  EXPECT_FALSE(doc.HasWorkingFile());
  raw.EnsureWorkingFile();
  ASSERT_TRUE(doc.HasWorkingFile());
  EXPECT_TRUE(doc.ChangedBytes().empty());
  EXPECT_EQ(doc.DataSize(), 0);
  EXPECT_TRUE(FileExists(doc.WorkingFileName()));
}

// SetSize without a working file creates one filled with zeros. Cutting the size drops the window
// loaded at 0, which WindowStart reports as -1.
TEST_F(WorkingCopy, SetSizeCutsAndExtendsTheDocument) {
  raw.SetSize(5);
  ASSERT_TRUE(doc.HasWorkingFile());
  EXPECT_EQ(Content(), std::vector<std::uint8_t>(5, 0));
  Load("abcdef");
  doc.LoadWindow(0, 16);
  raw.SetSize(3);
  EXPECT_EQ(doc.WindowStart(), -1);
  EXPECT_EQ(Content(), Bytes("abc"));
}

TEST(WorkingCopyLifecycle, DestroyDeletesTheWorkingCopyAndNotTheDocument) {
  ExpectDestroyingDeletesOnlyTheWorkingCopy([] { return std::make_unique<THexDocument>(); });
}

// The destructor must swallow the resize failure and still delete the working copy, leaving the
// source untouched.
TEST(WorkingCopyLifecycle, DestroyNeverThrowsAndStillDeletesTheWorkingCopy) {
  const TTempFolder folder("destroy-failing");
  // Its own temporary folder: see ExpectDestroyingDeletesOnlyTheWorkingCopy.
  const TTemporaryFolderAt temporary(folder.Path());
  // If the temporary folder could not be redirected, the working copy would land elsewhere, and
  // the existence check would prove nothing.
  ASSERT_TRUE(temporary.Set());
  const auto source = folder.File("source.bin");
  WriteFileBytes(source, Bytes("4.07"));
  auto doc = std::make_unique<THexDocument>();
  ASSERT_TRUE(doc->LoadFromFile(source));
  const std::string workingName = doc->WorkingFileName();
  // Emptying the working copy fails, as on a disk that went away.
  InjectResizeFailure(1);
  doc.reset();  // a destructor that threw would end the test program here
  InjectResizeFailure(0);
  EXPECT_FALSE(FileExists(workingName));
  EXPECT_EQ(ReadFileBytes(source), Bytes("4.07"));
}

// Two editors started in the same millisecond choose the same name; the one
// that creates its working copy second must not take or delete the other's.
TEST(WorkingCopyLifecycle, NameTakenByAnotherProgramIsLeftAlone) {
  const TTempFolder folder("taken-name");
  const auto source = folder.File("source.bin");
  WriteFileBytes(source, Bytes("mine"));
  auto doc = std::make_unique<THexDocument>(folder.File("0000ABCD.KWAZ"));
  const std::string taken = doc->WorkingFileName();
  WriteFileBytes(taken, Bytes("theirs"));

  // The document must pick another name for its working copy, and on destruction must delete only
  // that one, leaving "theirs" in place.
  ASSERT_TRUE(doc->LoadFromFile(source));
  EXPECT_NE(doc->WorkingFileName(), taken);
  ASSERT_EQ(doc->DataSize(), 4);
  EXPECT_EQ(doc->GetMemory(0), 'm');
  const std::string own = doc->WorkingFileName();
  doc.reset();
  EXPECT_FALSE(FileExists(own));
  EXPECT_EQ(ReadFileBytes(taken), Bytes("theirs"));
}

// A working copy is held while its document lives: a document starting in
// the same folder deletes only what an orphaned mark lists (a dead editor's
// copy and side file), and nothing that merely looks similar.
TEST(OrphanedWorkingCopies, OnlyUnheldOnesGo) {
  const TTempFolder folder("orphans");
  const auto source = folder.File("source.bin");
  // The source is longer than SideFileThreshold, so keeping SideFileThreshold + 1 bytes produces a
  // side file.
  WriteFileBytes(source, std::vector<std::uint8_t>(TUndoJournal::SideFileThreshold + 10, 7));
  THexDocument live(folder.File("0000AAAA.KWAZ"));
  ASSERT_TRUE(live.LoadFromFile(source));
  // liveSide has to stay alive until the end so that its side file is still held when next starts.
  const TKeptBytes liveSide = TRawDocument(live).KeepBytes(0, TUndoJournal::SideFileThreshold + 1);
  ASSERT_FALSE(liveSide.SideFileName().empty());
  const std::vector<std::string> orphans = {folder.File("0000BBBB.KWAZ"), folder.File("0000BBBB.KWAZ.3")};
  // These files must survive: they have the wrong case, a non-numeric or wrong-length part, an
  // extra letter, or an unrelated name, or they have the right shape but no mark of their own
  // lists them.
  const std::vector<std::string> strangers = {
      folder.File("0000abcd.KWAZ"), folder.File("0000BBBB.KWAZ.x"), folder.File("000BBBB.KWAZ"),
      folder.File("0000BBBB.KWAZX"), folder.File("notes.txt"),
      // The right shape, but no mark lists them.
      folder.File("0000DDDD.KWAZ"), folder.File("0000BBBB.KWAZ.4")};
  for (const auto& name : orphans) WriteFileBytes(name, Bytes("left behind"));
  for (const auto& name : strangers) WriteFileBytes(name, Bytes("someone else's"));
  {
    // A dead editor's mark: it listed its files and was never removed.
    auto mark = TOwnershipMark::Create(folder.File("0000BBBB.KWAZ.kwmark"));
    ASSERT_TRUE(mark);
    mark->Add("0000BBBB.KWAZ");
    mark->Add("0000BBBB.KWAZ.3");
    // Not its own: another copy's name, and a file of another shape.
    mark->Add("0000DDDD.KWAZ");
    mark->Add("notes.txt");
  }

  // Only constructing next does the cleaning. The orphans and their mark must go, while the live
  // copy, its mark and its side file stay, and the live copy still reads 7.
  const THexDocument next(folder.File("0000CCCC.KWAZ"));
  for (const auto& name : orphans) EXPECT_FALSE(FileExists(name)) << name;
  for (const auto& name : strangers) EXPECT_TRUE(FileExists(name)) << name;
  EXPECT_FALSE(FileExists(folder.File("0000BBBB.KWAZ.kwmark")));
  EXPECT_TRUE(FileExists(live.WorkingFileName()));
  EXPECT_TRUE(FileExists(live.WorkingFileName() + ".kwmark"));
  EXPECT_TRUE(FileExists(liveSide.SideFileName()));
  EXPECT_EQ(live.GetMemory(0), 7);
}

#ifndef _WIN32
// The real case: an editor killed while it held a document leaves its
// working copy and a side file; the next document removes them, and those of
// an editor still running stay.
TEST(OrphanedWorkingCopies, TheNextDocumentRemovesThoseOfKilledProcesses) {
  const TTempFolder folder("killed");
  const auto source = folder.File("source.bin");
  WriteFileBytes(source, std::vector<std::uint8_t>(TUndoJournal::SideFileThreshold + 10, 7));
  // A child that opens a document, keeps a side file and reports both names.
  const auto start = [&](const std::string& name, std::vector<std::string>& files) {
    int channel[2];
    // The child writes its two names into this pipe, and -1 tells the caller that starting failed.
    if (::pipe(channel) != 0) return pid_t{-1};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      THexDocument doc(folder.File(name));
      // _exit ends the child without running the parent's static destructors or the test
      // framework's exit handlers.
      if (!doc.LoadFromFile(source)) ::_exit(1);
      const TKeptBytes side = TRawDocument(doc).KeepBytes(0, TUndoJournal::SideFileThreshold + 1);
      const std::string report = doc.WorkingFileName() + "\n" + side.SideFileName() + "\n";
      if (::write(channel[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) ::_exit(1);
      // The child sleeps until it is killed, so its document and side file stay held.
      for (;;) ::pause();
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    // The child never closes its write end, so read would not return 0; the loop stops once both
    // lines have arrived.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
      report.append(buffer, static_cast<std::size_t>(n));
      if (std::count(report.begin(), report.end(), '\n') == 2) break;
    }
    ::close(channel[0]);
    // The report is split at each newline into the working file name and the side file name.
    for (std::size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1)
      files.push_back(report.substr(at, end - at));
    return child;
  };
  std::vector<std::string> deadFiles;
  std::vector<std::string> liveFiles;
  // Both children use the same source and folder, and are told apart only by their working file
  // names.
  const pid_t dead = start("0000DEAD.KWAZ", deadFiles);
  const pid_t running = start("0000A11E.KWAZ", liveFiles);
  ASSERT_GT(dead, 0);
  ASSERT_GT(running, 0);
  ASSERT_EQ(deadFiles.size(), 2u);
  ASSERT_EQ(liveFiles.size(), 2u);
  ::kill(dead, SIGKILL);
  ::waitpid(dead, nullptr, 0);
  // A kill by SIGKILL runs no destructors, so both files are still there before the next document
  // starts.
  for (const auto& name : deadFiles) EXPECT_TRUE(FileExists(name)) << "a kill leaves " << name;

  { const THexDocument next(folder.File("0000CCCC.KWAZ")); }
  for (const auto& name : deadFiles) EXPECT_FALSE(FileExists(name)) << name;
  for (const auto& name : liveFiles) EXPECT_TRUE(FileExists(name)) << name;
  ::kill(running, SIGKILL);
  ::waitpid(running, nullptr, 0);
}
#endif

// CloseWorkingFile truncates the file to 0 bytes but keeps it on disk.
TEST_F(WorkingCopy, CloseWorkingFileEmptiesItButKeepsTheName) {
  Load("abc");
  doc.CloseWorkingFile();
  EXPECT_FALSE(doc.HasWorkingFile());
  EXPECT_TRUE(FileExists(doc.WorkingFileName()));
  EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(doc.WorkingFileName())), 0u);
}

// Moves through the bounded buffer must equal a plain in-memory move, for
// overlaps both ways and blocks larger than the buffer.
TEST_F(WorkingCopy, MoveBlockMatchesAnInMemoryMove) {
  struct MoveCase {
    int source, dest, count;
  };
  // 2621440 bytes, which is larger than the move buffer, so the first two cases cross many buffer
  // fills.
  constexpr int size = (5 << 20) / 2;
  // The cases shift almost the whole file by one byte forward and back, make short overlapping
  // moves both ways, and move a 4096-byte block to offset 2097152.
  constexpr MoveCase cases[] = {{0, 1, size - 1}, {1, 0, size - 1}, {10, 3, 100}, {3, 10, 100}, {0, 2 << 20, 4096}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> model(size);
    for (std::size_t i = 0; i < model.size(); ++i) model[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    Load(model);
    raw.MoveBlock(c.source, c.dest, c.count);
    // Copying the block out before writing it back gives the result of a move even when source and
    // destination overlap.
    std::vector<std::uint8_t> moved(model.begin() + c.source, model.begin() + c.source + c.count);
    std::copy(moved.begin(), moved.end(), model.begin() + c.dest);
    EXPECT_TRUE(Content() == model) << c.source << "->" << c.dest;
  }
}

// The name is the tick as eight uppercase hex digits plus ".KWAZ", in the given folder.
TEST(NewWorkingFileName, TickCountAsHexInTheTemporaryFolder) {
  const TTempFolder folder("kwaz-name");
  const std::string base = folder.Path();
  std::uint32_t tick = 0x12A3F4;
  // Each call returns the current tick and then increments it, so the first name uses 0x12A3F4.
  const auto ticks = [&] { return tick++; };
  // No trailing separator, and blanks around the folder as a platform may report it.
  const std::string name = NewWorkingFileName(" " + base + "\n", ticks);
  EXPECT_EQ(name, base + PathDelimiter + "0012A3F4.KWAZ");
  // A name in use is skipped for a fresh tick.
  std::ofstream(PathFromUtf8(base + PathDelimiter + "0012A3F5.KWAZ")).put('x');
  // 0012A3F5.KWAZ now exists, so that tick is skipped and the next one, 0x12A3F6, gives the name.
  EXPECT_EQ(NewWorkingFileName(base + PathDelimiter, ticks), base + PathDelimiter + "0012A3F6.KWAZ");
}

// 0xABCDEF01 gives ABCDEF01.KWAZ, and the name has to be openable with CreateExclusive inside the
// non-ASCII folder.
TEST(NewWorkingFileName, WorksInAFolderWithNonAsciiLetters) {
  const auto folder = std::filesystem::temp_directory_path() / std::filesystem::path(u8"Jiří-temp");
  std::filesystem::create_directories(folder);
  const std::string name = NewWorkingFileName(Utf8FromPath(folder), [] { return 0xABCDEF01u; });
  EXPECT_EQ(name, Utf8FromPath(folder / "ABCDEF01.KWAZ"));
  auto stream = TFileStream::Open(name, TFileStream::TOpenMode::CreateExclusive);
  stream.reset();
  EXPECT_TRUE(FileExists(name));
  // The folder is not a TTempFolder, so it is removed by hand.
  std::filesystem::remove_all(folder);
}

}  // namespace
