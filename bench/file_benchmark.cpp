// Loading and saving against a plain copy of the same file. LoadFromFile is
// paired with a loop of 1 MiB read/write calls into a new file in the same
// folder; SaveToFile after one byte changed, which keeps a backup, with the
// same loop followed by fsync and rename. Each pair shares its
// document, named in the benchmark's name, so scripts/bench-ratios.py can put
// them side by side. Documents live in TMPDIR and are deleted at exit.
//
// Each benchmark also reports PeakGrowthMiB: how far the process's peak
// resident memory rose above where it stood before the run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "bench/copy_baseline.h"
#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

namespace {

using bench::CopyLoop;
using bench::MiB;
using bench::TPeakMemory;

const bench::TBenchFolder& Folder() {
  static const bench::TBenchFolder folder("file-benchmark");
  return folder;
}

const std::string& Document(std::size_t size) { return bench::Document(Folder(), size); }

void CopyBaseline(benchmark::State& state, std::size_t size) { bench::CopyBaseline(state, Folder(), size); }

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

void SaveTo(benchmark::State& state, std::size_t size, const std::string& targetName, bool withBackup) {
  const std::string& source = Document(size);
  const std::string target = Folder().File(targetName + "-" + std::to_string(size));
  if (::access(target.c_str(), F_OK) != 0 && !CopyLoop(source, target, true)) {
    state.SkipWithError("cannot make the target");
    return;
  }
  THeadlessHost host;
  THexEditor hex(host);
  hex.Loaded();
  hex.CreateBackup = withBackup;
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

// The control's default keeps a backup too.
void Save(benchmark::State& state, std::size_t size) { SaveTo(state, size, "save-target", true); }

// A save that keeps the old bytes as NAME.bak, asked for in so many words;
// each save after the first replaces the backup the one before it made, as a
// user's repeated saves do.
void SaveWithBackup(benchmark::State& state, std::size_t size) { SaveTo(state, size, "backup-save-target", true); }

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
    add("BM_SaveWithBackup", SaveWithBackup);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
