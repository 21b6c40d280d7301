// Editing at the start of a 1 GiB document, which moves the whole document
// once, and deleting its first half and undoing that, against the plain 1 MiB read/write copy loop over the same bytes
// (bench/copy_baseline.h). Each benchmark makes its change timed and puts the
// document back untimed, so every iteration starts from the same bytes, and
// reports how far the peak resident memory grew during the timed part.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bench/copy_baseline.h"
#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

namespace {

using bench::MiB;

const bench::TBenchFolder& Folder() {
  static const bench::TBenchFolder folder("edit-benchmark");
  return folder;
}

// A control holding the document, loaded once per size for all benchmarks.
THexEditor& Editor(std::size_t size) {
  static THeadlessHost host;
  static std::unique_ptr<THexEditor> editor;
  static std::size_t loaded = 0;
  if (!editor) {
    editor = std::make_unique<THexEditor>(host);
    editor->Loaded();
  }
  if (loaded != size) {
    if (!editor->LoadFromFile(bench::Document(Folder(), size))) std::abort();
    loaded = size;
  }
  return *editor;
}

// Runs prepare and restore untimed around the timed change.
void EditBenchmark(benchmark::State& state, std::size_t size, const std::function<void(THexEditor&)>& prepare,
                   const std::function<void(THexEditor&)>& change, const std::function<void(THexEditor&)>& restore) {
  THexEditor& hex = Editor(size);
  bench::TPeakMemory peak;
  for (auto _ : state) {
    state.PauseTiming();
    prepare(hex);
    peak.Start();
    state.ResumeTiming();
    change(hex);
    state.PauseTiming();
    peak.Stop();
    restore(hex);
    if (hex.DataSize() != static_cast<int>(size)) state.SkipWithError("the document did not come back");
    state.ResumeTiming();
  }
  peak.Report(state);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

const std::uint8_t Byte = 0x5A;

void InsertAtStart(benchmark::State& state, std::size_t size) {
  EditBenchmark(
      state, size, [](THexEditor&) {}, [](THexEditor& hex) { hex.InsertBuffer(&Byte, 1, 0); },
      [](THexEditor& hex) { hex.Undo(); });
}

void DeleteAtStart(benchmark::State& state, std::size_t size) {
  EditBenchmark(
      state, size,
      [](THexEditor& hex) {
        hex.SetSelStart(0);
        hex.SetSelEnd(0);
      },
      [](THexEditor& hex) { hex.DeleteSelection(); }, [](THexEditor& hex) { hex.Undo(); });
}

void UndoInsert(benchmark::State& state, std::size_t size) {
  EditBenchmark(
      state, size, [](THexEditor& hex) { hex.InsertBuffer(&Byte, 1, 0); }, [](THexEditor& hex) { hex.Undo(); },
      [](THexEditor&) {});
}

// Selects the first half of the document.
void SelectFirstHalf(THexEditor& hex, std::size_t size) {
  hex.SetSelStart(0);
  hex.SetSelEnd(static_cast<int>(size / 2) - 1);
}

// The removed half goes to the journal: on disk, not in memory.
void DeleteHalf(benchmark::State& state, std::size_t size) {
  EditBenchmark(
      state, size, [size](THexEditor& hex) { SelectFirstHalf(hex, size); },
      [](THexEditor& hex) { hex.DeleteSelection(); }, [](THexEditor& hex) { hex.Undo(); });
}

void UndoDeleteHalf(benchmark::State& state, std::size_t size) {
  EditBenchmark(
      state, size,
      [size](THexEditor& hex) {
        SelectFirstHalf(hex, size);
        hex.DeleteSelection();
      },
      [](THexEditor& hex) { hex.Undo(); }, [](THexEditor&) {});
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const std::size_t size = 1024 * MiB;
  const auto add = [&](const std::string& name, const std::function<void(benchmark::State&)>& body) {
    benchmark::RegisterBenchmark((name + "/1GiB").c_str(), body)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  add("BM_CopyBaseline", [&](benchmark::State& state) { bench::CopyBaseline(state, Folder(), size); });
  add("BM_InsertAtStart", [&](benchmark::State& state) { InsertAtStart(state, size); });
  add("BM_DeleteAtStart", [&](benchmark::State& state) { DeleteAtStart(state, size); });
  add("BM_UndoInsert", [&](benchmark::State& state) { UndoInsert(state, size); });
  add("BM_DeleteHalf", [&](benchmark::State& state) { DeleteHalf(state, size); });
  add("BM_UndoDeleteHalf", [&](benchmark::State& state) { UndoDeleteHalf(state, size); });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
