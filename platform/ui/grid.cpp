/*
 * Implements a grid whose geometry is recomputed on demand: Columns and Rows build a TGridAxis
 * from the counts, the fixed counts, the first scrolled cell and the client size, and measuring,
 * hit-testing and painting all ask them. Setters that change size call LayoutChanged, which pulls
 * the current cell and the view back into range and reports the scroll bars. Keys, the mouse and
 * the setters move the current cell through MoveColRow, and Paint hands each cell in view to
 * DrawCell.
 */
#include "platform/ui/grid.h"
#include "platform/scope_exit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// ---- TCustomGrid

TCustomGrid::TCustomGrid(TControlHost& host) : TWinControl(host), FColWidths(5, FDefaultColWidth) {
  // The current cell and the view start at the first scrollable cell, (1, 1) with the default one
  // fixed column and row.
  FCol = FFixedCols;
  FRow = FFixedRows;
  FTopRow = FFixedRows;
  FLeftCol = FFixedCols;
}

void TCustomGrid::SetColCount(int value) {
  value = std::max(value, 1);
  if (value == ColCount()) return;
  FColWidths.resize(static_cast<std::size_t>(value), FDefaultColWidth);
  // Fixed columns shrink to leave one scrollable column; with one fixed, shrinking to 1 column
  // leaves 0 fixed.
  if (FFixedCols >= value) FFixedCols = value - 1;
  LayoutChanged();
  Invalidate();
}

void TCustomGrid::SetRowCount(int value) {
  value = std::max(value, 1);
  if (value == FRowCount) return;
  FRowCount = value;
  if (FFixedRows >= value) FFixedRows = value - 1;
  LayoutChanged();
  Invalidate();
}

void TCustomGrid::SetFixedCols(int value) {
  // Unlike the counts, a fixed count out of range is refused rather than clamped, and at least one
  // scrollable column must stay.
  if (value < 0 || value >= ColCount()) throw Exception("Fixed column count must be less than column count");
  if (value == FFixedCols) return;
  // A new count starts the view and the current cell at the first
  // scrollable column.
  FFixedCols = value;
  FLeftCol = FCol = value;
  LayoutChanged();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int value) {
  if (value < 0 || value >= FRowCount) throw Exception("Fixed row count must be less than row count");
  if (value == FFixedRows) return;
  FFixedRows = value;
  FTopRow = FRow = value;
  LayoutChanged();
  Invalidate();
}

void TCustomGrid::SetColWidths(int col, int width) {
  auto& slot = FColWidths.at(static_cast<std::size_t>(col));
  if (slot == width) return;
  slot = width;
  LayoutChanged();
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int value) {
  FDefaultColWidth = value;
  std::fill(FColWidths.begin(), FColWidths.end(), value);
  LayoutChanged();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int value) {
  if (value == FDefaultRowHeight) return;
  FDefaultRowHeight = value;
  LayoutChanged();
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
  LayoutChanged();
  Invalidate();
}

// ---- Geometry

TGridAxis TCustomGrid::Columns() const {
  // Columns read per-column widths through a pointer to FColWidths; Rows pass no widths and
  // DefaultRowHeight instead. The axis copies the current state, so one built before a change is
  // stale after it.
  return TGridAxis{ColCount(), FFixedCols, FLeftCol, Host().ClientRect().Width(), FGridLineWidth, &FColWidths, 0};
}

TGridAxis TCustomGrid::Rows() const {
  return TGridAxis{FRowCount,      FFixedRows, FTopRow,          Host().ClientRect().Height(),
                   FGridLineWidth, nullptr,    FDefaultRowHeight};
}

// Clamped to 1 when LastFullyVisible comes before TopRow, so paging and the wheel always move by
// at least one row.
int TCustomGrid::VisibleRowCount() const { return std::max(1, Rows().LastFullyVisible() - FTopRow + 1); }

int TCustomGrid::VisibleColCount() const { return std::max(1, Columns().LastFullyVisible() - FLeftCol + 1); }

TRect TCustomGrid::CellRect(int col, int row) const { return BoxRect(col, row, col, row); }

TRect TCustomGrid::BoxRect(int left, int top, int right, int bottom) const {
  const auto xs = Columns().Span(left, right);
  const auto ys = Rows().Span(top, bottom);
  if (!xs || !ys) return TRect{};
  return TRect{xs->first, ys->first, xs->second, ys->second};
}

TGridCoord TCustomGrid::MouseToCell(int x, int y) const {
  const int col = Columns().CellAt(x);
  const int row = Rows().CellAt(y);
  if (col < 0 || row < 0) return TGridCoord{-1, -1};
  return TGridCoord{col, row};
}

TCanvas& TCustomGrid::Canvas() { return FPaintCanvas ? *FPaintCanvas : Host().MeasuringCanvas(); }

void TCustomGrid::InvalidateClientRect(const TRect& rect) {
  if (!rect.IsEmpty()) Host().InvalidateRect(rect);
}

void TCustomGrid::InvalidateCell(int col, int row) { InvalidateClientRect(CellRect(col, row)); }

// ---- Scrolling

void TCustomGrid::LayoutChanged() {
  // The fixed counts stay below the counts, so the first two clamps always have the valid range
  // std::clamp requires.
  FCol = std::clamp(FCol, FFixedCols, ColCount() - 1);
  FRow = std::clamp(FRow, FFixedRows, FRowCount - 1);
  FLeftCol = std::clamp(FLeftCol, FFixedCols, Columns().MaxFirst());
  FTopRow = std::clamp(FTopRow, FFixedRows, Rows().MaxFirst());
  UpdateScrollBars();
}

void TCustomGrid::SetScrollBars(TScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  UpdateScrollBars();
}

void TCustomGrid::UpdateScrollBars() {
  const auto send = [this](TScrollBarKind bar, TScrollInfo info) {
    const bool shown = FScrollBars == TScrollStyle::ssBoth ||
                       (bar == TScrollBarKind::sbVertical ? FScrollBars == TScrollStyle::ssVertical
                                                          : FScrollBars == TScrollStyle::ssHorizontal);
    // A page that covers the whole range hides a bar.
    if (!shown) info = TScrollInfo{0, 0, 1, 0};
    // The last info per bar is cached, so repeated layouts send nothing new; the first call always
    // sends, as the cache starts empty.
    auto& sent = FScrollInfoSent[static_cast<int>(bar)];
    if (sent == info) return;
    sent = info;
    Host().SetScrollInfo(bar, info);
  };
  // The page is what the view holds when scrolled to the end, so that the
  // thumb's last position is MaxFirst.
  const TGridAxis rows = Rows();
  // With 100 rows, one fixed and MaxFirst 80: range 0..98 and page 20, so the thumb's last
  // position 98 - 20 + 1 = 79 equals Pos at TopRow 80.
  send(TScrollBarKind::sbVertical,
       TScrollInfo{0, FRowCount - FFixedRows - 1, FRowCount - rows.MaxFirst(), FTopRow - FFixedRows});
  const TGridAxis cols = Columns();
  send(TScrollBarKind::sbHorizontal,
       TScrollInfo{0, ColCount() - FFixedCols - 1, ColCount() - cols.MaxFirst(), FLeftCol - FFixedCols});
}

void TCustomGrid::SetTopRow(int value) {
  // Clamping stops scrolling where the view is still filled; ScrollBy's Bottom passes the row
  // count and relies on this to land on MaxFirst.
  value = std::clamp(value, FFixedRows, Rows().MaxFirst());
  if (value == FTopRow) return;
  FTopRow = value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetLeftCol(int value) {
  value = std::clamp(value, FFixedCols, Columns().MaxFirst());
  if (value == FLeftCol) return;
  FLeftCol = value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::ScrollInView(int col, int row) {
  if (row >= FFixedRows) {
    if (row < FTopRow) {
      SetTopRow(row);
    } else {
      const int lastFull = Rows().LastFullyVisible();
      // Shifts the view by how far the row lies past the last whole row: TopRow 5, last whole 12,
      // row 15 gives TopRow 8. With no whole row the shift counts from TopRow, putting the row on
      // top.
      if (row > lastFull) SetTopRow(FTopRow + row - std::max(lastFull, FTopRow));
    }
  }
  if (col >= FFixedCols) {
    if (col < FLeftCol) {
      SetLeftCol(col);
    } else {
      int left = FLeftCol;
      // Columns differ in width, so the view steps right one column at a time on a local axis copy
      // until the target is wholly visible or becomes the first column.
      TGridAxis cols = Columns();
      while (left < col && cols.LastFullyVisible() < col) cols.First = ++left;
      SetLeftCol(left);
    }
  }
}

void TCustomGrid::ClientResized() {
  LayoutChanged();
  Invalidate();
}

void TCustomGrid::ScrollBy(TScrollBarKind bar, int code, int thumbPosition) {
  const bool vertical = bar == TScrollBarKind::sbVertical;
  const int first = vertical ? FTopRow : FLeftCol;
  const int fixed = vertical ? FFixedRows : FFixedCols;
  const int page = vertical ? VisibleRowCount() : VisibleColCount();
  int target = first;
  switch (code) {
    case sb::LineUp: target = first - 1; break;
    case sb::LineDown: target = first + 1; break;
    case sb::PageUp: target = first - page; break;
    case sb::PageDown: target = first + page; break;
    case sb::ThumbPosition:
    // Thumb positions count from the first scrollable cell, matching the Pos sent by
    // UpdateScrollBars.
    case sb::ThumbTrack: target = fixed + thumbPosition; break;
    case sb::Top: target = fixed; break;
    case sb::Bottom: target = vertical ? FRowCount : ColCount(); break;
    default: return;
  }
  if (vertical)
    SetTopRow(target);
  else
    SetLeftCol(target);
}

void TCustomGrid::WndProc(TMessage& message) {
  if (message.Msg == msg::VScroll || message.Msg == msg::HScroll) {
    const auto bar = message.Msg == msg::VScroll ? TScrollBarKind::sbVertical : TScrollBarKind::sbHorizontal;
    ScrollBy(bar, static_cast<int>(message.WParam & 0xFFFF), static_cast<int>(message.LParam));
    message.Result = 0;
    return;
  }
  TWinControl::WndProc(message);
}

// ---- The current cell

void TCustomGrid::MoveColRow(int col, int row, bool /*moveAnchor*/, bool show) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= FRowCount) throw Exception("Grid index out of range");
  if (!SelectCell(col, row)) return;
  // The old cell is repainted while FCol and FRow still name it; the new one is invalidated after
  // any scrolling, so its rectangle is taken in the new view.
  InvalidateCell(FCol, FRow);
  FCol = col;
  FRow = row;
  if (show) ScrollInView(col, row);
  InvalidateCell(col, row);
}

void TCustomGrid::FocusCell(int col, int row, bool moveAnchor) {
  MoveColRow(col, row, moveAnchor, true);
  Click();
}

void TCustomGrid::SetCol(int value) {
  if (value != FCol) FocusCell(value, FRow, true);
}

void TCustomGrid::SetRow(int value) {
  if (value != FRow) FocusCell(FCol, value, true);
}

// ---- Keys

void TCustomGrid::KeyDown(std::uint16_t& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  if (key == 0) return;
  const bool ctrl = HasFlag(shift, TShiftState::Ctrl);
  const int page = VisibleRowCount();
  int col = FCol;
  int row = FRow;
  switch (key) {
    case vk::Left: --col; break;
    case vk::Right: ++col; break;
    case vk::Up: --row; break;
    case vk::Down: ++row; break;
    case vk::Home:
      col = FFixedCols;
      if (ctrl) row = FFixedRows;
      break;
    case vk::End:
      col = ColCount() - 1;
      if (ctrl) row = FRowCount - 1;
      break;
    case vk::Prior:
      // Without Ctrl, the view and the cell move by the same page, so the cell keeps its place on
      // screen; with Ctrl the cell jumps to the first or last whole row in view.
      if (ctrl) {
        row = FTopRow;
      } else {
        row -= page;
        SetTopRow(FTopRow - page);
      }
      break;
    case vk::Next:
      if (ctrl) {
        row = FTopRow + page - 1;
      } else {
        row += page;
        SetTopRow(FTopRow + page);
      }
      break;
    case vk::Tab:
      if (!(FOptions & goTabs) || ctrl || HasFlag(shift, TShiftState::Alt)) return;
      // Tab runs on to the next row's first cell, Shift+Tab back.
      if (HasFlag(shift, TShiftState::Shift)) {
        // With 5 columns and one fixed, Tab at column 4 of row 2 goes to column 1 of row 3; at the
        // last row column 5 clamps back to 4 and nothing moves.
        if (--col < FFixedCols && row > FFixedRows) {
          col = ColCount() - 1;
          --row;
        }
      } else if (++col >= ColCount() && row < FRowCount - 1) {
        col = FFixedCols;
        ++row;
      }
      break;
    default: return;
  }
  // An arrow at an edge yields the same cell after clamping, and then neither FocusCell nor
  // OnClick runs.
  col = std::clamp(col, FFixedCols, ColCount() - 1);
  row = std::clamp(row, FFixedRows, FRowCount - 1);
  if (col != FCol || row != FRow) FocusCell(col, row, !HasFlag(shift, TShiftState::Shift));
}

// ---- Mouse

TGridCoord TCustomGrid::TrackTarget(int x, int y, bool& beyondEdge) const {
  beyondEdge = false;
  const auto aim = [&beyondEdge](const TGridAxis& axis, int pixel) {
    // A pixel over the fixed cells, or before the window while captured, aims one cell back when
    // the view is scrolled, otherwise at the first scrollable cell.
    if (pixel < axis.FixedExtent()) {
      beyondEdge = axis.First > axis.Fixed;
      return beyondEdge ? axis.First - 1 : axis.Fixed;
    }
    const int cell = axis.CellAt(pixel);
    if (cell >= 0) return cell;
    if (pixel < axis.Extent) return axis.Count - 1;  // past the last cell, inside the view
    beyondEdge = true;
    // Capped at the last cell, so dragging past the end stops there.
    return std::min(axis.Count - 1, axis.LastFullyVisible() + 1);
  };
  const int col = aim(Columns(), x);
  const int row = aim(Rows(), y);
  return TGridCoord{col, row};
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!Focused()) SetFocus();
  if (button == TMouseButton::mbLeft) {
    if (HasFlag(shift, TShiftState::Double)) {
      // The first press of the pair has placed the cell already.
      DblClick();
    } else {
      const TGridCoord cell = MouseToCell(x, y);
      if (cell.X >= FFixedCols && cell.Y >= FFixedRows) {
        FTracking = true;
        Host().SetMouseCapture(true);
        MoveColRow(cell.X, cell.Y, true, true);
      }
    }
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::MouseMove(TShiftState shift, int x, int y) {
  if (FTracking) {
    bool beyondEdge = false;
    const TGridCoord target = TrackTarget(x, y, beyondEdge);
    // The view scrolls only when the target lies past an edge, so dragging inside the view keeps
    // it still.
    if (target.X != FCol || target.Y != FRow) MoveColRow(target.X, target.Y, true, beyondEdge);
  }
  TWinControl::MouseMove(shift, x, y);
}

void TCustomGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // No last move to the release point: the button is up by now, and a move
  // without it means something else to a derived control (a plain caret move).
  if (FTracking && button == TMouseButton::mbLeft) {
    FTracking = false;
    Host().SetMouseCapture(false);
    Click();
  }
  TWinControl::MouseUp(button, shift, x, y);
}

void TCustomGrid::MouseWheel(TShiftState /*shift*/, int delta, int /*x*/, int /*y*/) {
  FWheelRemainder += delta;
  // Deltas are summed so that fine wheels act once per whole notch: three deltas of 40 scroll
  // once, on the third. Division truncates toward zero, so a leftover keeps its sign.
  const int notches = FWheelRemainder / WheelDelta;
  if (notches == 0) return;
  FWheelRemainder -= notches * WheelDelta;
  const int lines = Host().WheelScrollLines();
  const int rowsPerNotch = lines > 0 ? lines : VisibleRowCount();
  // Away from the user shows earlier rows.
  SetTopRow(FTopRow - notches * rowsPerNotch);
}

// ---- Painting

void TCustomGrid::Paint(TCanvas& canvas, const TRect& updateRect) {
  FPaintCanvas = &canvas;
  // Canvas() returns this canvas only while Paint runs; the guard clears it on every way out,
  // exceptions included.
  const TScopeExit forgetCanvas{[this] { FPaintCanvas = nullptr; }};

  const TGridAxis cols = Columns();
  const TGridAxis rows = Rows();
  const auto cellsInView = [](const TGridAxis& axis) {
    std::vector<std::pair<int, std::pair<int, int>>> cells;  // cell, pixels from..to
    // Cells of no size all start at one pixel: millions of them may be "in view", none drawable.
    if (!axis.Sizes && axis.Size(0) == 0) return cells;
    // Cells the axis gives no start for are skipped, and each span is cut at the view's extent;
    // fixed cells come first.
    const auto add = [&](int cell) {
      if (const auto start = axis.Start(cell))
        cells.push_back({cell, {*start, std::min(*start + axis.Size(cell), axis.Extent)}});
    };
    for (int cell = 0; cell < axis.Fixed; ++cell) add(cell);
    for (int cell = axis.First, last = axis.LastVisible(); cell <= last; ++cell) add(cell);
    return cells;
  };
  const auto columnsInView = cellsInView(cols);
  const auto rowsInView = cellsInView(rows);
  const bool focused = Focused();
  int right = 0;
  int bottom = 0;
  // right and bottom grow before the update test, so they mark the cells' true edge even in a
  // partial repaint.
  for (const auto& [row, ys] : rowsInView) {
    bottom = std::max(bottom, ys.second);
    for (const auto& [col, xs] : columnsInView) {
      right = std::max(right, xs.second);
      const TRect rect{xs.first, ys.first, xs.second, ys.second};
      if (rect.IsEmpty() || rect.Right <= updateRect.Left || rect.Left >= updateRect.Right ||
          rect.Bottom <= updateRect.Top || rect.Top >= updateRect.Bottom)
        continue;
      std::uint8_t state = 0;
      if (col < FFixedCols || row < FFixedRows) state |= gdFixed;
      if (col == FCol && row == FRow) state |= focused ? (gdSelected | gdFocused) : gdSelected;
      if (DefaultDrawing) canvas.FillRect(rect, Color());
      DrawCell(col, row, rect, state);
    }
  }
  // Whatever the cells leave uncovered shows the control's colour.
  const TRect client = Host().ClientRect();
  // The bottom strip stops at right so the fills don't overlap; with no rows in view right stays 0
  // and the first fill covers the client.
  if (right < client.Width()) canvas.FillRect(TRect{right, 0, client.Width(), client.Height()}, Color());
  if (bottom < client.Height()) canvas.FillRect(TRect{0, bottom, right, client.Height()}, Color());
}
