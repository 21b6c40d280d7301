// A save killed at a random moment: the program save_loop saves a large file
// with a backup over and over, and is killed with SIGKILL a bounded number
// of times. After each kill the file and its backup are whole (each holds
// one complete version), and the next save leaves no side file behind.
#include <gtest/gtest.h>

#ifdef SAVE_LOOP_PROGRAM
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "document_fixture.h"

namespace {

constexpr int FileSize = 24 << 20;
constexpr int Kills = 8;

// Byte 0 counts the saves; every other byte is fixed, so a torn or short
// file shows.
std::uint8_t PatternByte(std::size_t position) {
  return static_cast<std::uint8_t>(position * 131 + (position >> 16) + 1);
}

std::vector<std::uint8_t> PatternFile() {
  std::vector<std::uint8_t> bytes(FileSize);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = PatternByte(i);
  bytes[0] = 0;
  return bytes;
}

// Empty when the file holds one whole version, else what is wrong with it.
std::string WholeVersion(const std::string& name) {
  const auto bytes = ReadFileBytes(name);
  if (bytes.size() != FileSize) return name + " has " + std::to_string(bytes.size()) + " bytes";
  for (std::size_t i = 1; i < bytes.size(); ++i)
    if (bytes[i] != PatternByte(i)) return name + " differs at " + std::to_string(i);
  return {};
}

// Runs save_loop on target and kills it after the delay.
void RunAndKill(const std::string& target, std::chrono::milliseconds delay) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::string program = SAVE_LOOP_PROGRAM;
    ::execl(program.c_str(), program.c_str(), target.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Killed, not stopped by an error of its own.
  ASSERT_TRUE(WIFSIGNALED(status)) << "save_loop ended by itself with " << WEXITSTATUS(status);
}

TEST(KilledSave, LeavesWholeFilesAndTheNextSaveCleansUp) {
  const TTempFolder folder("killed-save");
  const auto target = folder.File("big.bin");
  const auto backup = folder.File("big.bak");
  WriteFileBytes(target, PatternFile());

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // One save of this size takes a few hundred milliseconds here: the delays
  // land in every step of it, loading included.
  std::uniform_int_distribution<int> delay(50, 1500);
  for (int kill = 1; kill <= Kills; ++kill) {
    const std::chrono::milliseconds after(delay(random));
    ASSERT_NO_FATAL_FAILURE(RunAndKill(target, after));
    EXPECT_EQ(WholeVersion(target), "") << "kill " << kill << " after " << after.count() << " ms";
    if (FileExists(backup)) {
      EXPECT_EQ(WholeVersion(backup), "") << "kill " << kill << " after " << after.count() << " ms";
    }
  }

  THexDocument doc;
  ASSERT_TRUE(doc.LoadFromFile(target));
  doc.SetMemory(0, 0xEE);
  TRawDocument(doc).MarkModified();
  ASSERT_TRUE(doc.SaveToFile(target)) << doc.LastError().Text;
  EXPECT_EQ(Listing(folder), (std::vector<std::string>{"big.bak", "big.bin"}));
  EXPECT_EQ(WholeVersion(target), "");
  EXPECT_EQ(WholeVersion(backup), "");
}

}  // namespace
#endif
