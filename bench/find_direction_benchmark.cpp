// Find Previous against Find Next: a search through a 64 MiB document that
// holds no match, backwards from its end and forwards from its start, in the
// program's stretches. The backward search looks for the last match of each
// stretch by halving it, which on no match reads each stretch once, so the
// two should take about as long. scripts/bench-ratios.py puts them side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/copy_baseline.h"
#include "hexedit/chunked_search.h"
#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr std::size_t Size = 64 * bench::MiB;
// Eight bytes the document's pattern never holds at any alignment.
const std::vector<std::uint8_t> Absent = {'n', 'o', 't', 'h', 'e', 'r', 'e', '!'};

THexEditor& Editor() {
  static const bench::TBenchFolder folder("find-direction-benchmark");
  static THeadlessHost host;
  static THexEditor editor(host);
  static const bool loaded = editor.LoadFromFile(bench::Document(folder, Size));
  (void)loaded;
  return editor;
}

void Search(benchmark::State& state, TSearchDirection direction) {
  THexEditor& editor = Editor();
  if (editor.DataSize() != static_cast<int>(Size)) {
    state.SkipWithError("cannot load the document");
    return;
  }
  const int start = direction == TSearchDirection::Forward ? 0 : editor.DataSize() - 1;
  const TSearchRequest request{Absent, start, false, false};
  for (auto _ : state) {
    const TSearchOutcome outcome = direction == TSearchDirection::Forward
                                       ? SearchInChunks(editor, request, DefaultSearchChunk, {})
                                       : SearchBackwardInChunks(editor, request, DefaultSearchChunk, {});
    if (outcome.Status != TSearchStatus::NotFound) state.SkipWithError("found what is not there");
    benchmark::DoNotOptimize(outcome);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Size));
}

void BM_FindForward(benchmark::State& state) { Search(state, TSearchDirection::Forward); }
void BM_FindBackward(benchmark::State& state) { Search(state, TSearchDirection::Backward); }

}  // namespace

BENCHMARK(BM_FindForward)->Name("BM_FindForward/64MiB")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindBackward)->Name("BM_FindBackward/64MiB")->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
