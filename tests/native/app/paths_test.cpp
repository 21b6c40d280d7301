// The patch utility's rules for names of files and folders.
#include "app/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/system/filesystem.h"
#include "temp_folder.h"
#include "utf8_path.h"

namespace {

TEST(DrivePartOf, LetterNetworkAndNone) {
  EXPECT_EQ(DrivePartOf(R"(D:\Tools\korvane-fix.exe)"), "D:");
  EXPECT_EQ(DrivePartOf(R"(\\server\share\korvane-fix.exe)"), R"(\\server\share)");
  EXPECT_EQ(DrivePartOf("korvane-fix.exe"), "");
}

TEST(FolderPartOf, UpToLastBackslashOrColon) {
  EXPECT_EQ(FolderPartOf(R"(C:\a\b.exe)"), R"(C:\a\)");
  EXPECT_EQ(FolderPartOf("C:b.exe"), "C:");
  EXPECT_EQ(FolderPartOf("b.exe"), "");
}

TEST(AddBackslash, AddsOneOnlyWhenMissing) {
  const std::string separator(1, PathDelimiter);
  EXPECT_EQ(AddBackslash(""), "");
  EXPECT_EQ(AddBackslash("Hry"), "Hry" + separator);
  EXPECT_EQ(AddBackslash(R"(C:\Hry\)"), R"(C:\Hry\)");
  EXPECT_EQ(AddBackslash(R"(C:\Hry\\)"), R"(C:\Hry\\)");
}

TEST(FileSizeLow32, SizeOrMinusOne) {
  TTempFolder folder("size-of");
  WriteFileBytes(folder.File("a.exe"), std::vector<std::uint8_t>(95232));
  EXPECT_EQ(FileSizeLow32(folder.File("a.exe")), 95232);
  EXPECT_EQ(FileSizeLow32(folder.File("missing.exe")), -1);
}

// A file of 4 GiB and more counts by its size's low 32 bits only: one of
// 4 GiB + 95,232 bytes measures as the old main executable.
TEST(FileSizeLow32, KeepsTheLow32Bits) {
  TTempFolder folder("size-of-large");
  const std::string name = folder.File("KORVANE.EXE");
  WriteFileBytes(name, {});
  std::error_code error;
  // Sparse where the file system allows it: no 4 GiB are written.
  std::filesystem::resize_file(PathFromUtf8(name), (std::uintmax_t{1} << 32) + 95232, error);
  if (error) GTEST_SKIP() << "no file of 4 GiB here: " << error.message();
  EXPECT_EQ(FileSizeLow32(name), 95232);
}

}  // namespace
