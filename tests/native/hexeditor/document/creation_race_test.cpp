// Another editor tidies the temporary folder (it removes the working copies
// that nobody holds) just while this one makes its working copy or a side
// file. The new file must never be taken for a dead editor's: a document
// whose file lost its name edits a file nobody can find, and another editor
// may take the name meanwhile.
// POSIX only: Windows makes and holds a file in one call.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "document_fixture.h"

namespace {

// The parameter: whether the file system lacks unnamed files, so that a new
// file has its name before it is held.
class CreationRace : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { InjectNoUnnamedFiles(GetParam()); }
  void TearDown() override {
    InjectBeforeHold({});
    InjectNoUnnamedFiles(false);
  }

  const TTempFolder folder{"creation-race"};
};

// The tidy-up runs at the worst moment: for each new file, once, between
// its making and its holding.
TEST_P(CreationRace, WorkingCopyAndSideFileKeepTheirNamesAndTheirBytes) {
  std::set<std::string> made;
  InjectBeforeHold([&](const std::string& name) {
    if (made.insert(name).second) RemoveOrphanedWorkingCopies(folder.Path());
  });
  const int size = TUndoJournal::SideFileThreshold + 100;
  const std::string source = DocumentFile(CountingBytes(size));
  THexDocument doc(folder.File("0000CAFE.KWAZ"));
  ASSERT_TRUE(doc.LoadFromFile(source));
  // The mark is made first, then the copy it lists.
  ASSERT_EQ(made, (std::set<std::string>{doc.WorkingFileName(), doc.WorkingFileName() + ".kwmark"}))
      << "the tidy-up never ran";
  EXPECT_TRUE(FileExists(doc.WorkingFileName()));

  const TKeptBytes kept = TRawDocument(doc).KeepBytes(0, size);
  ASSERT_FALSE(kept.SideFileName().empty());
  EXPECT_EQ(made.count(kept.SideFileName()), 1u) << "the tidy-up never ran";
  EXPECT_TRUE(FileExists(kept.SideFileName()));

  // A later editor's tidy-up finds both held.
  RemoveOrphanedWorkingCopies(folder.Path());
  EXPECT_TRUE(FileExists(doc.WorkingFileName()));
  EXPECT_TRUE(FileExists(kept.SideFileName()));
  EXPECT_EQ(kept.ReadAll(), CountingBytes(size));

  // An edit reaches the file that is saved.
  doc.SetMemory(5, 0xEE);
  const std::string target = folder.File("saved.bin");
  ASSERT_TRUE(doc.SaveToFile(target)) << doc.LastError().Text;
  auto expected = CountingBytes(size);
  expected[5] = 0xEE;
  EXPECT_EQ(ReadFileBytes(target), expected);
}

#ifdef TIDY_LOOP_PROGRAM
// The program tidy_loop, tidying a folder until it is stopped.
class TidyingProcess {
 public:
  explicit TidyingProcess(const std::string& folder) {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    FPid = ::fork();
    if (FPid == 0) {
      ::dup2(pipe[1], STDOUT_FILENO);
      ::close(pipe[0]);
      ::close(pipe[1]);
      ::execl(TIDY_LOOP_PROGRAM, TIDY_LOOP_PROGRAM, folder.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(pipe[1]);
    FOutput = pipe[0];
  }
  ~TidyingProcess() {
    Stop();
    if (FOutput >= 0) ::close(FOutput);
  }
  TidyingProcess(const TidyingProcess&) = delete;
  TidyingProcess& operator=(const TidyingProcess&) = delete;

  // Waits until the first pass is done; false when the program never got there.
  bool Started() {
    std::string said;
    char c = 0;
    while (FPid > 0 && said.size() < 16 && ::read(FOutput, &c, 1) == 1 && c != '\n') said += c;
    return said == "tidying";
  }
  // Kills it; true when it was still tidying, not ended by itself.
  bool Stop() {
    if (FPid <= 0) return false;
    ::kill(FPid, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(FPid, &status, 0) == FPid;
    FPid = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t FPid = -1;
  int FOutput = -1;
};

// The same race left to chance, against a real process: documents are made
// one after another while another process tidies their folder in a loop.
TEST_P(CreationRace, DocumentsMadeWhileAnotherProcessTidiesKeepTheirFiles) {
  const int size = TUndoJournal::SideFileThreshold + 1;
  const std::string source = DocumentFile(CountingBytes(size));
  TidyingProcess tidying(folder.Path());
  ASSERT_TRUE(tidying.Started());
  std::uint32_t tick = 0;
  int documents = 0;
  std::vector<std::string> lost;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  while (std::chrono::steady_clock::now() < end && lost.size() < 4) {
    THexDocument doc(NewWorkingFileName(folder.Path(), [&] { return ++tick; }));
    if (!doc.LoadFromFile(source)) {
      lost.push_back("not loaded: " + doc.LastError().Text);
      continue;
    }
    if (!FileExists(doc.WorkingFileName())) lost.push_back(doc.WorkingFileName());
    const TKeptBytes kept = TRawDocument(doc).KeepBytes(0, size);
    if (!FileExists(kept.SideFileName())) lost.push_back(kept.SideFileName());
    ++documents;
  }
  EXPECT_TRUE(tidying.Stop()) << "tidy_loop ended by itself";
  EXPECT_EQ(lost, std::vector<std::string>{}) << "after " << documents << " documents";
  EXPECT_GT(documents, 0);
}
#endif

// Another editor started in the same millisecond picks the same name and may
// take it just before this one, and even be gone again by the time this one
// looks (here: a link to nowhere takes the name). That name is never
// touched, and this document goes on under a fresh one.
TEST(WorkingCopyName, ANameTakenJustBeforeCreationGivesAFreshName) {
  const TTempFolder folder{"name-taken"};
  const std::string wanted = folder.File("0000BEEF.KWAZ");
  THexDocument doc(wanted);
  bool taken = false;
  InjectBeforeHold([&](const std::string& name) {
    if (name == wanted && !taken) taken = ::symlink(folder.File("gone").c_str(), name.c_str()) == 0;
  });
  const bool loaded = doc.LoadFromFile(DocumentFile(Bytes("loaded")));
  InjectBeforeHold({});
  ASSERT_TRUE(taken) << "the other editor never came";
  ASSERT_TRUE(loaded) << doc.LastError().Text;
  EXPECT_NE(doc.WorkingFileName(), wanted);
  EXPECT_EQ(doc.GetBytes(0, 6), Bytes("loaded"));
  EXPECT_FALSE(FileExists(folder.File("gone")));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(FileSystems, CreationRace, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "NamedFirst" : "UnnamedFirst"; });
#endif
