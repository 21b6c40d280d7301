// Loading and editing with the temporary folder on a small file system that
// runs full: what fails says so, and leaves the document as it was and the
// disk with its room back. Needs the right to mount a file system (root on
// Linux); skipped elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"
#include "temp_folder.h"

#ifdef __linux__
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

constexpr int MiB = 1 << 20;

std::vector<std::uint8_t> Pattern(int size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

class FullTemporaryFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::mount("tmpfs", small.Path().c_str(), "tmpfs", 0, "size=8m") != 0)
      GTEST_SKIP() << "no small file system for the temporary folder (mount: " << std::strerror(errno)
                   << "); run as root to test a full disk";
    mounted = true;
    temporary.emplace(small.Path());
    hex = std::make_unique<THexEditor>(host);
    host.CreateHandle(*hex);
  }

  void TearDown() override {
    hex.reset();
    if (!mounted) return;
    temporary.reset();
    ::umount2(small.Path().c_str(), MNT_DETACH);
  }

  std::int64_t FreeBytes() const {
    struct statvfs st {};
    ::statvfs(small.Path().c_str(), &st);
    return static_cast<std::int64_t>(st.f_bavail) * static_cast<std::int64_t>(st.f_frsize);
  }

  // Fills the small file system up to room bytes.
  void LeaveRoom(std::int64_t room) {
    const std::int64_t fill = FreeBytes() - room;
    ASSERT_GT(fill, 0);
    WriteFileBytes(small.File("filler"), std::vector<std::uint8_t>(static_cast<std::size_t>(fill), 0xEE));
  }

  int FilesInTheTemporaryFolder() const {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(small.Path())) ++count;
    return count;
  }

  struct TSnapshot {
    std::vector<std::uint8_t> content;
    std::vector<std::uint8_t> journal;
    int undoCount;
    bool modified;
    std::vector<bool> changed;
    bool canRedo;
    bool operator==(const TSnapshot&) const = default;
  };
  TSnapshot Snapshot() {
    return {hex->GetBytes(0, hex->DataSize()),
            hex->UndoJournal() ? *hex->UndoJournal() : std::vector<std::uint8_t>{},
            hex->UndoCount(),
            hex->Modified(),
            hex->ChangedBytes(),
            hex->CanRedo()};
  }

  template <typename TCall>
  void ExpectTheDiskRunsFull(TCall&& call) {
    const TSnapshot before = Snapshot();
    const std::int64_t free = FreeBytes();
    try {
      call();
      ADD_FAILURE() << "the change got through on a full disk";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Message().rfind("The temporary folder is full (", 0), 0u) << error.Message();
      EXPECT_EQ(error.Message().find(".KWAZ"), std::string::npos) << "names a hidden file: " << error.Message();
    }
    EXPECT_TRUE(Snapshot() == before) << "the document changed";
    EXPECT_EQ(FreeBytes(), free) << "the failed change kept room";
  }

  TTempFolder sources{"full-disk-sources"};
  TTempFolder small{"full-disk"};
  bool mounted = false;
  std::optional<TTemporaryFolderAt> temporary;
  THeadlessHost host{TRect{0, 0, 640, 360}};
  std::unique_ptr<THexEditor> hex;
};

// A 3 MiB document on an 8 MiB temporary folder: 6 MiB more do not fit.
TEST_F(FullTemporaryFolder, AnEditThatDoesNotFitChangesNothing) {
  const auto original = Pattern(3 * MiB);
  const std::string name = sources.File("three.bin");
  WriteFileBytes(name, original);
  ASSERT_TRUE(hex->LoadFromFile(name));
  hex->ChangeByte(hex->GetMemory(5), 0x55, 5, 0);
  const std::vector<std::uint8_t> big(6 * MiB, 0xAB);

  ExpectTheDiskRunsFull([&] { hex->InsertBuffer(big.data(), static_cast<int>(big.size()), 0); });
  ExpectTheDiskRunsFull([&] { hex->AppendBuffer(big.data(), static_cast<int>(big.size())); });
  hex->SetSelStart(0);
  hex->SetSelEnd(MiB - 1);
  ExpectTheDiskRunsFull([&] { hex->ReplaceSelection(big.data(), static_cast<int>(big.size())); });

  // Deleting keeps the removed bytes for undo: with no room for them it fails too.
  LeaveRoom(MiB / 2);
  hex->SetSelStart(0);
  hex->SetSelEnd(2 * MiB - 1);
  ExpectTheDiskRunsFull([&] { hex->DeleteSelection(); });
  std::filesystem::remove(small.File("filler"));

  // With room, the same edits go through and undo.
  hex->SetSelStart(0);
  hex->SetSelEnd(2 * MiB - 1);
  hex->DeleteSelection();
  EXPECT_EQ(hex->DataSize(), MiB);
  ASSERT_TRUE(hex->Undo());
  ASSERT_TRUE(hex->Undo());
  EXPECT_TRUE(hex->GetBytes(0, hex->DataSize()) == original);
  EXPECT_FALSE(hex->Modified());

  // Nothing is left but the working copy and its mark: the disk got its room back.
  EXPECT_EQ(FilesInTheTemporaryFolder(), 2);
  const std::string saved = sources.File("saved.bin");
  ASSERT_TRUE(hex->SaveToFile(saved));
  EXPECT_TRUE(ReadFileBytes(saved) == original);
}

// A file larger than the temporary folder cannot be loaded, and the partial
// copy does not stay to fill the disk.
TEST_F(FullTemporaryFolder, AFileThatDoesNotFitIsNotLoaded) {
  const std::string name = sources.File("ten.bin");
  WriteFileBytes(name, Pattern(10 * MiB));
  const std::int64_t free = FreeBytes();
  EXPECT_FALSE(hex->LoadFromFile(name));
  EXPECT_EQ(hex->DataSize(), 0);
  // The working copy's mark, one line of text, may keep its one block.
  constexpr std::int64_t MarkBlock = 4096;
  EXPECT_GE(FreeBytes(), free - MarkBlock);
  EXPECT_EQ(ReadFileBytes(name).size(), static_cast<std::size_t>(10 * MiB)) << "the source is untouched";

  // A file that fits still loads afterwards.
  const auto small3 = Pattern(3 * MiB);
  WriteFileBytes(name, small3);
  ASSERT_TRUE(hex->LoadFromFile(name));
  EXPECT_TRUE(hex->GetBytes(0, hex->DataSize()) == small3);
}

}  // namespace
#endif
