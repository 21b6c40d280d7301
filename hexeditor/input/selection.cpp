// The selection follows the caret: while Selecting is set, every move that
// SelectCell allows extends it (cell_rules.cpp). Its rules are TSelection's
// (selection.h); here are the repaints, the mouse, the SelStart and SelEnd
// writes and Seek.
#include <algorithm>
#include <cstdint>

#include "hexeditor/hexeditor.h"

void THexEditor::ExtendSelection(int fromCol, int fromRow, int toCol, int toRow) {
  const TSelection old = FSelection;
  FSelection.Extend(FLayout.PlaceOfCell(fromCol, fromRow).Position, FLayout.PlaceOfCell(toCol, toRow).Position,
                    InsertModeActive());
  if (!old.Exists()) {
    InvalidateRows(FSelection.Start, FSelection.End);
  } else {
    // Only the rows between the old and the new ends changed; an end that
    // stayed put needs no repaint.
    const auto repaintBetween = [this](int a, int b) { InvalidateRows(std::min(a, b), std::max(a, b)); };
    if (FSelection.Start != old.Start) repaintBetween(FSelection.Start, old.Start);
    if (FSelection.End != old.End) repaintBetween(FSelection.End, old.End);
  }
  NotifyStateChanged();
}

void THexEditor::InvalidateRows(int position1, int position2) {
  const int row1 = LineOfPosition(position1);
  const int row2 = LineOfPosition(position2);
  InvalidateClientRect(BoxRect(THexLayout::FirstHexColumn, row1, ColCount() - 1, row2));
}

void THexEditor::ClearSelection(bool repaint) {
  const TSelection old = FSelection;
  FSelection.Clear();
  // Nothing selected, nothing to repaint: this runs at every caret move.
  if (repaint && old.Exists()) InvalidateRows(old.Start, old.End);
  NotifyStateChanged();
}

void THexEditor::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Shift+click: armed before the grid moves the caret, so that the move
  // extends the selection from the caret, and kept for a drag after it.
  const bool extend = button == TMouseButton::mbLeft && HasFlag(shift, TShiftState::Shift) &&
                      !HasFlag(shift, TShiftState::Double);
  if (extend) FSelection.Selecting = true;
  TCustomGrid::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft || extend) return;
  ClearSelection(true);
  if (!HasFlag(shift, TShiftState::Double)) FSelection.Selecting = true;
}

void THexEditor::SetSelStart(int value) {
  if (value < 0 || value >= DataSize()) throw Exception("Invalid SelStart");
  ClearSelection(true);
  const TGridCoord target = CellOfPosition(value, CaretPlace().InCharPane);
  MoveColRow(target.X, target.Y, true, true);
}

void THexEditor::SetSelEnd(int value) {
  if (value < 0 || value >= DataSize()) throw Exception("Invalid SelEnd");
  ClearSelection(true);
  const TGridCoord target = CellOfPosition(value, CaretPlace().InCharPane);
  ExtendSelection(Col(), Row(), target.X, target.Y);
}

void THexEditor::SelectRange(int first, int last) {
  if (first < 0 || first > last || last >= DataSize()) throw Exception("Invalid SelectRange");
  SetSelStart(first);
  // Set as a value: an extension in insert mode would stop a byte short.
  FSelection.TakePositions(TSelection::OfBytes(first, last - first + 1));
  InvalidateRows(first, last);
  NotifyStateChanged();
}

bool THexEditor::Seek(int offset, int origin, bool strict) {
  const int current = CaretPosition();
  // Wide enough that no offset wraps around.
  std::int64_t target = current;
  switch (origin) {
    case 0: target = offset; break;
    case 1: target = std::int64_t{current} + offset; break;
    case 2: target = std::int64_t{DataSize()} - 1 + offset; break;
    default: break;
  }
  if (DataSize() <= 0) return false;
  if (target < 0) {
    if (strict) return false;
    target = 0;
  }
  if (target >= DataSize()) {
    if (strict) return false;
    target = DataSize() - 1;
  }
  SetSelStart(static_cast<int>(target));
  return true;
}
