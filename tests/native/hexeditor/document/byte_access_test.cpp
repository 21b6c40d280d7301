// The raw single-byte write and read, the size cache and the read window.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "expect_error.h"
#include "platform/system/filesystem.h"
#include "utf8_path.h"

namespace {

class ByteAccess : public DocumentTest {};

TEST_F(ByteAccess, SetMemoryWritesInsideTheDocumentOnly) {
  Load("abcd");
  doc.SetMemory(3, 'X');
  doc.SetMemory(0, 'Y');
  EXPECT_EQ(Content(), Bytes("YbcX"));
  for (int position : {4, 5, -1}) {
    ExpectError([&] { doc.SetMemory(position, 'Z'); }, "Invalid SetMemory index", std::to_string(position));
  }
  EXPECT_EQ(doc.DataSize(), 4);
  EXPECT_EQ(Content(), Bytes("YbcX"));
}

TEST_F(ByteAccess, GetMemoryReadsInsideTheDocumentOnly) {
  Load("abcd");
  for (int position = 0; position < 4; ++position) EXPECT_EQ(doc.GetMemory(position), 'a' + position) << position;
  for (int position : {4, 5, -1}) {
    ExpectError([&] { doc.GetMemory(position); }, "Invalid GetMemory index", std::to_string(position));
  }
}

TEST_F(ByteAccess, EmptyDocumentsRefuseEveryPosition) {
  // Before the first document, and a document of no bytes.
  for (bool loaded : {false, true}) {
    if (loaded) Load("");
    EXPECT_EQ(doc.DataSize(), 0);
    EXPECT_THROW(doc.SetMemory(0, 1), Exception);
    EXPECT_THROW(doc.GetMemory(0), Exception);
  }
  EXPECT_TRUE(Content().empty());
}

TEST_F(ByteAccess, DataSizeRefusesAWorkingFileBeyondThirtyTwoBits) {
#ifdef _WIN32
  GTEST_SKIP() << "the working copy is held without sharing there, so it cannot be grown from outside";
#else
  struct Case {
    std::int64_t size;
    bool addressable;
  };
  constexpr std::int64_t kTwoGiB = std::int64_t{1} << 31;
  // The last one would read as 5 bytes if cut to 32 bits.
  constexpr Case cases[] = {{kTwoGiB - 1, true}, {kTwoGiB, false}, {2 * kTwoGiB + 5, false}};
  for (const auto& c : cases) {
    Load("abcd");
    // Grown behind the document's back, sparse: it takes no room on disk.
    std::filesystem::resize_file(PathFromUtf8(doc.WorkingFileName()), static_cast<std::uintmax_t>(c.size));
    if (c.addressable) {
      doc.SizeChanged();
      EXPECT_EQ(doc.DataSize(), c.size);
    } else {
      ExpectError([&] { doc.SizeChanged(); }, "The document is too large", std::to_string(c.size));
    }
  }
#endif
}

TEST_F(ByteAccess, SetMemoryIsARawWrite) {
  Load("abcd");
  doc.SetMemory(1, 'X');
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.ChangedBytes().empty());
  EXPECT_EQ(doc.DataSize(), 4);
}

// Bytes written through SetMemory anywhere in a window that holds them come
// back through GetMemory and the next window load.
TEST_F(ByteAccess, ReadsAfterWritesSeeTheNewBytes) {
  std::vector<std::uint8_t> model(200'000, 0x11);
  Load(model);
  constexpr int positions[] = {0, 65'535, 65'536, 32'768, 199'999, 100'000, 1};
  std::uint8_t value = 0x20;
  for (int position : positions) {
    ASSERT_EQ(doc.GetMemory(position), model[static_cast<std::size_t>(position)]) << position;
    doc.SetMemory(position, value);
    model[static_cast<std::size_t>(position)] = value++;
    EXPECT_EQ(doc.WindowStart(), -1) << "SetMemory empties the window";
    for (int check : positions) ASSERT_EQ(doc.GetMemory(check), model[static_cast<std::size_t>(check)]) << check;
  }
  EXPECT_EQ(Content(), model);
}

// The last byte the window holds is shown with its new value at the next
// repaint, which reloads the window for its row.
TEST_F(ByteAccess, NextWindowLoadShowsTheNewByte) {
  std::vector<std::uint8_t> bytes(70000, 0x11);
  Load(bytes);
  doc.LoadWindow(0, 16);
  ASSERT_EQ(doc.WindowStart(), 0);
  const int lastHeld = doc.WindowStart() + ReadWindowSize - 1;
  doc.SetMemory(lastHeld, 0x22);
  EXPECT_EQ(doc.WindowStart(), -1);
  const int rowStart = lastHeld - 16 + 1;
  doc.LoadWindow(rowStart, 16);
  EXPECT_EQ(doc.ReadWindow()[lastHeld - doc.WindowStart()], 0x22);
}

// A window holds a line from a position when the whole line lies in it; a
// reload centres it on the position.
TEST_F(ByteAccess, WindowReloadsOnlyWhenTheLineIsNotHeld) {
  Load(CountingBytes(300'000));
  struct Case {
    int position, count;
    int windowStart;  // after the load, from a window at 0
  };
  constexpr Case cases[] = {
      {0, 16, 0},
      {65'520, 16, 0},                // the line ends on the window's last byte
      {65'521, 16, 65'521 - 32'768},  // one byte beyond: reload, centred
      {65'535, 1, 0},
      {65'536, 1, 65'536 - 32'768},
      {10, 0, 0},
      {250'000, 256, 250'000 - 32'768},
  };
  for (const auto& c : cases) {
    doc.LoadWindow(0, 16);
    doc.LoadWindow(c.position, c.count);
    EXPECT_EQ(doc.WindowStart(), c.windowStart) << c.position << " + " << c.count;
    for (int i = 0; i < c.count; ++i)
      ASSERT_EQ(doc.ReadWindow()[c.position + i - doc.WindowStart()], static_cast<std::uint8_t>(c.position + i));
  }
}

TEST_F(ByteAccess, ChangeMarksGrowToTheHighestMarkedByte) {
  Load(CountingBytes(40));
  raw.MarkChanged(5);
  raw.MarkChanged(2);
  std::vector<bool> expected(6, false);
  expected[2] = expected[5] = true;
  EXPECT_EQ(doc.ChangedBytes(), expected);
}

TEST_F(ByteAccess, ShrinkingEmptiesTheWindowAndCutsTheChangeMarks) {
  Load(CountingBytes(40));
  raw.MarkChanged(35);
  raw.MarkChanged(10);
  doc.LoadWindow(0, 16);
  ASSERT_NE(doc.WindowStart(), -1);
  raw.SetSize(30);
  EXPECT_EQ(doc.WindowStart(), -1);
  EXPECT_EQ(doc.DataSize(), 30);
  ASSERT_EQ(doc.ChangedBytes().size(), 30u);
  EXPECT_TRUE(doc.ChangedBytes()[10]);
  // Growing again keeps the marks as they are.
  raw.SetSize(50);
  EXPECT_EQ(doc.ChangedBytes().size(), 30u);
}

}  // namespace
