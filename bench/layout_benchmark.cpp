// Laying out a document after it has been loaded, as loading does it: a
// fresh control with its font not yet measured, a working copy of the
// document's size, then UpdateGridSize. The 1 KiB document is the baseline;
// a 1 GiB one (67,108,864 rows at 16 bytes a line) should cost about the
// same, because the layout's cost follows the rows in view. The working
// copies are sparse, so no gigabyte is written.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "hexeditor/hexeditor.h"
#include "platform/system/filesystem.h"
#include "platform/headless/headless_host.h"
#include "tests/native/support/utf8_path.h"

namespace {

// A file of one byte in TMPDIR, made once and removed at exit.
const std::string& SeedFile() {
  static const struct TSeed {
    std::string Name = Utf8FromPath(std::filesystem::temp_directory_path() / "korvane-layout-seed.bin");
    TSeed() { std::ofstream(PathFromUtf8(Name), std::ios::binary).put('x'); }
    ~TSeed() { RemoveFile(Name); }
  } seed;
  return seed.Name;
}

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t GiB = KiB * KiB * KiB;

void BM_LayoutGridSize(benchmark::State& state, std::int64_t documentSize) {
  for (auto _ : state) {
    THeadlessHost host(TRect{0, 0, 640, 360});
    THexEditor hex(host);
    // A one-byte document, its working copy then grown from outside (holes,
    // no data written) to the size measured.
    if (!hex.LoadFromFile(SeedFile())) { state.SkipWithError("cannot load the seed file"); break; }
    std::filesystem::resize_file(PathFromUtf8(hex.WorkingFileName()), static_cast<std::uintmax_t>(documentSize));

    const auto start = std::chrono::steady_clock::now();
    hex.UpdateGridSize();
    const auto stop = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());

    if (hex.RowCount() != (documentSize + 15) / 16) state.SkipWithError("the layout has the wrong row count");
  }
}

}  // namespace

// Only the layout is timed: making and removing the control and its working
// file is the same for both sizes and would hide the difference.
BENCHMARK_CAPTURE(BM_LayoutGridSize, 1KiB, KiB)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LayoutGridSize, 1GiB, GiB)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
