// A portable grid of cells: columns with their own widths, rows of one
// height, fixed leading columns and a current cell. Controls derive from it
// and paint each cell themselves through DrawCell.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/control.h"

// Grid options, as bits of one set value.
enum TGridOption : std::uint32_t {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,
  goDrawFocusSelected = 1u << 5,
  goRowSizing = 1u << 6,
  goColSizing = 1u << 7,
  goRowMoving = 1u << 8,
  goColMoving = 1u << 9,
  goEditing = 1u << 10,
  goTabs = 1u << 11,
  goRowSelect = 1u << 12,
  goAlwaysShowEditor = 1u << 13,
  goThumbTracking = 1u << 14,
};
using TGridOptions = std::uint32_t;

enum TGridDrawState : std::uint8_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };

class TCustomGrid : public TWinControl {
 public:
  explicit TCustomGrid(TControlHost& host);

  int ColCount() const { return static_cast<int>(FColWidths.size()); }
  void SetColCount(int value);
  int RowCount() const { return FRowCount; }
  void SetRowCount(int value);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int value);

  int ColWidths(int col) const { return FColWidths.at(static_cast<std::size_t>(col)); }
  void SetColWidths(int col, int width);
  int DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int value);
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int value);

  TGridOptions Options() const { return FOptions; }
  void SetOptions(TGridOptions value);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int value);
  bool DefaultDrawing = true;

  // The current cell.
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  int TopRow() const { return FTopRow; }
  int LeftCol() const { return FLeftCol; }

 protected:
  // Paints one cell; the grid calls it for every visible cell.
  virtual void DrawCell(int /*col*/, int /*row*/, const TRect& /*rect*/, std::uint8_t /*state*/) {}
  // Asked before the current cell changes; False keeps the old cell.
  virtual bool SelectCell(int /*col*/, int /*row*/) { return true; }

  int FCol = 0;
  int FRow = 0;
  int FTopRow = 0;
  int FLeftCol = 0;

 private:
  std::vector<int> FColWidths;
  int FRowCount = 5;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FDefaultColWidth = 64;
  int FDefaultRowHeight = 24;
  TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  int FGridLineWidth = 1;
};
