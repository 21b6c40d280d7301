/*
 * Keeps the grid's shape consistent: the column count is the length of the width vector, and each
 * count setter pulls the fixed counts, current cell and scroll origin back inside the new bounds
 * before asking for a repaint. Setters that receive the value already held return without
 * invalidating.
 */
#include "platform/grid.h"

#include <algorithm>

// The current cell and the scroll origin start on the first cell past the fixed columns and rows.
TCustomGrid::TCustomGrid(TControlHost& host) : TWinControl(host), FColWidths(5, FDefaultColWidth) {
  FCol = FFixedCols;
  FRow = FFixedRows;
  FTopRow = FFixedRows;
  FLeftCol = FFixedCols;
}

void TCustomGrid::SetColCount(int value) {
  // A zero or negative count becomes 1, so at least one column remains.
  value = std::max(value, 1);
  if (value == ColCount()) return;
  FColWidths.resize(static_cast<std::size_t>(value), FDefaultColWidth);
  // At least one column stays scrollable, e.g. shrinking to 2 columns with 3 fixed leaves 1 fixed.
  // This must come before the clamp below, whose lower bound may not exceed its upper bound.
  if (FFixedCols >= value) FFixedCols = value - 1;
  FCol = std::min(FCol, value - 1);
  FLeftCol = std::clamp(FLeftCol, FFixedCols, value - 1);
  Invalidate();
}

void TCustomGrid::SetRowCount(int value) {
  value = std::max(value, 1);
  if (value == FRowCount) return;
  FRowCount = value;
  if (FFixedRows >= value) FFixedRows = value - 1;
  FRow = std::min(FRow, value - 1);
  // The fixed rows were reduced above, so FFixedRows is at most value - 1 and the clamp range is
  // valid.
  FTopRow = std::clamp(FTopRow, FFixedRows, value - 1);
  Invalidate();
}

void TCustomGrid::SetFixedCols(int value) {
  // Unlike the count setters, an out-of-range value throws instead of being clamped.
  if (value < 0 || value >= ColCount()) throw Exception("Fixed column count must be less than column count");
  FFixedCols = value;
  FCol = std::max(FCol, value);
  FLeftCol = std::max(FLeftCol, value);
  Invalidate();
}

void TCustomGrid::SetFixedRows(int value) {
  if (value < 0 || value >= FRowCount) throw Exception("Fixed row count must be less than row count");
  FFixedRows = value;
  FRow = std::max(FRow, value);
  FTopRow = std::max(FTopRow, value);
  Invalidate();
}

void TCustomGrid::SetColWidths(int col, int width) {
  // at throws std::out_of_range for a column outside 0 to ColCount() - 1.
  auto& slot = FColWidths.at(static_cast<std::size_t>(col));
  if (slot == width) return;
  slot = width;
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int value) {
  FDefaultColWidth = value;
  // Overwrites every existing width, including those set one column at a time.
  std::fill(FColWidths.begin(), FColWidths.end(), value);
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
  if (value == FDefaultRowHeight) return;
  FDefaultRowHeight = value;
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions value) {
  if (value == FOptions) return;
  FOptions = value;
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int value) {
  if (value == FGridLineWidth) return;
  FGridLineWidth = value;
  Invalidate();
}
