// Documents for tests, made the way a user makes them: bytes are written to
// a file and loaded, through the document's own loading path.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/document/document.h"
#include "hexeditor/document/raw_document.h"
#include "temp_folder.h"

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Bytes 0, 1, 2, ... (modulo 256), so a byte's value tells its position.
inline std::vector<std::uint8_t> CountingBytes(int count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return bytes;
}

// A file holding the bytes, in a folder that lives until the test program ends.
inline std::string DocumentFile(std::span<const std::uint8_t> bytes) {
  static TTempFolder sources("documents");
  const std::string name = sources.File("document.bin");
  WriteFileBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return name;
}

// Whatever holds a document (the document itself, or a control) deletes the
// working copy when it goes, and leaves the loaded file as it was. make
// returns the holder in a std::unique_ptr.
template <class TMake>
void ExpectDestroyingDeletesOnlyTheWorkingCopy(TMake make) {
  const TTempFolder folder("destroy");
  // Its own temporary folder: a test program beside it may otherwise make a
  // working copy of the same name, taken from the clock, once this one is gone.
  const TTemporaryFolderAt temporary(folder.Path());
  ASSERT_TRUE(temporary.Set());
  const auto name = folder.File("D3D.EXE");
  WriteFileBytes(name, Bytes("4.07"));
  auto holder = make();
  const std::string workingName = holder->WorkingFileName();
  ASSERT_TRUE(holder->LoadFromFile(name));
  EXPECT_TRUE(FileExists(workingName));
  holder.reset();
  EXPECT_FALSE(FileExists(workingName));
  EXPECT_EQ(ReadFileBytes(name), Bytes("4.07"));
}

// A document on its own, without a control.
class DocumentTest : public ::testing::Test {
 protected:
  void TearDown() override { InjectWriteFailure(0); }

  void Load(std::span<const std::uint8_t> bytes) { ASSERT_TRUE(doc.LoadFromFile(DocumentFile(bytes))); }
  void Load(std::string_view text) { Load(Bytes(text)); }

  // The whole document, read through the stream primitives.
  std::vector<std::uint8_t> Content() {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(doc.DataSize()));
    raw.ReadBlockAt(bytes.data(), 0, static_cast<int>(bytes.size()));
    return bytes;
  }

  TTempFolder folder{"document"};
  THexDocument doc;
  TRawDocument raw{doc};
};
