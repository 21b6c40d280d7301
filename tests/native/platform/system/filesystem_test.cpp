// The file-system services, natively and, in the Windows test programs,
// through the system's own wide-character calls on the shipping build.
#include "platform/system/filesystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "utf8_path.h"

namespace {

// Names no single-byte code page holds all of: a Windows call that goes
// through the ANSI code page anywhere loses them.
const std::string CzechName = "Jiří žluťoučký.bin";
const std::string WideName = "日本 ☃.bin";

// The platform's own delimiter, so expected paths match what the services build.
std::string Separator() { return std::string(1, PathDelimiter); }

// Strips trailing '/' or '\\' but keeps at least one character, so a root "/" stays whole and
// "dir//" becomes "dir".
std::string WithoutTrailingSeparator(std::string name) {
  while (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
  return name;
}

TEST(EntryInfo, TellsFilesWithTheirSizeFromFoldersAndMissingNames) {
  const TTempFolder folder("entry-info");
  WriteFileBytes(folder.File(CzechName), std::vector<std::uint8_t>(1234, 1));
  WriteFileBytes(folder.File(WideName), {});
  std::filesystem::create_directory(PathFromUtf8(folder.File("Složka")));
  struct TCase {
    std::string Name;
    TEntryKind Kind;
    std::int64_t Size;
  };
  // A folder is Other with size 0, with or without a trailing separator; an empty name is Missing.
  const TCase cases[] = {
      {folder.File(CzechName), TEntryKind::File, 1234},
      {folder.File(WideName), TEntryKind::File, 0},
      {folder.File("Složka"), TEntryKind::Other, 0},
      {folder.File("Složka") + Separator(), TEntryKind::Other, 0},
      {folder.Path(), TEntryKind::Other, 0},
      {folder.File("missing.bin"), TEntryKind::Missing, 0},
      {folder.File("Jiri zlutoucky.bin"), TEntryKind::Missing, 0},  // the name without its accents is another
      {"", TEntryKind::Missing, 0},
  };
  for (const TCase& c : cases) {
    const TEntryInfo entry = EntryInfo(c.Name);
    EXPECT_EQ(entry.Kind, c.Kind) << c.Name;
    EXPECT_EQ(entry.Size, c.Size) << c.Name;
    EXPECT_EQ(FileExists(c.Name), c.Kind == TEntryKind::File) << c.Name;
    // Anything that is not a file, folder or missing name, gives -1 rather than 0.
    EXPECT_EQ(FileSize(c.Name), c.Kind == TEntryKind::File ? c.Size : -1) << c.Name;
  }
}

// Sizes past 2 and 4 GiB need all 64 bits, also in a 32-bit program.
TEST(EntryInfo, SizesBeyond4GiB) {
  const TTempFolder folder("entry-info-large");
  const std::string name = folder.File(CzechName);
  WriteFileBytes(name, {});
  // 2^31+1 is just past a signed 32-bit size, and 2^32+95232 is past an unsigned one: cut to 32
  // bits, the second would read as 95232.
  for (const std::uint64_t size : {(std::uint64_t{1} << 31) + 1, (std::uint64_t{1} << 32) + 95232}) {
    std::error_code error;
    // Sparse where the file system allows it: nothing is written.
    std::filesystem::resize_file(PathFromUtf8(name), size, error);
    // The skip ends the whole test, so the larger size is not tried once the smaller one fails.
    if (error) GTEST_SKIP() << "no file of " << size << " bytes here: " << error.message();
    EXPECT_EQ(EntryInfo(name).Size, static_cast<std::int64_t>(size));
    EXPECT_EQ(FileSize(name), static_cast<std::int64_t>(size));
  }
}

TEST(FolderEntryNames, ListsFilesAndFoldersByTheirNamesOnly) {
  const TTempFolder folder("listing");
  WriteFileBytes(folder.File(CzechName), {});
  WriteFileBytes(folder.File(WideName), {});
  WriteFileBytes(folder.File("a"), {});
  std::filesystem::create_directory(PathFromUtf8(folder.File("Složka")));
  std::vector<std::string> expected = {CzechName, WideName, "a", "Složka"};
  std::sort(expected.begin(), expected.end());
  // The plain folder name, one with the native separator and one with '/', must all list the same
  // names; both lists are sorted because no order is given.
  for (const std::string& name : {folder.Path(), folder.Path() + Separator(), folder.Path() + "/"}) {
    std::vector<std::string> names = FolderEntryNames(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected) << name;
  }
  // An empty folder, a missing name and a plain file all give an empty list rather than an error.
  EXPECT_TRUE(FolderEntryNames(folder.File("Složka")).empty());
  EXPECT_TRUE(FolderEntryNames(folder.File("missing")).empty());
  EXPECT_TRUE(FolderEntryNames(folder.File(CzechName)).empty());  // a file has no entries
}

TEST(FolderEntryNames, AnEmptyNameListsTheCurrentFolder) {
  const TTempFolder folder("listing-current");
  WriteFileBytes(folder.File(WideName), {});
  // The current folder is shared by the whole process, so it is put back before any check runs.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(PathFromUtf8(folder.Path()));
  const std::vector<std::string> names = FolderEntryNames("");
  std::filesystem::current_path(previous);
  EXPECT_EQ(names, std::vector<std::string>{WideName});
}

TEST(RemoveFile, DeletesFilesOnly) {
  const TTempFolder folder("remove");
  WriteFileBytes(folder.File(WideName), {1, 2, 3});
  std::filesystem::create_directory(PathFromUtf8(folder.File("Složka")));
  EXPECT_TRUE(RemoveFile(folder.File(WideName)));
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(folder.File(WideName))));
  // The file is already gone, so a second removal reports false.
  EXPECT_FALSE(RemoveFile(folder.File(WideName)));
  // A folder is refused and left in place, as the next line checks.
  EXPECT_FALSE(RemoveFile(folder.File("Složka")));
  EXPECT_TRUE(std::filesystem::is_directory(PathFromUtf8(folder.File("Složka"))));
}

// The folder the environment names, Unicode included, as the system reads it.
TEST(TemporaryFolder, IsTheOneTheEnvironmentNames) {
  const TTempFolder folder("temporary");
  const std::string wanted = folder.File("Jiří 日本");
  std::filesystem::create_directory(PathFromUtf8(wanted));
  std::string found;
  {
    // found is read inside the block, while temporary exists and after Set has succeeded.
    const TTemporaryFolderAt temporary(wanted);
    ASSERT_TRUE(temporary.Set());
    found = TemporaryFolder();
  }
  // TemporaryFolder may end with a separator, so it is stripped before comparing.
  EXPECT_EQ(WithoutTrailingSeparator(found), wanted);
  EXPECT_EQ(EntryInfo(found).Kind, TEntryKind::Other);
}

TEST(JoinPath, AddsASeparatorOnlyWhereNeeded) {
  const std::string s = Separator();
  // An empty folder gives the name alone, and a folder that already ends in either separator gets
  // none added.
  EXPECT_EQ(JoinPath("", "a.bin"), "a.bin");
  EXPECT_EQ(JoinPath("dir", "a.bin"), "dir" + s + "a.bin");
  EXPECT_EQ(JoinPath("dir" + s, "a.bin"), "dir" + s + "a.bin");
  EXPECT_EQ(JoinPath("dir/", "a.bin"), "dir/a.bin");
#ifdef _WIN32
  // "C:" names a drive, not a folder, so no separator goes between it and the file name.
  EXPECT_EQ(JoinPath("C:", "a.bin"), "C:a.bin");
#endif
}

}  // namespace
