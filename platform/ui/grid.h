// A portable grid of cells: columns with their own widths, rows of one
// height, fixed leading columns and a current cell. Controls derive from it
// and paint each cell themselves through DrawCell.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/grid_axis.h"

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

// A cell: X is the column, Y the row.
struct TGridCoord {
  int X = 0;
  int Y = 0;
  bool operator==(const TGridCoord&) const = default;
};

// Scroll codes in the low word of a scroll message's WParam; the values are
// the window system's.
namespace sb {
constexpr int LineUp = 0;
constexpr int LineDown = 1;
constexpr int PageUp = 2;
constexpr int PageDown = 3;
constexpr int ThumbPosition = 4;
constexpr int ThumbTrack = 5;
constexpr int Top = 6;
constexpr int Bottom = 7;
constexpr int EndScroll = 8;
}  // namespace sb

// Which scroll bars the grid shows.
enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// Entry points for hosts, called from the window procedure (coordinates are
// client pixels; shift is the modifier and button state of the event, with
// TShiftState::Double on the press of a double click):
//   Paint(canvas, updateRect)   WM_PAINT: DrawCell for every cell in view that
//                               meets updateRect, then the control's colour
//                               beyond the last column and row.
//   MouseDown(button, shift, x, y)
//                               WM_LBUTTONDOWN, WM_LBUTTONDBLCLK (and the
//                               other buttons). A left press on a scrollable
//                               cell makes it current and captures the mouse
//                               (SetMouseCapture); the press of a double-click
//                               raises OnDblClick instead and starts no drag.
//                               A press focuses the control.
//   MouseMove(shift, x, y)      WM_MOUSEMOVE. While the left button is held
//                               the current cell follows the mouse; beyond an
//                               edge each move scrolls one cell further.
//   MouseUp(button, shift, x, y)
//                               WM_LBUTTONUP: ends the capture and raises
//                               OnClick. A host that loses the capture
//                               (WM_CAPTURECHANGED) calls it too.
//   MouseWheel(shift, delta, x, y)
//                               WM_MOUSEWHEEL: scrolls the view by the host's
//                               WheelScrollLines per notch; the current cell
//                               stays.
//   KeyDown(key, shift)         WM_KEYDOWN: OnKeyDown, then the standard
//                               navigation: arrows, Home, End (with Ctrl: the
//                               first or last row too), Page Up, Page Down,
//                               and Tab / Shift+Tab with goTabs.
//   ClientResized()             WM_SIZE.
//   WndProc(message)            everything else, msg::VScroll and
//                               msg::HScroll among it: WParam's low word is
//                               the scroll code (sb::); for the thumb codes
//                               LParam holds the 32-bit thumb position (a
//                               Win32 host reads it with GetScrollInfo and
//                               SIF_TRACKPOS; the message's own position has
//                               only 16 bits).
// What the grid asks of the host: scroll bars (SetScrollInfo, counted in
// cells: Pos is TopRow - FixedRows or LeftCol - FixedCols; it may come before
// the window exists, so a host keeps the last one per bar), the mouse capture,
// and repaints: InvalidateRect without erasing for cells, Invalidate for a
// scroll or a change of size. Derived controls also ask KeyIsDown, which must
// give the state when the event being handled was posted (GetKeyState, not
// the asynchronous state).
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
  // Bars left out are hidden; keys and the wheel still scroll.
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle value);

  // The current cell.
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  int TopRow() const { return FTopRow; }
  int LeftCol() const { return FLeftCol; }

  // ---- Current cell, scrolling and geometry.
  // Moves within the current row (SetCol) or column (SetRow) like a key
  // press does, then raises OnClick; the same cell again does nothing.
  void SetCol(int value);
  void SetRow(int value);
  // First scrollable row or column in view; clamped so that the view stays
  // filled.
  void SetTopRow(int value);
  void SetLeftCol(int value);
  // Rows or columns wholly in view from TopRow or LeftCol on; at least 1.
  int VisibleRowCount() const;
  int VisibleColCount() const;
  // Asks SelectCell and, when it agrees, makes the cell current, scrolls it
  // into view when show is set and repaints the old and the new current
  // cell. A cell outside the grid raises "Grid index out of range" before
  // anything is asked. The grid has no range selection, so its anchor is
  // always the current cell and moveAnchor changes nothing.
  void MoveColRow(int col, int row, bool moveAnchor, bool show);
  // The cell's rectangle in client pixels, clipped to the client area; the
  // empty rectangle (all sides 0) for a cell out of view or outside the grid.
  TRect CellRect(int col, int row) const;
  // The rectangle that the cells in view of a block cover (corners in any
  // order); empty when none of them is in view.
  TRect BoxRect(int left, int top, int right, int bottom) const;
  // The cell under a client pixel; (-1, -1) when there is none.
  TGridCoord MouseToCell(int x, int y) const;
  // The canvas of the paint in progress; outside painting, the host's
  // measuring canvas.
  TCanvas& Canvas();

  // ---- Entry points for hosts (see above).
  void Paint(TCanvas& canvas, const TRect& updateRect) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseWheel(TShiftState shift, int delta, int x, int y) override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void ClientResized() override;
  void WndProc(TMessage& message) override;
  // With goTabs, Tab moves between cells and Enter belongs to the grid too.
  bool WantsTabAndEnter() const override { return (FOptions & goTabs) != 0; }

 protected:
  // Paints one cell; the grid calls it for every visible cell.
  virtual void DrawCell(int /*col*/, int /*row*/, const TRect& /*rect*/, std::uint8_t /*state*/) {}
  // Asked before the current cell changes; False keeps the old cell.
  virtual bool SelectCell(int /*col*/, int /*row*/) { return true; }
  // MoveColRow with scrolling into view, then OnClick: how keys move.
  void FocusCell(int col, int row, bool moveAnchor);
  void InvalidateCell(int col, int row);
  // Repaints a rectangle of the client area; an empty one repaints nothing.
  void InvalidateClientRect(const TRect& rect);

  int FCol = 0;
  int FRow = 0;
  int FTopRow = 0;
  int FLeftCol = 0;

 private:
  TGridAxis Columns() const;
  TGridAxis Rows() const;
  // Keeps the current cell, TopRow and LeftCol inside the grid and the view
  // filled, and tells the host the scroll bars; after every change of size.
  void LayoutChanged();
  void UpdateScrollBars();
  void ScrollInView(int col, int row);
  void ScrollBy(TScrollBarKind bar, int code, int thumbPosition);
  // The cell that a drag at (x, y) aims at; a point beyond an edge aims one
  // cell past the view there, so that dragging out scrolls.
  TGridCoord TrackTarget(int x, int y, bool& beyondEdge) const;

  bool FTracking = false;
  int FWheelRemainder = 0;  // part of a notch not yet scrolled
  TScrollStyle FScrollBars = TScrollStyle::ssBoth;
  TCanvas* FPaintCanvas = nullptr;
  std::optional<TScrollInfo> FScrollInfoSent[2];

  // Declared before FColWidths, which the constructor fills from it.
  int FDefaultColWidth = 64;
  std::vector<int> FColWidths;
  int FRowCount = 5;
  int FFixedCols = 1;
  int FFixedRows = 1;
  int FDefaultRowHeight = 24;
  TGridOptions FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  int FGridLineWidth = 1;
};
