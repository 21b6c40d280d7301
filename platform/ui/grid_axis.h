#pragma once

#include <optional>
#include <utility>
#include <vector>

// One direction of a grid as pure arithmetic, no drawing: cells 0..Count-1,
// the first Fixed of them always in view, then the scrollable cells from
// First on, laid out over Extent pixels with Line pixels after each cell.
// Negative sizes and line widths count as 0. With one size for every cell
// each answer is closed-form; with a size per cell only the cells in view
// (and the fixed ones) are visited, so no answer costs in proportion to Count.
struct TGridAxis {
  int Count = 0;
  int Fixed = 0;
  int First = 0;
  int Extent = 0;
  int Line = 0;
  const std::vector<int>* Sizes = nullptr;  // per cell; UniformSize when null
  int UniformSize = 0;

  int Size(int cell) const;
  int FixedExtent() const;
  // Pixel where the cell starts; none when it is scrolled away or starts
  // beyond Extent.
  std::optional<int> Start(int cell) const;
  // Last scrollable cell that is at least partly in view (First - 1 when none).
  int LastVisible() const;
  // Last scrollable cell that is wholly in view (First - 1 when none).
  int LastFullyVisible() const;
  // The largest First that still fills the view: from it on, every cell to
  // the last one is wholly in view (at least Fixed; the last cell itself when
  // it is wider than the view).
  int MaxFirst() const;
  // The pixels that the cells lo..hi cover in view, clipped to Extent; none
  // when no cell of the range is in view.
  std::optional<std::pair<int, int>> Span(int lo, int hi) const;
  // The cell under a pixel; -1 outside every cell. The line after a cell
  // belongs to it.
  int CellAt(int pixel) const;
  // Last fixed cell that starts inside the view (-1 when none).
  int LastFixedInView() const;

 private:
  int LineWidth() const;
  int UniformPitch() const;
};
