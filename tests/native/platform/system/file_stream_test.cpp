// File streams past the 2 and 4 GiB marks: positions and sizes need 64 bits
// also in a 32-bit program (where off_t has 32 bits unless asked otherwise).
#include "platform/system/file_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "temp_folder.h"

namespace {

constexpr std::int64_t GiB = std::int64_t{1} << 30;

TEST(FileStream, SizesAndPositionsBeyond2And4GiB) {
  const TTempFolder folder("large-stream");
  const std::string name = folder.File("large.bin");
  const std::int64_t size = 4 * GiB + 10;
  {
    const auto stream = TFileStream::Open(name, TFileStream::TOpenMode::CreateExclusive);
    try {
      // Sparse where the file system allows it: nothing is written.
      stream->SetSize(size);
    } catch (const EFileError& error) {
      GTEST_SKIP() << "no file of 4 GiB here: " << error.what();
    }
    EXPECT_EQ(stream->Size(), size);
    stream->WriteAt(2 * GiB + 5, "abc", 3);
    stream->WriteAt(4 * GiB + 7, "xyz", 3);
    stream->Flush();
  }
  const auto stream = TFileStream::Open(name, TFileStream::TOpenMode::ReadShared);
  EXPECT_EQ(stream->Size(), size);
  struct TCase {
    std::int64_t Position;
    const char* Bytes;
  };
  for (const TCase& c : {TCase{2 * GiB + 5, "abc"}, TCase{4 * GiB + 7, "xyz"}, TCase{2 * GiB, "\0\0\0"}}) {
    char read[3] = {1, 1, 1};
    ASSERT_EQ(stream->ReadAt(c.Position, read, 3), 3u) << c.Position;
    EXPECT_EQ(std::string(read, 3), std::string(c.Bytes, 3)) << c.Position;
  }
  char tail[8] = {};
  EXPECT_EQ(stream->ReadAt(size - 3, tail, sizeof tail), 3u);
}

}  // namespace
