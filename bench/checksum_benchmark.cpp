// The Checksums command over a 64 MiB document, read through the control in
// pieces, against the same four checksums fed by a plain loop of 1 MiB
// preads over the same file: what the piecewise reading through the
// document costs on top of the hashing itself.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/copy_baseline.h"
#include "hexedit/checksums.h"
#include "hexeditor/hexeditor.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr std::size_t Size = 64 * bench::MiB;

const std::string& Document() {
  static const bench::TBenchFolder folder("checksum-benchmark");
  return bench::Document(folder, Size);
}

void BM_ChecksumsBaseline(benchmark::State& state) {
  const int file = ::open(Document().c_str(), O_RDONLY);
  if (file < 0) {
    state.SkipWithError("cannot open the document");
    return;
  }
  std::vector<std::uint8_t> piece(bench::MiB);
  for (auto _ : state) {
    std::vector<std::unique_ptr<TChecksum>> checksums;
    for (const TChecksumKind kind : AllChecksumKinds) checksums.push_back(std::make_unique<TChecksum>(kind));
    off_t offset = 0;
    for (ssize_t got; (got = ::pread(file, piece.data(), piece.size(), offset)) > 0; offset += got)
      for (const auto& checksum : checksums) checksum->Update(std::span(piece).first(static_cast<std::size_t>(got)));
    for (const auto& checksum : checksums) benchmark::DoNotOptimize(checksum->Final());
  }
  ::close(file);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Size));
}

void BM_Checksums(benchmark::State& state) {
  THeadlessHost host;
  THexEditor hex(host);
  hex.Loaded();
  if (!hex.LoadFromFile(Document())) {
    state.SkipWithError("LoadFromFile failed");
    return;
  }
  for (auto _ : state) {
    const TChecksumOutcome outcome =
        ComputeChecksums(hex, ChecksumRangeOf(hex), DefaultChecksumPiece, [](double) { return true; });
    benchmark::DoNotOptimize(outcome.Digests);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Size));
}

BENCHMARK(BM_ChecksumsBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Checksums)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
