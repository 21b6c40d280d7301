// Replace All through the program's command, against one Find Next through
// the same document without a match plus the plain copy loop of the same
// document: a Replace All that reads the stretch once and writes it once
// should cost about as much as the two together. Two documents: 64 MiB with
// a one-byte pattern every 64 bytes (about a million matches) and 200 MiB
// with a two-byte pattern every 64 KiB (about 3,200). Each benchmark also
// reports PeakGrowthMiB. scripts/bench-ratios.py pairs them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/copy_baseline.h"
#include "hexedit/chunked_search.h"
#include "hexedit/find_commands.h"
#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

namespace {

using bench::MiB;

struct TCase {
  std::size_t Size;
  std::size_t Every;  // a match starts every this many bytes
  std::string What;   // hex bytes
  std::string With;
};

const std::map<std::string, TCase> Cases = {
    {"64MiB", {64 * MiB, 64, "AB", "CD"}},
    {"200MiB", {200 * MiB, 64 * 1024, "AB CD", "EF 01"}},
};

const bench::TBenchFolder& Folder() {
  static const bench::TBenchFolder folder("replace-benchmark");
  return folder;
}

// Random bytes without 0xAB, with the pattern's bytes at every match.
const std::string& DocumentOf(const std::string& name) {
  static std::map<std::string, std::string> files;
  std::string& file = files[name];
  if (!file.empty()) return file;
  const TCase& c = Cases.at(name);
  const std::vector<std::uint8_t> pattern =
      c.What == "AB" ? std::vector<std::uint8_t>{0xAB} : std::vector<std::uint8_t>{0xAB, 0xCD};
  file = Folder().File("document-" + name);
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  std::mt19937_64 random(42);
  std::vector<std::uint8_t> block(MiB);
  for (std::size_t offset = 0; offset < c.Size; offset += MiB) {
    for (std::size_t i = 0; i < MiB; ++i) {
      block[i] = static_cast<std::uint8_t>(random());
      if (block[i] == 0xAB) block[i] = 0;
    }
    for (std::size_t at = 0; at + pattern.size() <= MiB; at += c.Every)
      std::copy(pattern.begin(), pattern.end(), block.begin() + static_cast<std::ptrdiff_t>(at));
    if (::write(fd, block.data(), MiB) != static_cast<ssize_t>(MiB)) std::abort();
  }
  ::fsync(fd);
  ::close(fd);
  return file;
}

// The window's part: every question answered yes, long work run at once.
class TBenchUi final : public TProgramUi {
 public:
  void Tell(TNotice, const std::string& text) override { Told = text; }
  bool Ask(const std::string&, const std::string&, const std::string&, bool) override { return true; }
  void ShowStatus(const std::string&) override {}
  void RunBusy(const std::string& activity, const std::function<void(const TKeepGoing&)>& work) override {
    const auto started = std::chrono::steady_clock::now();
    work([](double) { return true; });
    Seconds[activity] += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  std::optional<TFormInput> AskForm(const TFormQuestion&, const TFormInput&, const TValidator<TFormInput>&) override {
    return std::nullopt;
  }
  void ShowChecksums(const TChecksumOutcome&) override {}
  std::optional<std::size_t> ChooseFromList(const TListQuestion&, const TValidator<std::size_t>&) override {
    return std::nullopt;
  }
  std::string Told;
  // Where the time goes: finding the matches, and replacing them.
  std::map<std::string, double> Seconds;
};

void BM_ReplaceAll(benchmark::State& state, const std::string& name) {
  const TCase& c = Cases.at(name);
  const std::string& file = DocumentOf(name);
  THeadlessHost host;
  THexEditor editor(host);
  TBenchUi ui;
  TFindCommands commands(editor, ui);
  const TFindOptions what{.Text = c.What, .Kind = TPatternKind::pkHexBytes};
  const std::size_t expected = c.Size / c.Every;
  bench::TPeakMemory peak;
  for (auto _ : state) {
    state.PauseTiming();
    if (!editor.LoadFromFile(file)) {
      state.SkipWithError("cannot load the document");
      break;
    }
    ui.Told.clear();
    peak.Start();
    state.ResumeTiming();
    commands.ReplaceAll({what, c.With});
    peak.Stop();
    if (ui.Told != "Replaced " + std::to_string(expected) + " occurrences.") state.SkipWithError(ui.Told.c_str());
  }
  peak.Report(state);
  for (const auto& [activity, seconds] : ui.Seconds)
    state.counters[activity + "Ms"] = seconds * 1e3 / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.Size));
}

void BM_FindForward(benchmark::State& state, const std::string& name) {
  const std::string& file = DocumentOf(name);
  THeadlessHost host;
  THexEditor editor(host);
  if (!editor.LoadFromFile(file)) {
    state.SkipWithError("cannot load the document");
    return;
  }
  const TSearchRequest request{{'n', 'o', 't', 'h', 'e', 'r', 'e', '!'}, 0, false, false};
  bench::TPeakMemory peak;
  for (auto _ : state) {
    peak.Start();
    const TSearchOutcome outcome = SearchInChunks(editor, request, DefaultSearchChunk, {});
    peak.Stop();
    if (outcome.Status != TSearchStatus::NotFound) state.SkipWithError("found what is not there");
  }
  peak.Report(state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Cases.at(name).Size));
}

void BM_CopyBaseline(benchmark::State& state, const std::string& name) {
  const std::string& file = DocumentOf(name);
  const std::string copy = Folder().File("baseline-copy");
  bench::TPeakMemory peak;
  for (auto _ : state) {
    state.PauseTiming();
    ::unlink(copy.c_str());
    peak.Start();
    state.ResumeTiming();
    if (!bench::CopyLoop(file, copy, false)) state.SkipWithError("the copy failed");
    peak.Stop();
  }
  ::unlink(copy.c_str());
  peak.Report(state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Cases.at(name).Size));
}

}  // namespace

// Each document: the baselines first, then Replace All.
BENCHMARK_CAPTURE(BM_FindForward, 64MiB, std::string("64MiB"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CopyBaseline, 64MiB, std::string("64MiB"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplaceAll, 64MiB, std::string("64MiB"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FindForward, 200MiB, std::string("200MiB"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CopyBaseline, 200MiB, std::string("200MiB"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ReplaceAll, 200MiB, std::string("200MiB"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

BENCHMARK_MAIN();
