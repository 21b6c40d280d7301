// Saving through a symbolic link, and the leftovers a killed save leaves:
// natively and under Wine, where a Unix link looks like a plain file and the
// system's replace and delete calls act on the file it leads to.
#include <gtest/gtest.h>

#include <filesystem>

#include "document_fixture.h"
#include "platform/system/ownership_mark.h"
#include "unix_links.h"

namespace {

using Names = std::vector<std::string>;

class SaveLinks : public DocumentTest {
 protected:
  void LoadAndEdit(const std::string& name, char value) {
    ASSERT_TRUE(doc.LoadFromFile(name));
    doc.SetMemory(0, static_cast<std::uint8_t>(value));
    raw.MarkModified();
  }
};

// The linked file gets the new bytes and the backup beside it; the link
// stays a link, whether it leads into the same folder or another, and
// nothing is left beside either.
TEST_F(SaveLinks, SaveWritesTheLinkedFileAndKeepsTheLink) {
  struct TCase {
    const char* Name;
    const char* LinkTarget;  // as the link stores it
    const char* Real;        // the linked file, in the case's folder
    bool Backup;
  };
  const TCase table[] = {
      {"another folder, with backup", "../shared/D3D.EXE", "shared/D3D.EXE", true},
      {"another folder, no backup", "../shared/D3D.EXE", "shared/D3D.EXE", false},
      {"same folder, with backup", "other.bin", "game/other.bin", true},
      {"same folder, no backup", "other.bin", "game/other.bin", false},
  };
  for (const auto& c : table) {
    TTempFolder cases("save-link");
    std::filesystem::create_directory(PathFromUtf8(cases.File("game")));
    std::filesystem::create_directory(PathFromUtf8(cases.File("shared")));
    const std::string real = cases.File(c.Real);
    WriteFileBytes(real, Bytes("old"));
    const std::string link = cases.File("game/D3D.EXE");
    if (!MakeUnixLink(c.LinkTarget, link)) GTEST_SKIP() << "no symbolic links here";
    doc.CreateBackup = c.Backup;
    LoadAndEdit(link, 'n');
    ASSERT_TRUE(doc.SaveToFile(link)) << c.Name << ": " << doc.LastError().Text;
    EXPECT_TRUE(IsUnixLink(link)) << c.Name;
    EXPECT_EQ(ReadFileBytes(real), Bytes("nld")) << c.Name;
    EXPECT_EQ(ReadFileBytes(link), Bytes("nld")) << c.Name;
    const std::string backup = ChangeFileExt(c.Real, ".bak");
    Names expected{"game/D3D.EXE", c.Real};
    if (c.Backup) {
      expected.push_back(backup);
      EXPECT_EQ(ReadFileBytes(cases.File(backup)), Bytes("old")) << c.Name;
    }
    std::sort(expected.begin(), expected.end());
    Names found;
    for (const char* sub : {"game", "shared"})
      for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(cases.File(sub))))
        found.push_back(std::string(sub) + "/" + Utf8FromPath(entry.path().filename()));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << c.Name;
    RemoveUnixLinks(cases.File(""));
  }
}

// What a killed save leaves is removed by the next save of that target only
// where the killed save's orphaned mark lists it and it is a plain file of
// this user that nobody holds; a file whose name merely has the shape of a
// side file stays, and so does a link and the file it leads to.
TEST_F(SaveLinks, NextSaveRemovesOnlyWhatAKilledSaveMarkedAsItsOwn) {
  std::filesystem::create_directory(PathFromUtf8(folder.File("precious")));
  const auto precious = folder.File("precious/one.txt");
  WriteFileBytes(precious, Bytes("precious"));
  const auto name = folder.File("s.bin");
  WriteFileBytes(name, Bytes("old"));
  // The user's own files that happen to have a side file's shape.
  const Names users{"s.bin.1234ABCD.tmp", "s.bin.2000CAFE.old", "precious.txt"};
  for (const auto& file : users) WriteFileBytes(folder.File(file), Bytes("the user's"));
  // A killed save: its mark lists two side files, a link in the place of a
  // third, and one held by a live process.
  const bool links = MakeUnixLink("precious/one.txt", folder.File("s.bin.5555ABCD.tmp"));
  WriteFileBytes(folder.File("s.bin.0000ABCD.tmp"), Bytes("partial"));
  WriteFileBytes(folder.File("s.bin.0000ABCE.tmp"), Bytes("partial"));
  WriteFileBytes(folder.File("s.bin.1111ABCD.tmp"), Bytes("held"));
  const auto held = TFileStream::Open(folder.File("s.bin.1111ABCD.tmp"), TFileStream::TOpenMode::ReadWriteExclusive);
  {
    auto mark = TOwnershipMark::Create(folder.File("s.bin.0000ABCD.kwmark"));
    ASSERT_TRUE(mark);
    for (const char* file : {"s.bin.0000ABCD.tmp", "s.bin.0000ABCD.old", "s.bin.0000ABCE.tmp", "s.bin.5555ABCD.tmp",
                             "s.bin.1111ABCD.tmp", "../precious/one.txt", "precious.txt"})
      mark->Add(file);
  }
  LoadAndEdit(name, 'n');
  ASSERT_TRUE(doc.SaveToFile(name)) << doc.LastError().Text;
  Names expected = users;
  // The mark stays while a file it lists stays, for a later save to try again.
  expected.insert(expected.end(), {"precious", "s.bak", "s.bin", "s.bin.0000ABCD.kwmark", "s.bin.1111ABCD.tmp"});
  if (links) expected.push_back("s.bin.5555ABCD.tmp");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Listing(folder), expected);
  EXPECT_EQ(ReadFileBytes(precious), Bytes("precious"));
  if (links) {
    EXPECT_TRUE(IsUnixLink(folder.File("s.bin.5555ABCD.tmp")));
  }
  RemoveUnixLinks(folder.File(""));
}

}  // namespace
