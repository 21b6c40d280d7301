#include "platform/ui/grid_axis.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// Pixel arithmetic of one direction. With one size for every
// cell it is closed-form, so that a document of millions of rows costs what
// the view costs; with a size per cell it walks only the cells in view.

namespace {

constexpr std::int64_t kEveryCell = std::numeric_limits<std::int64_t>::max();

int ClampToInt(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// How many cells of `size` pixels, `pitch` apart, fit wholly into `room`
// pixels when laid out one after another.
std::int64_t WholeCellsIn(std::int64_t room, int size, int pitch) {
  if (room < size) return 0;
  if (pitch == 0) return kEveryCell;
  return (room - size) / pitch + 1;
}

// How many cells `pitch` apart start inside `room` pixels.
std::int64_t CellsStartingIn(std::int64_t room, int pitch) {
  if (room <= 0) return 0;
  if (pitch == 0) return kEveryCell;
  return (room + pitch - 1) / pitch;
}

// The last of `count` cells from `first` on, or first - 1 when count is 0.
int LastOf(int first, std::int64_t count, int cellCount) {
  const std::int64_t last =
      count == kEveryCell ? cellCount - 1 : std::min<std::int64_t>(cellCount - 1, first + count - 1);
  return std::max(first - 1, static_cast<int>(last));
}

}  // namespace

int TGridAxis::Size(int cell) const {
  const int size = Sizes ? (*Sizes)[static_cast<std::size_t>(cell)] : UniformSize;
  return std::max(size, 0);
}

int TGridAxis::LineWidth() const { return std::max(Line, 0); }

int TGridAxis::UniformPitch() const { return std::max(UniformSize, 0) + LineWidth(); }

int TGridAxis::FixedExtent() const {
  if (!Sizes) return ClampToInt(std::int64_t{Fixed} * UniformPitch());
  int extent = 0;
  for (int cell = 0; cell < Fixed; ++cell) extent += Size(cell) + LineWidth();
  return extent;
}

std::optional<int> TGridAxis::Start(int cell) const {
  if (cell < 0 || cell >= Count) return std::nullopt;
  const bool scrollable = cell >= Fixed;
  if (scrollable && cell < First) return std::nullopt;
  std::int64_t pixel = scrollable ? FixedExtent() : 0;
  const int from = scrollable ? First : 0;
  if (!Sizes) {
    pixel += std::int64_t{cell - from} * UniformPitch();
  } else {
    for (int i = from; i < cell && pixel < Extent; ++i) pixel += Size(i) + LineWidth();
  }
  if (pixel >= Extent) return std::nullopt;
  return static_cast<int>(pixel);
}

int TGridAxis::LastVisible() const {
  int pixel = FixedExtent();
  if (!Sizes) return LastOf(First, CellsStartingIn(std::int64_t{Extent} - pixel, UniformPitch()), Count);
  int cell = First;
  while (cell < Count && pixel < Extent) pixel += Size(cell++) + LineWidth();
  return cell - 1;
}

int TGridAxis::LastFullyVisible() const {
  int pixel = FixedExtent();
  if (!Sizes) return LastOf(First, WholeCellsIn(std::int64_t{Extent} - pixel, Size(0), UniformPitch()), Count);
  int cell = First;
  while (cell < Count && pixel + Size(cell) <= Extent) pixel += Size(cell++) + LineWidth();
  return cell - 1;
}

int TGridAxis::MaxFirst() const {
  const int room = Extent - FixedExtent();
  int first = Count;
  if (!Sizes) {
    const std::int64_t fitting = WholeCellsIn(room, Size(0), UniformPitch());
    if (first > Fixed) first = static_cast<int>(std::max<std::int64_t>(Fixed, std::int64_t{Count} - fitting));
  } else {
    // From the last cell backwards: no more cells than fill the view.
    int used = 0;
    while (first > Fixed && used + Size(first - 1) <= room) used += Size(--first) + LineWidth();
  }
  return std::max(Fixed, std::min(first, Count - 1));
}

int TGridAxis::LastFixedInView() const {
  if (Extent <= 0 || Fixed <= 0) return -1;
  if (!Sizes) return LastOf(0, CellsStartingIn(Extent, UniformPitch()), std::min(Fixed, Count));
  int cell = 0;
  for (int pixel = 0; cell < std::min(Fixed, Count) && pixel < Extent; ++cell) pixel += Size(cell) + LineWidth();
  return cell - 1;
}

std::optional<std::pair<int, int>> TGridAxis::Span(int lo, int hi) const {
  if (lo > hi) std::swap(lo, hi);
  lo = std::max(lo, 0);
  hi = std::min(hi, Count - 1);
  // The cells in view form two runs: the fixed ones that start inside the
  // view, and First..LastVisible.
  int first = -1;
  int last = -1;
  for (const auto& [runLo, runHi] : {std::pair{0, LastFixedInView()}, std::pair{First, LastVisible()}}) {
    const int a = std::max(lo, runLo);
    const int b = std::min(hi, runHi);
    if (a > b) continue;
    if (first == -1) first = a;
    last = b;
  }
  if (first == -1) return std::nullopt;
  const auto begin = Start(first);
  const auto end = Start(last);
  if (!begin || !end) return std::nullopt;
  return std::pair{*begin, std::min(*end + Size(last), Extent)};
}

int TGridAxis::CellAt(int pixel) const {
  if (pixel < 0 || pixel >= Extent) return -1;
  if (!Sizes) {
    // Cells of no size are never under a pixel.
    if (Size(0) == 0) return -1;
    const int pitch = UniformPitch();
    const int fixedExtent = FixedExtent();
    if (pixel < fixedExtent) return pixel / pitch;
    const std::int64_t cell = First + std::int64_t{pixel - fixedExtent} / pitch;
    return cell < Count ? static_cast<int>(cell) : -1;
  }
  int start = 0;
  for (int cell = 0; cell < Fixed; ++cell) {
    const int end = start + Size(cell) + LineWidth();
    if (pixel < end && Size(cell) > 0) return cell;
    start = end;
  }
  for (int cell = First; cell < Count && start <= pixel; ++cell) {
    const int end = start + Size(cell) + LineWidth();
    if (pixel < end && Size(cell) > 0) return cell;
    start = end;
  }
  return -1;
}
