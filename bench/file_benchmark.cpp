// Loading and saving against a plain copy of the same file. LoadFromFile is
// paired with a loop of 1 MiB read/write calls into a new file in the same
// folder; SaveToFile (after one byte changed) with the same loop followed by
// fsync and rename. Each pair shares its document, named in the benchmark's
// name, so scripts/bench-ratios.py can put them side by side. Documents live
// in TMPDIR and are deleted at exit.
//
// Each benchmark also reports PeakGrowthMiB: how far the process's peak
// resident memory rose above where it stood before the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;

// The benchmarks' own folder under TMPDIR, removed at exit.
class TBenchFolder {
 public:
  TBenchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    FPath = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("file-benchmark-" + std::to_string(::getpid()));
    std::filesystem::create_directories(FPath);
  }
  ~TBenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
  }
  std::string File(const std::string& name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};

TBenchFolder& Folder() {
  static TBenchFolder folder;
  return folder;
}

// Peak resident memory, through the kernel's high-water mark, which writing
// 5 to clear_refs resets to the current resident size.
std::int64_t StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size()));
  return -1;
}

class TPeakMemory {
 public:
  void Start() {
    std::ofstream("/proc/self/clear_refs") << "5";
    FStart = StatusKiB("VmRSS:");
  }
  void Stop() { FGrowthKiB = std::max(FGrowthKiB, StatusKiB("VmHWM:") - FStart); }
  void Report(benchmark::State& state) const {
    state.counters["PeakGrowthMiB"] = static_cast<double>(FGrowthKiB) / 1024.0;
  }

 private:
  std::int64_t FStart = 0;
  std::int64_t FGrowthKiB = 0;
};

// A document of size bytes that does not repeat within a block, written and
// flushed once so that its writing does not weigh on the first benchmark.
const std::string& Document(std::size_t size) {
  static std::map<std::size_t, std::string> documents;
  auto& name = documents[size];
  if (!name.empty()) return name;
  name = Folder().File("document-" + std::to_string(size));
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  std::vector<std::uint64_t> block(MiB / sizeof(std::uint64_t));
  for (std::size_t offset = 0; offset < size; offset += MiB) {
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = (offset / 8 + i) * 0x9E3779B97F4A7C15ull;
    const std::size_t n = std::min(MiB, size - offset);
    if (::write(fd, block.data(), n) != static_cast<ssize_t>(n)) std::abort();
  }
  ::fsync(fd);
  ::close(fd);
  return name;
}

// The baseline: what a plain program does with the C library.
bool CopyLoop(const std::string& from, const std::string& to, bool sync) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  std::vector<char> block(MiB);
  bool ok = in >= 0 && out >= 0;
  for (ssize_t got; ok && (got = ::read(in, block.data(), block.size())) > 0;)
    ok = ::write(out, block.data(), static_cast<std::size_t>(got)) == got;
  if (ok && sync) ok = ::fsync(out) == 0;
  if (in >= 0) ::close(in);
  if (out >= 0) ::close(out);
  return ok;
}

void CopyBaseline(benchmark::State& state, std::size_t size) {
  const std::string& source = Document(size);
  const std::string copy = Folder().File("baseline-copy");
  TPeakMemory peak;
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(copy.c_str());
    peak.Start();
    state.ResumeTiming();
    if (!CopyLoop(source, copy, false)) state.SkipWithError("the copy failed");
    peak.Stop();
  }
  ::unlink(copy.c_str());
  peak.Report(state);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void CopySyncBaseline(benchmark::State& state, std::size_t size) {
  // A save copies a working copy that its load has just written and flushed;
  // the baseline copies a file in the same state, which copies slower than
  // one long at rest on the disk.
  const std::string source = Folder().File("baseline-source");
  ::unlink(source.c_str());
  if (!CopyLoop(Document(size), source, true)) {
    state.SkipWithError("cannot make the source");
    return;
  }
  const std::string target = Folder().File("baseline-target-" + std::to_string(size));
  const std::string temporary = target + ".tmp";
  // Like a save, the rename replaces a whole old file, whose blocks it frees.
  if (::access(target.c_str(), F_OK) != 0 && !CopyLoop(source, target, true)) {
    state.SkipWithError("cannot make the target");
    return;
  }
  TPeakMemory peak;
  for (auto _ : state) {
    state.PauseTiming();
    peak.Start();
    state.ResumeTiming();
    if (!CopyLoop(source, temporary, true) || ::rename(temporary.c_str(), target.c_str()) != 0)
      state.SkipWithError("the copy failed");
    peak.Stop();
  }
  peak.Report(state);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void Load(benchmark::State& state, std::size_t size) {
  const std::string& source = Document(size);
  THeadlessHost host;
  THexEditor hex(host);
  hex.Loaded();
  TPeakMemory peak;
  for (auto _ : state) {
    // Emptying the previous working copy is not part of a load.
    state.PauseTiming();
    hex.CreateEmptyFile("Untitled");
    peak.Start();
    state.ResumeTiming();
    if (!hex.LoadFromFile(source)) state.SkipWithError("LoadFromFile failed");
    peak.Stop();
  }
  peak.Report(state);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void Save(benchmark::State& state, std::size_t size) {
  const std::string& source = Document(size);
  const std::string target = Folder().File("save-target-" + std::to_string(size));
  if (::access(target.c_str(), F_OK) != 0 && !CopyLoop(source, target, true)) {
    state.SkipWithError("cannot make the target");
    return;
  }
  THeadlessHost host;
  THexEditor hex(host);
  hex.Loaded();
  if (!hex.LoadFromFile(target)) {
    state.SkipWithError("LoadFromFile failed");
    return;
  }
  // The baseline's source is on the disk; so is this one, before the clock starts.
  ::sync();
  TPeakMemory peak;
  std::uint8_t value = 0;
  for (auto _ : state) {
    state.PauseTiming();
    peak.Start();
    state.ResumeTiming();
    hex.SetMemory(static_cast<int>(size / 2), ++value);
    if (!hex.SaveToFile(target)) state.SkipWithError("SaveToFile failed");
    peak.Stop();
  }
  peak.Report(state);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct TSize {
    const char* Name;
    std::size_t Bytes;
  };
  for (const TSize size : {TSize{"1MiB", MiB}, TSize{"1GiB", 1024 * MiB}}) {
    const auto add = [&](const std::string& name, void (*body)(benchmark::State&, std::size_t)) {
      benchmark::RegisterBenchmark((name + "/" + size.Name).c_str(),
                                   [body, bytes = size.Bytes](benchmark::State& state) { body(state, bytes); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    };
    add("BM_CopyBaseline", CopyBaseline);
    add("BM_Load", Load);
    add("BM_CopySyncBaseline", CopySyncBaseline);
    add("BM_Save", Save);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
