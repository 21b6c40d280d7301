// Two editors saving the same file at once: neither takes the other's side
// files for a killed save's leftovers. Each save either succeeds or is
// refused because the other holds the file; none fails halfway.
#include <gtest/gtest.h>

#ifdef SAVE_LOOP_PROGRAM
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "document_fixture.h"

namespace {

pid_t StartSaveLoop(const std::string& target, int saves) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string program = SAVE_LOOP_PROGRAM;
    const std::string count = std::to_string(saves);
    // Only failures matter here.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(126);
    ::execl(program.c_str(), program.c_str(), target.c_str(), count.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

TEST(SaveRace, TwoProcessesSavingOneFileNeverBreakEachOthersSave) {
  // KORVANE_SAVE_RACE_SAVES lengthens the run; short by default.
  const char* wanted = std::getenv("KORVANE_SAVE_RACE_SAVES");
  const int saves = wanted ? std::atoi(wanted) : 100;
  const TTempFolder folder("save-race");
  const auto target = folder.File("shared.bin");
  WriteFileBytes(target, std::vector<std::uint8_t>(4096, 1));
  const pid_t first = StartSaveLoop(target, saves);
  const pid_t second = StartSaveLoop(target, saves);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  for (const pid_t child : {first, second}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed (see its message above)";
  }
  EXPECT_EQ(Listing(folder), (std::vector<std::string>{"shared.bak", "shared.bin"}));
  EXPECT_EQ(ReadFileBytes(target).size(), 4096u);
}

}  // namespace
#endif
