// Painting one full screen of a focused hex editor through the headless
// host: 40 rows of 16 bytes, scrolled to the middle of a 1 KiB and of a
// 1 GiB document. Painting should cost by the rows in view, not by the
// document, so scripts/bench-ratios.py expects the 1 GiB time within 1.2
// times the 1 KiB one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hexeditor/hexeditor.h"
#include "platform/system/filesystem.h"
#include "platform/headless/headless_host.h"

namespace {

constexpr int RowsInView = 40;
// Wide enough for all 51 columns, high enough for 40 rows of the headless font.
constexpr TRect Screen{0, 0, 640, RowsInView*(THeadlessCanvas::LineHeight + 2)};

// A document loaded as a user loads one: a file of the size (bytes counting
// up inside each KiB, holes of zeros elsewhere) is loaded and removed again.
class TScreenOnDocument {
 public:
  explicit TScreenOnDocument(std::int64_t size) {
    const std::string source = FEditor.WorkingFileName() + ".source";
    {
      auto file = TFileStream::Open(source, TFileStream::TOpenMode::CreateExclusive);
      file->SetSize(size);
      std::uint8_t counting[1024];
      for (int i = 0; i < 1024; ++i) counting[i] = static_cast<std::uint8_t>(i);
      const std::int64_t middle = size / 2 / 1024 * 1024;
      file->WriteAt(0, counting, sizeof counting);
      file->WriteAt(middle, counting, sizeof counting);
    }
    FHost.CreateHandle(FEditor);
    FLoaded = FEditor.LoadFromFile(source);
    RemoveFile(source);
    if (!FLoaded) return;
    FHost.SetFocus();
    // The caret and a selection in the middle, and the view centred on them.
    const int middle = FEditor.DataSize() / 2;
    FEditor.SetSelStart(middle);
    FEditor.SetSelEnd(middle + 40);
    FEditor.SetTopRow(FEditor.LineOfPosition(middle) - RowsInView / 2);
  }

  bool Loaded() const { return FLoaded; }
  THexEditor& Editor() { return FEditor; }
  THeadlessHost& Host() { return FHost; }

 private:
  THeadlessHost FHost{Screen};
  THexEditor FEditor{FHost};
  bool FLoaded = false;
};

TScreenOnDocument& Document(std::int64_t size) {
  if (size <= 1024) {
    static TScreenOnDocument small(size);
    return small;
  }
  static TScreenOnDocument large(size);
  return large;
}

void PaintScreen(benchmark::State& state, std::int64_t size) {
  TScreenOnDocument& document = Document(size);
  if (!document.Loaded()) {
    state.SkipWithError("cannot load the document");
    return;
  }
  THexEditor& hex = document.Editor();
  THeadlessHost& host = document.Host();
  if (hex.VisibleRowCount() != RowsInView || hex.TopRow() == 0) {
    state.SkipWithError("the view is not 40 rows in the middle of the document");
    return;
  }
  const std::size_t cells = static_cast<std::size_t>(RowsInView) * static_cast<std::size_t>(hex.ColCount());
  for (auto _ : state) {
    host.Canvas.Texts.clear();
    host.Paint();
    if (host.Canvas.Texts.size() < cells) state.SkipWithError("not every cell was painted");
  }
  state.counters["rows"] = RowsInView;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_PaintScreen/1KiB", [](benchmark::State& s) {
    PaintScreen(s, 1024);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_PaintScreen/1GiB", [](benchmark::State& s) {
    PaintScreen(s, std::int64_t{1} << 30);
  })->Unit(benchmark::kMicrosecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
