// The document's scans of a folder (leftovers of dead editors, side files of
// a killed save) in a folder whose name no single-byte code page holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "platform/system/ownership_mark.h"

namespace {

class UnicodeFolder : public ::testing::Test {
 protected:
  UnicodeFolder() { std::filesystem::create_directory(PathFromUtf8(Folder)); }
  std::string File(const std::string& name) const { return JoinPath(Folder, name); }

  TTempFolder parent{"unicode"};
  const std::string Folder = parent.File("Jiří 日本");
};

TEST_F(UnicodeFolder, ANewDocumentRemovesTheLeftoversOfDeadEditorsThere) {
  const std::vector<std::string> orphans = {File("0000BBBB.KWAZ"), File("0000BBBB.KWAZ.2")};
  for (const auto& name : orphans) WriteFileBytes(name, Bytes("left behind"));
  WriteFileBytes(File("0000BBBB.KWAZ.ž"), Bytes("someone else's"));
  {
    // The dead editor's mark, listing its files; never removed.
    auto mark = TOwnershipMark::Create(File("0000BBBB.KWAZ.kwmark"));
    ASSERT_TRUE(mark);
    mark->Add("0000BBBB.KWAZ");
    mark->Add("0000BBBB.KWAZ.2");
    mark->Add("0000BBBB.KWAZ.ž");
  }

  const THexDocument doc(File("0000CCCC.KWAZ"));
  for (const auto& name : orphans) EXPECT_FALSE(FileExists(name)) << name;
  EXPECT_TRUE(FileExists(File("0000BBBB.KWAZ.ž")));
}

TEST_F(UnicodeFolder, ASaveThereRemovesTheSideFilesOfAKilledSave) {
  const std::string target = File("soubor č.bin");
  WriteFileBytes(target, Bytes("old"));
  const std::string leftover = File("soubor č.bin.0000ABCD.tmp");
  WriteFileBytes(leftover, Bytes("partial"));
  {
    // The killed save's mark, listing its side file.
    auto mark = TOwnershipMark::Create(File("soubor č.bin.0000ABCD.kwmark"));
    ASSERT_TRUE(mark);
    mark->Add("soubor č.bin.0000ABCD.tmp");
  }

  THexDocument doc(File("0000DDDD.KWAZ"));
  ASSERT_TRUE(doc.LoadFromFile(target));
  doc.SetMemory(0, 'n');
  ASSERT_TRUE(doc.SaveToFile(target));
  EXPECT_EQ(ReadFileBytes(target), Bytes("nld"));
  EXPECT_FALSE(FileExists(leftover));
}

}  // namespace
