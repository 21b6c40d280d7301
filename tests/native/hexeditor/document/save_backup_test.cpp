// Saving an edited file under its own name keeps its old bytes as a backup.
// The backup is made like the save itself: a new file beside the target,
// renamed over the old backup only once whole, never written through a link,
// and never a reason for a later save to fail.
#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "document_fixture.h"

namespace {

using Names = std::vector<std::string>;

void MakeWritable(const std::string& name) {
  std::filesystem::permissions(PathFromUtf8(name), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

class SaveBackup : public DocumentTest {
 protected:
  // Loads name and changes its first byte as an undoable edit does.
  void LoadAndEdit(const std::string& name, char value) {
    ASSERT_TRUE(doc.LoadFromFile(name));
    Edit(0, value);
  }
  void Edit(int position, char value) {
    doc.SetMemory(position, static_cast<std::uint8_t>(value));
    raw.MarkModified();
  }
};

TEST_F(SaveBackup, EveryEditedSaveRefreshesTheBackup) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("abc"));
  LoadAndEdit(name, '1');
  ASSERT_TRUE(doc.SaveToFile(name));
  Edit(1, '2');
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name), Bytes("12c"));
  EXPECT_EQ(ReadFileBytes(folder.File("f.bak")), Bytes("1bc"));
  EXPECT_EQ(Listing(folder), (Names{"f.bak", "f.bin"}));
}

// A backup copy that fails (here its first write, as on a full disk) leaves
// the older backup as it was, or no backup at all, and nothing else.
TEST_F(SaveBackup, FailedBackupLeavesTheOlderBackupAndNoJunk) {
  for (const bool olderBackup : {false, true}) {
    TTempFolder cases("backup-fails");
    const auto name = cases.File("f.bin");
    WriteFileBytes(name, Bytes("old"));
    if (olderBackup) WriteFileBytes(cases.File("f.bak"), Bytes("older"));
    LoadAndEdit(name, 'n');
    InjectWriteFailure(1);
    EXPECT_FALSE(doc.SaveToFile(name)) << olderBackup;
    InjectWriteFailure(0);
    EXPECT_EQ(ReadFileBytes(name), Bytes("old")) << olderBackup;
    EXPECT_TRUE(doc.Modified());
    if (olderBackup) {
      EXPECT_EQ(ReadFileBytes(cases.File("f.bak")), Bytes("older"));
      EXPECT_EQ(Listing(cases), (Names{"f.bak", "f.bin"}));
    } else {
      EXPECT_EQ(Listing(cases), Names{"f.bin"});
    }
  }
}

// The read-only attribute is not carried to the backup, and a backup that
// has it anyway is replaced all the same.
TEST_F(SaveBackup, ReadOnlyNeverReachesTheBackupNorBlocksASave) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("one"));
  MakeReadOnly(name);
  LoadAndEdit(name, 'O');
  EXPECT_FALSE(doc.SaveToFile(name));
  MakeWritable(name);
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(folder.File("f.bak")), Bytes("one"));
  EXPECT_FALSE(HasReadOnlyAttribute(folder.File("f.bak")));

  MakeReadOnly(folder.File("f.bak"));
  Edit(1, 'N');
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name), Bytes("ONe"));
  EXPECT_EQ(ReadFileBytes(folder.File("f.bak")), Bytes("One"));
  EXPECT_FALSE(HasReadOnlyAttribute(folder.File("f.bak")));
  EXPECT_EQ(Listing(folder), (Names{"f.bak", "f.bin"}));
}

// A file whose backup name would be its own name gets the extension added.
TEST_F(SaveBackup, FileNamedLikeABackupKeepsItsBackupBesideIt) {
  for (const char* stored : {"x.bak", "X.BAK"}) {
    TTempFolder cases("backup-of-backup");
    const auto name = cases.File(stored);
    WriteFileBytes(name, Bytes("old"));
    LoadAndEdit(name, 'n');
    ASSERT_TRUE(doc.SaveToFile(name)) << stored;
    EXPECT_EQ(ReadFileBytes(name), Bytes("nld")) << stored;
    EXPECT_EQ(ReadFileBytes(name + ".bak"), Bytes("old")) << stored;
    EXPECT_EQ(Listing(cases).size(), 2u) << stored;
  }
}

TEST_F(SaveBackup, TargetDeletedFromOutsideIsWrittenAnew) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("old"));
  LoadAndEdit(name, 'n');
  ASSERT_TRUE(RemoveFile(name));
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(name), Bytes("nld"));
  EXPECT_EQ(Listing(folder), Names{"f.bin"});
  EXPECT_FALSE(doc.Modified());
}

// Only the full stop of the file's own name starts its extension.
TEST_F(SaveBackup, BackupNameIgnoresAFullStopInTheFolder) {
  struct TCase {
    const char* Target;
    const char* Backup;
  };
  constexpr TCase names[] = {{"NAME", "NAME.bak"}, {"name.txt", "name.bak"}};
  for (const auto& c : names) {
    TTempFolder cases("backup-name");
    std::filesystem::create_directory(PathFromUtf8(cases.File("dir.with.dot")));
    const auto name = cases.File("dir.with.dot/" + std::string(c.Target));
    WriteFileBytes(name, Bytes("old"));
    LoadAndEdit(name, 'n');
    ASSERT_TRUE(doc.SaveToFile(name)) << c.Target;
    EXPECT_EQ(ReadFileBytes(cases.File("dir.with.dot/" + std::string(c.Backup))), Bytes("old")) << c.Target;
    EXPECT_EQ(Listing(cases), Names{"dir.with.dot"}) << c.Target;
  }
}

// Files that merely have the shape of a save's side files are not a killed
// save's leftovers: without a mark of this program listing them, every one
// stays (save_links_test.cpp has the files a mark lists).
TEST_F(SaveBackup, FilesThatOnlyLookLikeSideFilesStay) {
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("old"));
  const Names lookalikes{"f.bin.0000ABCD.tmp", "f.bin.0012EF34.old", "f.bin.FFFFFFFF.tmp"};
  const Names others{"f.bin.0000ABCD.tmp.keep", "f.bin.ABCD.tmp", "f.bin.0000ABCG.tmp", "g.bin.0000ABCD.tmp"};
  for (const auto& file : lookalikes) WriteFileBytes(folder.File(file), Bytes("the user's"));
  for (const auto& file : others) WriteFileBytes(folder.File(file), Bytes("someone else's"));

  LoadAndEdit(name, 'n');
  ASSERT_TRUE(doc.SaveToFile(name));
  Names expected = others;
  expected.insert(expected.end(), lookalikes.begin(), lookalikes.end());
  expected.insert(expected.end(), {"f.bak", "f.bin"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(folder), expected);
}

#ifndef _WIN32
TEST_F(SaveBackup, BackupReplacesALinkInsteadOfWritingThroughIt) {
  const auto elsewhere = folder.File("elsewhere.txt");
  WriteFileBytes(elsewhere, Bytes("precious"));
  std::filesystem::create_symlink(PathFromUtf8(elsewhere), PathFromUtf8(folder.File("t.bak")));
  const auto name = folder.File("t.bin");
  WriteFileBytes(name, Bytes("old"));
  LoadAndEdit(name, 'n');
  ASSERT_TRUE(doc.SaveToFile(name));
  EXPECT_EQ(ReadFileBytes(elsewhere), Bytes("precious"));
  EXPECT_FALSE(std::filesystem::is_symlink(PathFromUtf8(folder.File("t.bak"))));
  EXPECT_EQ(ReadFileBytes(folder.File("t.bak")), Bytes("old"));
}

// Saving through a link writes the linked file; the link stays a link, and
// the backup goes beside the file whose bytes it holds.
TEST_F(SaveBackup, SavingThroughALinkWritesTheLinkedFile) {
  std::filesystem::create_directory(PathFromUtf8(folder.File("data")));
  const auto real = folder.File("data/real.dat");
  WriteFileBytes(real, Bytes("old"));
  const auto link = folder.File("link.bin");
  std::filesystem::create_symlink(PathFromUtf8(real), PathFromUtf8(link));
  LoadAndEdit(link, 'n');
  ASSERT_TRUE(doc.SaveToFile(link));
  EXPECT_TRUE(std::filesystem::is_symlink(PathFromUtf8(link)));
  EXPECT_EQ(ReadFileBytes(real), Bytes("nld"));
  EXPECT_EQ(ReadFileBytes(folder.File("data/real.bak")), Bytes("old"));
  EXPECT_EQ(Listing(folder), (Names{"data", "link.bin"}));
}

TEST_F(SaveBackup, SaveAsSuperuserKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "changing a file's owner needs the superuser";
  const auto name = folder.File("f.bin");
  WriteFileBytes(name, Bytes("old"));
  ASSERT_EQ(::chown(name.c_str(), 1234, 5678), 0);
  ASSERT_EQ(::chmod(name.c_str(), 0640), 0);
  LoadAndEdit(name, 'n');
  ASSERT_TRUE(doc.SaveToFile(name));
  for (const auto& file : {name, folder.File("f.bak")}) {
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0) << file;
    EXPECT_EQ(st.st_uid, 1234u) << file;
    EXPECT_EQ(st.st_gid, 5678u) << file;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << file;
  }
}

// A saved file keeps every bit of its mode, the execute bits too: a script
// or program edited in place still runs. Each way the old file is kept is
// taken: none, a second name, a copy (the target has another name).
TEST_F(SaveBackup, ASavedFileKeepsItsModeWithItsExecuteBits) {
  struct TCase {
    mode_t Mode;
    bool Backup;
    bool SecondName;
  };
  for (const TCase c : {TCase{0755, false, false}, TCase{0755, true, false}, TCase{0700, true, true},
                        TCase{0750, false, true}, TCase{0711, true, false}}) {
    TTempFolder cases("mode");
    const auto name = cases.File("run.sh");
    WriteFileBytes(name, Bytes("#!/bin/sh"));
    ASSERT_EQ(::chmod(name.c_str(), c.Mode), 0);
    if (c.SecondName) {
      ASSERT_EQ(::link(name.c_str(), cases.File("other").c_str()), 0);
    }
    doc.CreateBackup = c.Backup;
    LoadAndEdit(name, '#');
    ASSERT_TRUE(doc.SaveToFile(name)) << std::oct << c.Mode;
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.Mode) << std::oct << c.Mode << " backup " << c.Backup << " linked " << c.SecondName;
  }
}

TEST_F(SaveBackup, NewFileGetsTheModeOfNewFiles) {
  Load("new bytes");
  const mode_t previous = ::umask(027);
  const bool saved = doc.SaveToFile(folder.File("new.bin"));
  ::umask(previous);
  ASSERT_TRUE(saved);
  struct stat st {};
  ASSERT_EQ(::stat(folder.File("new.bin").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}
#endif

}  // namespace
