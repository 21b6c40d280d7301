// The raw single-byte write and the read window it invalidates.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "expect_error.h"

namespace {

class SetMemoryTest : public DocumentTest {
 protected:
  std::uint8_t FileByte(int position) { return hex.ReadByteAt(position); }
};

TEST_F(SetMemoryTest, WritesInsideTheDocumentOnly) {
  OpenDocument(hex, "abcd");
  hex.SetMemory(3, 'X');
  hex.SetMemory(0, 'Y');
  EXPECT_EQ(FileByte(0), 'Y');
  EXPECT_EQ(FileByte(3), 'X');

  for (int position : {4, 5, -1}) {
    ExpectError([&] { hex.SetMemory(position, 'Z'); }, "Invalid SetMemory index", std::to_string(position));
  }
  EXPECT_EQ(hex.DataSize(), 4);
  EXPECT_EQ(hex.WorkingFile->Size(), 4);
  EXPECT_EQ(FileByte(1), 'b');
  EXPECT_EQ(FileByte(2), 'c');
}

TEST_F(SetMemoryTest, EmptyDocumentsRefuseEveryPosition) {
  EXPECT_THROW(hex.SetMemory(0, 1), Exception);  // no working file at all
  OpenDocument(hex, "");
  EXPECT_THROW(hex.SetMemory(0, 1), Exception);
  EXPECT_EQ(hex.WorkingFile->Size(), 0);
}

TEST_F(SetMemoryTest, DataSizeRefusesAWorkingFileBeyondThirtyTwoBits) {
  struct Case {
    std::int64_t size;
    bool addressable;
  };
  constexpr std::int64_t kTwoGiB = std::int64_t{1} << 31;
  // The last one would read as 5 bytes if cut to 32 bits.
  constexpr Case cases[] = {{kTwoGiB - 1, true}, {kTwoGiB, false}, {2 * kTwoGiB + 5, false}};
  for (const auto& c : cases) {
    OpenDocument(hex, "abcd");
    hex.WorkingFile->SetSize(c.size);  // sparse: takes no room on disk
    hex.CachedSize = -1;
    if (c.addressable)
      EXPECT_EQ(hex.DataSize(), c.size);
    else
      ExpectError([&] { hex.DataSize(); }, "The document is too large", std::to_string(c.size));
    hex.WorkingFile->SetSize(0);
  }
}

TEST_F(SetMemoryTest, IsARawWrite) {
  OpenDocument(hex, "abcd");
  host.ClearRecords();
  hex.SetMemory(1, 'X');
  EXPECT_FALSE(hex.Modified);
  EXPECT_FALSE(hex.CanUndo);
  EXPECT_TRUE(hex.ChangedBytes.empty());
  EXPECT_EQ(hex.DataSize(), 4);
  EXPECT_EQ(host.WholeInvalidations, 0);
  EXPECT_TRUE(host.InvalidatedRects.empty());
}

// The last byte the window holds is shown with its new value at the next
// repaint, which reloads the window.
TEST_F(SetMemoryTest, NextWindowLoadShowsTheNewByte) {
  std::vector<std::uint8_t> bytes(70000, 0x11);
  OpenDocument(hex, bytes);
  hex.LoadWindow(0);
  ASSERT_EQ(hex.WindowStart, 0);
  const int lastHeld = hex.WindowStart + ReadWindowSize - 1;
  hex.SetMemory(lastHeld, 0x22);
  EXPECT_EQ(hex.WindowStart, -1);
  const int rowStart = lastHeld - hex.BytesPerLine() + 1;
  hex.LoadWindow(rowStart);
  EXPECT_EQ(hex.ReadWindow[static_cast<std::size_t>(lastHeld - hex.WindowStart)], 0x22);
}

}  // namespace
