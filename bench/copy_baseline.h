// What the benchmarks of operations on whole files measure themselves
// against: a plain loop of 1 MiB read/write calls, on documents written to
// TMPDIR (deleted at exit), with the growth of the process's peak memory.
#pragma once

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

namespace bench {

constexpr std::size_t MiB = std::size_t{1} << 20;

// The benchmarks' own folder under TMPDIR, removed at exit.
class TBenchFolder {
 public:
  explicit TBenchFolder(const std::string& tag) {
    const char* tmp = std::getenv("TMPDIR");
    FPath = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / (tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(FPath);
  }
  ~TBenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
  }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;
  std::string File(const std::string& name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};

// Peak resident memory, through the kernel's high-water mark, which writing
// 5 to clear_refs resets to the current resident size.
inline std::int64_t StatusKiB(const char* field) {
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

// A document of size bytes in folder that does not repeat within a block,
// written and flushed once so that its writing does not weigh on the first
// benchmark.
inline const std::string& Document(const TBenchFolder& folder, std::size_t size) {
  static std::map<std::size_t, std::string> documents;
  auto& name = documents[size];
  if (!name.empty()) return name;
  name = folder.File("document-" + std::to_string(size));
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
inline bool CopyLoop(const std::string& from, const std::string& to, bool sync) {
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

// BM_CopyBaseline: the copy loop from the document into a new file.
inline void CopyBaseline(benchmark::State& state, const TBenchFolder& folder, std::size_t size) {
  const std::string& source = Document(folder, size);
  const std::string copy = folder.File("baseline-copy");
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

}  // namespace bench
