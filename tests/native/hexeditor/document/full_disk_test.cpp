// A real full disk: a small memory file system mounted for the test. Loading
// into a full temporary folder, and saving onto a full disk, fail with the
// cause and lose nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#ifdef __linux__
#include <sys/mount.h>
#endif

#include "document_fixture.h"

namespace {

constexpr int KiB = 1024;

// A 1 MiB file system mounted on a fresh folder, while the test runs.
class TSmallDisk {
 public:
  TSmallDisk() {
#ifdef __linux__
    if (::mount("tmpfs", FFolder.Path().c_str(), "tmpfs", 0, "size=1m") == 0) {
      FMounted = true;
      return;
    }
    FWhyNot = std::strerror(errno);
#else
    FWhyNot = "not on this system";
#endif
  }
  ~TSmallDisk() {
#ifdef __linux__
    if (FMounted) ::umount2(FFolder.Path().c_str(), MNT_DETACH);
#endif
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;

  bool Mounted() const { return FMounted; }
  const std::string& WhyNot() const { return FWhyNot; }
  const TTempFolder& Folder() const { return FFolder; }

 private:
  TTempFolder FFolder{"small-disk"};
  bool FMounted = false;
  std::string FWhyNot;
};

#define SKIP_WITHOUT_A_SMALL_DISK(disk) \
  if (!(disk).Mounted()) GTEST_SKIP() << "cannot mount a small file system (" << (disk).WhyNot() << ")"

std::vector<std::uint8_t> Filled(int size, std::uint8_t value) {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(size), value);
}

// The disk fills while the new bytes are written, beside the target alone
// or beside an older backup too: either way the target and the older backup
// stay, and nothing else is left.
TEST(FullDisk, SaveFailsWithTheCauseAndLosesNothing) {
  struct TCase {
    const char* Name;
    int TargetSize;
    int OlderBackupSize;  // 0: none
  };
  constexpr TCase cases[] = {
      {"the new bytes fill the disk", 600 * KiB, 0},
      {"the new bytes fill the disk beside an older backup", 400 * KiB, 300 * KiB},
  };
  for (const auto& c : cases) {
    const TSmallDisk disk;
    SKIP_WITHOUT_A_SMALL_DISK(disk);
    const auto name = disk.Folder().File("f.bin");
    const auto backup = disk.Folder().File("f.bak");
    WriteFileBytes(name, Filled(c.TargetSize, 0x11));
    if (c.OlderBackupSize > 0) WriteFileBytes(backup, Filled(c.OlderBackupSize, 0x22));
    const auto before = Listing(disk.Folder());

    THexDocument doc;
    ASSERT_TRUE(doc.LoadFromFile(name)) << c.Name;
    doc.SetMemory(0, 0x33);
    TRawDocument(doc).MarkModified();
    EXPECT_FALSE(doc.SaveToFile(name)) << c.Name;
    EXPECT_EQ(doc.LastError().Kind, TFileErrorKind::DiskFull) << c.Name << ": " << doc.LastError().Text;
    EXPECT_EQ(ExtractFolder(doc.LastError().Path), ExtractFolder(name)) << c.Name;
    EXPECT_EQ(ReadFileBytes(name), Filled(c.TargetSize, 0x11)) << c.Name;
    if (c.OlderBackupSize > 0) {
      EXPECT_EQ(ReadFileBytes(backup), Filled(c.OlderBackupSize, 0x22)) << c.Name;
    }
    EXPECT_EQ(Listing(disk.Folder()), before) << c.Name;
    EXPECT_TRUE(doc.Modified()) << c.Name;
  }
}

// The old file itself becomes the backup: a save with a backup needs room
// for the new bytes only, not for a copy of the old ones as well.
TEST(FullDisk, SaveWithABackupNeedsRoomForTheNewBytesOnly) {
  const TSmallDisk disk;
  SKIP_WITHOUT_A_SMALL_DISK(disk);
  const auto name = disk.Folder().File("f.bin");
  const auto backup = disk.Folder().File("f.bak");
  // Target, older backup and new bytes fit; a copy of the old bytes would not.
  WriteFileBytes(name, Filled(300 * KiB, 0x11));
  WriteFileBytes(backup, Filled(300 * KiB, 0x22));
  THexDocument doc;
  ASSERT_TRUE(doc.LoadFromFile(name));
  doc.SetMemory(0, 0x33);
  TRawDocument(doc).MarkModified();
  ASSERT_TRUE(doc.SaveToFile(name)) << doc.LastError().Text;
  auto saved = Filled(300 * KiB, 0x11);
  saved[0] = 0x33;
  EXPECT_EQ(ReadFileBytes(name), saved);
  EXPECT_EQ(ReadFileBytes(backup), Filled(300 * KiB, 0x11));
  EXPECT_EQ(Listing(disk.Folder()), (std::vector<std::string>{"f.bak", "f.bin"}));
}

// The working copy lives on the small disk: a file larger than it cannot be
// brought in, and the cause names the working copy.
TEST(FullDisk, LoadIntoAFullTemporaryFolderSaysSo) {
  const TSmallDisk disk;
  SKIP_WITHOUT_A_SMALL_DISK(disk);
  const std::string source = DocumentFile(Filled(2 * 1024 * KiB, 0x44));
  THexDocument doc(disk.Folder().File("0000ABCD.KWAZ"));
  EXPECT_FALSE(doc.LoadFromFile(source));
  EXPECT_EQ(doc.LastError().Kind, TFileErrorKind::DiskFull) << doc.LastError().Text;
  EXPECT_EQ(doc.LastError().Path, doc.WorkingFileName());
  EXPECT_EQ(ReadFileBytes(source).size(), std::size_t{2 * 1024 * KiB});
}

}  // namespace
