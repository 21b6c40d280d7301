// Find on documents in the page cache, against a baseline over the same
// file: a loop of 64 KiB preads and glibc's memmem. Every benchmark reports
// the document bytes it covers per second; the document is in its name, so
// scripts/bench-ratios.py can pair each search with the baseline on the same
// document.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hexeditor/document/document.h"
#include "platform/system/filesystem.h"

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
constexpr std::size_t BaselineBlockSize = 64 * 1024;

using TFill = std::function<void(std::uint8_t* chunk, std::size_t offset, std::size_t size)>;

// A document loaded as a user loads one: the bytes are written to a file in
// the temporary folder, loaded, and the file removed again; the working copy
// goes with the document at exit.
class TDocument {
 public:
  TDocument(std::size_t size, const TFill& fill, std::string pattern) : FSize(size), FPattern(std::move(pattern)) {
    const std::string source = FDocument.WorkingFileName() + ".source";
    {
      auto file = TFileStream::Open(source, TFileStream::TOpenMode::CreateExclusive);
      std::vector<std::uint8_t> chunk(MiB);
      for (std::size_t offset = 0; offset < size; offset += chunk.size()) {
        fill(chunk.data(), offset, chunk.size());
        file->WriteAt(static_cast<std::int64_t>(offset), chunk.data(), chunk.size());
      }
    }
    FLoaded = FDocument.LoadFromFile(source);
    RemoveFile(source);
  }

  THexDocument& Document() { return FDocument; }
  bool Loaded() const { return FLoaded; }
  const std::string& FileName() const { return FDocument.WorkingFileName(); }
  std::size_t Size() const { return FSize; }
  const std::string& Pattern() const { return FPattern; }

 private:
  THexDocument FDocument;
  bool FLoaded = false;
  std::size_t FSize;
  std::string FPattern;
};

// Random bytes without the digit 4, and "4.07" as the last four bytes: the
// only occurrence, also without regard to case.
TDocument& RandomDocument() {
  static TDocument document(
      256 * MiB,
      [](std::uint8_t* chunk, std::size_t offset, std::size_t size) {
        std::mt19937_64 random(offset);
        for (std::size_t i = 0; i < size; i += 8) {
          const std::uint64_t word = random();
          std::memcpy(chunk + i, &word, 8);
        }
        for (std::size_t i = 0; i < size; ++i)
          if (chunk[i] == '4') chunk[i] = '5';
        if (offset + size == 256 * MiB) std::memcpy(chunk + size - 4, "4.07", 4);
      },
      "4.07");
  return document;
}

TDocument& AllADocument() {
  static TDocument document(
      64 * MiB, [](std::uint8_t* chunk, std::size_t, std::size_t size) { std::memset(chunk, 'a', size); },
      std::string(63, 'a') + "b");
  return document;
}

// ab...ab aa repeated: every other byte starts a long partial match of
// (ab)^32, which never occurs whole.
TDocument& PeriodicDocument() {
  static TDocument document(
      64 * MiB,
      [](std::uint8_t* chunk, std::size_t, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) chunk[i] = (i % 64 == 63 || i % 2 == 0) ? 'a' : 'b';
      },
      [] {
        std::string pattern;
        for (int i = 0; i < 32; ++i) pattern += "ab";
        return pattern;
      }());
  return document;
}

void RunFind(benchmark::State& state, TDocument& document, bool ignoreCase, long expected) {
  if (!document.Loaded()) {
    state.SkipWithError("cannot load the document");
    return;
  }
  THexDocument& doc = document.Document();
  const int end = doc.DataSize() - 1;
  for (auto _ : state) {
    std::vector<std::uint8_t> pattern(document.Pattern().begin(), document.Pattern().end());
    const int found = doc.Find(pattern.data(), static_cast<int>(pattern.size()), 0, end, ignoreCase);
    if (found != expected) state.SkipWithError("Find gave the wrong position");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.Size()));
}

// The baseline: what a plain reader of the file does with the C library.
long MemmemFind(int fd, const std::string& pattern, std::vector<char>& block) {
  const std::size_t overlap = pattern.size() - 1;
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(fd, block.data(), block.size(), offset);
    if (got <= 0) return -1;
    const void* hit = ::memmem(block.data(), static_cast<std::size_t>(got), pattern.data(), pattern.size());
    if (hit != nullptr) return static_cast<long>(offset + (static_cast<const char*>(hit) - block.data()));
    if (static_cast<std::size_t>(got) < block.size()) return -1;
    offset += static_cast<off_t>(block.size() - overlap);
  }
}

void RunBaseline(benchmark::State& state, TDocument& document, long expected) {
  const int fd = ::open(document.FileName().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    state.SkipWithError("cannot open the document");
    return;
  }
  std::vector<char> block(BaselineBlockSize);
  for (auto _ : state)
    if (MemmemFind(fd, document.Pattern(), block) != expected) state.SkipWithError("memmem gave the wrong position");
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.Size()));
}

const long RandomExpected = static_cast<long>(256 * MiB - 4);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const auto add = [](const char* name, auto body) {
    benchmark::RegisterBenchmark(name, body)->Unit(benchmark::kMillisecond)->UseRealTime();
  };
  add("BM_Find/random_256MiB", [](benchmark::State& s) { RunFind(s, RandomDocument(), false, RandomExpected); });
  add("BM_FindIgnoreCase/random_256MiB",
      [](benchmark::State& s) { RunFind(s, RandomDocument(), true, RandomExpected); });
  add("BM_MemmemBaseline/random_256MiB", [](benchmark::State& s) { RunBaseline(s, RandomDocument(), RandomExpected); });
  add("BM_FindPathological/all_a_64MiB", [](benchmark::State& s) { RunFind(s, AllADocument(), false, -1); });
  add("BM_MemmemBaseline/all_a_64MiB", [](benchmark::State& s) { RunBaseline(s, AllADocument(), -1); });
  add("BM_FindPeriodic/periodic_64MiB", [](benchmark::State& s) { RunFind(s, PeriodicDocument(), false, -1); });
  add("BM_MemmemBaseline/periodic_64MiB", [](benchmark::State& s) { RunBaseline(s, PeriodicDocument(), -1); });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
