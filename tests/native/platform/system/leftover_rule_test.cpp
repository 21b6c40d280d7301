// What a tidy-up may remove: a plain file of this user that nobody holds,
// never through a link, never a folder or special file. Run natively and
// under Wine, where a Unix link looks like a plain file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/system/file_stream.h"
#include "platform/system/filesystem.h"
#include "platform/system/ownership_mark.h"
#include "temp_folder.h"
#include "unix_links.h"

namespace {

void Write(const std::string& name, const std::string& text) {
  std::ofstream(PathFromUtf8(name), std::ios::binary) << text;
}

std::string Read(const std::string& name) {
  std::ifstream in(PathFromUtf8(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct TCase {
  const char* Name;
  // Makes the file under test at name; false when this platform cannot.
  std::function<bool(const TTempFolder& folder, const std::string& name)> Make;
  TLeftoverState Expected;
};

TEST(LeftoverRule, OnlyAPlainUnheldFileOfThisUserGoes) {
  const TTempFolder folder("leftover-rule");
  std::filesystem::create_directory(PathFromUtf8(folder.File("precious")));
  const std::string precious = folder.File("precious/one.txt");
  Write(precious, "precious");
  std::vector<std::unique_ptr<TFileStream>> holders;
  const auto plain = [](const TTempFolder&, const std::string& name) {
    Write(name, "left behind");
    return true;
  };
  const TCase cases[] = {
      {"plain file", plain, TLeftoverState::Removable},
      {"missing", [](const TTempFolder&, const std::string&) { return true; }, TLeftoverState::Missing},
      {"folder",
       [](const TTempFolder&, const std::string& name) {
         return std::filesystem::create_directory(PathFromUtf8(name));
       },
       TLeftoverState::NotAPlainFile},
      {"read-only",
       [](const TTempFolder&, const std::string& name) {
         Write(name, "protected");
         std::filesystem::permissions(PathFromUtf8(name), std::filesystem::perms::owner_write,
                                      std::filesystem::perm_options::remove);
         return true;
       },
       TLeftoverState::NotOurs},
      {"held by a live stream",
       [&](const TTempFolder&, const std::string& name) {
         Write(name, "in use");
         holders.push_back(TFileStream::Open(name, TFileStream::TOpenMode::ReadWriteExclusive));
         return true;
       },
       TLeftoverState::InUse},
#ifdef _WIN32
      // Windows tells of any open; POSIX only of a lock.
      {"open for reading elsewhere",
       [&](const TTempFolder&, const std::string& name) {
         Write(name, "being read");
         holders.push_back(TFileStream::Open(name, TFileStream::TOpenMode::ReadShared));
         return true;
       },
       TLeftoverState::InUse},
#endif
      {"link to a file in another folder",
       [](const TTempFolder&, const std::string& name) { return MakeUnixLink("precious/one.txt", name); },
       TLeftoverState::NotAPlainFile},
      {"link to a file in the same folder",
       [](const TTempFolder& f, const std::string& name) {
         Write(f.File("same.txt"), "precious too");
         return MakeUnixLink("same.txt", name);
       },
       TLeftoverState::NotAPlainFile},
#ifndef _WIN32
      // Wine shows a dangling link as missing; natively it is a link.
      {"dangling link", [](const TTempFolder&, const std::string& name) { return MakeUnixLink("nowhere", name); },
       TLeftoverState::NotAPlainFile},
      {"pipe", [](const TTempFolder&, const std::string& name) { return ::mkfifo(name.c_str(), 0600) == 0; },
       TLeftoverState::NotAPlainFile},
      {"another user's file",
       [](const TTempFolder&, const std::string& name) {
         Write(name, "theirs");
         return ::geteuid() == 0 && ::chown(name.c_str(), 65534, 65534) == 0;
       },
       TLeftoverState::NotOurs},
#endif
      {"hard link",
       [](const TTempFolder& f, const std::string& name) {
         Write(f.File("first-name.bin"), "two names");
         std::error_code error;
         std::filesystem::create_hard_link(PathFromUtf8(f.File("first-name.bin")), PathFromUtf8(name), error);
         return !error;
       },
       TLeftoverState::NotAPlainFile},
  };
  int number = 0;
  for (const auto& c : cases) {
    const std::string name = folder.File("case" + std::to_string(++number) + ".tmp");
    if (!c.Make(folder, name)) {
      std::printf("skipped here: %s\n", c.Name);
      continue;
    }
    const bool wasLink = IsUnixLink(name);
    EXPECT_EQ(CheckLeftoverFile(name), c.Expected) << c.Name;
    EXPECT_EQ(RemoveLeftoverFile(name), c.Expected) << c.Name;
    const bool gone = !std::filesystem::exists(std::filesystem::symlink_status(PathFromUtf8(name)));
    EXPECT_EQ(gone, c.Expected == TLeftoverState::Removable || c.Expected == TLeftoverState::Missing) << c.Name;
    if (wasLink) {
      EXPECT_TRUE(IsUnixLink(name)) << c.Name << ": the link itself must stay";
    }
  }
  holders.clear();
  RemoveUnixLinks(folder.File(""));
  EXPECT_EQ(Read(precious), "precious");
  EXPECT_EQ(Read(folder.File("same.txt")), "precious too");
  EXPECT_EQ(Read(folder.File("first-name.bin")), "two names");
}

// A tidy-up goes by an orphaned mark only: what it lists, in its own folder,
// of the shape its owner gives, and never a mark that is still held.
TEST(LeftoverRule, AnOrphanedMarkTakesOnlyItsOwnFiles) {
  const TTempFolder folder("marks");
  const auto removeOrKeep = [](const std::string& path) { return RemoveLeftoverFile(path); };
  const auto anyName = [](const std::string&) { return true; };
  Write(folder.File("listed.tmp"), "left behind");
  Write(folder.File("unlisted.tmp"), "someone else's");
  Write(folder.File("other.bin"), "not of the right shape");
  std::filesystem::create_directory(PathFromUtf8(folder.File("sub")));
  Write(folder.File("sub/deeper.tmp"), "in another folder");
  {
    auto mark = TOwnershipMark::Create(folder.File("a.kwmark"));
    ASSERT_TRUE(mark);
    for (const char* name : {"listed.tmp", "other.bin", "sub/deeper.tmp", "../escape.tmp", "never-made.tmp"})
      mark->Add(name);
    // Held: its owner lives, so nothing it lists goes.
    TidyOrphanedMark(folder.File("a.kwmark"), anyName, removeOrKeep);
    EXPECT_TRUE(FileExists(folder.File("listed.tmp")));
    EXPECT_TRUE(FileExists(folder.File("a.kwmark")));
    // The owner dies here without removing its mark.
  }
  TidyOrphanedMark(
      folder.File("a.kwmark"), [](const std::string& name) { return name.ends_with(".tmp"); }, removeOrKeep);
  EXPECT_FALSE(FileExists(folder.File("listed.tmp")));
  EXPECT_TRUE(FileExists(folder.File("unlisted.tmp")));
  EXPECT_TRUE(FileExists(folder.File("other.bin")));
  EXPECT_TRUE(FileExists(folder.File("sub/deeper.tmp")));
  EXPECT_FALSE(FileExists(folder.File("a.kwmark"))) << "every file it listed is gone";

  // A file that merely ends like a mark, without the first line only marks
  // carry, lists nothing.
  Write(folder.File("b.kwmark"), "another tool's list of names\nunlisted.tmp\nunlisted.tmp\n");
  TidyOrphanedMark(folder.File("b.kwmark"), anyName, removeOrKeep);
  EXPECT_TRUE(FileExists(folder.File("unlisted.tmp")));
  EXPECT_TRUE(FileExists(folder.File("b.kwmark")));
}

}  // namespace
