// The selection: one run of bytes anchored where the selecting began. It
// grows through the caret: while Selecting is set, every move that
// SelectCell allows extends it (cell_rules.cpp).
#include <algorithm>
#include <cstdint>

#include "hexeditor/hexeditor.h"

bool THexEditor::IsSelected(int position) const {
  return FSelAnchor != -1 && FSelStart <= position && position <= FSelEnd;
}

int THexEditor::SelLength() const {
  if (FSelAnchor == -1) return 0;
  // The insert-mode selection with SelEnd = SelStart - 1 holds no byte.
  return std::max(0, FSelEnd - FSelStart + 1);
}

int THexEditor::AnchorOrCaret() { return FSelAnchor != -1 ? FSelAnchor : PositionOfCell(Col(), Row()); }

int THexEditor::ActiveEndOrCaret() {
  if (FSelAnchor == -1) return PositionOfCell(Col(), Row());
  return FSelEnd == FSelAnchor ? FSelStart : FSelEnd;
}

void THexEditor::ExtendSelection(int fromCol, int fromRow, int toCol, int toRow) {
  const int oldStart = FSelStart;
  const int oldEnd = FSelEnd;
  int target = PositionOfCell(toCol, toRow);
  if (FSelAnchor == -1) {
    FSelAnchor = PositionOfCell(fromCol, fromRow);
    // In insert mode the caret stands between bytes: the selection covers
    // the bytes between the two caret places.
    if (InsertModeActive()) {
      if (target < FSelAnchor)
        --FSelAnchor;
      else if (target > FSelAnchor)
        --target;
    }
    FSelStart = std::min(target, FSelAnchor);
    FSelEnd = std::max(target, FSelAnchor);
    InvalidateRows(FSelStart, FSelEnd);
  } else {
    if (FSelAnchor > target) {
      FSelStart = target;
      FSelEnd = FSelAnchor;
    } else {
      if (InsertModeActive()) --target;
      FSelEnd = target;
      FSelStart = FSelAnchor;
    }
    // Only the rows between the old and the new ends changed; an end that
    // stayed put needs no repaint.
    if (FSelStart != oldStart) InvalidateRows(std::min(FSelStart, oldStart), std::max(FSelStart, oldStart));
    if (FSelEnd != oldEnd) InvalidateRows(std::min(FSelEnd, oldEnd), std::max(FSelEnd, oldEnd));
  }
  NotifyStateChanged();
}

void THexEditor::InvalidateRows(int position1, int position2) {
  const int row1 = LineOfPosition(position1);
  const int row2 = LineOfPosition(position2);
  InvalidateClientRect(BoxRect(THexLayout::FirstHexColumn, row1, ColCount() - 1, row2));
}

void THexEditor::ClearSelection(bool repaint) {
  FSelecting = false;
  const bool hadSelection = FSelAnchor != -1;
  const int oldStart = FSelStart;
  const int oldEnd = FSelEnd;
  FSelStart = FSelAnchor = FSelEnd = -1;
  // Nothing selected, nothing to repaint: this runs at every caret move.
  if (repaint && hadSelection) InvalidateRows(oldStart, oldEnd);
  NotifyStateChanged();
}

void THexEditor::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomGrid::MouseDown(button, shift, x, y);
  if (button != TMouseButton::mbLeft) return;
  ClearSelection(true);
  if (!HasFlag(shift, TShiftState::Double)) FSelecting = true;
}

void THexEditor::SetSelStart(int value) {
  if (value < 0 || value >= DataSize()) throw Exception("Invalid SelStart");
  ClearSelection(true);
  PositionOfCell(Col(), Row());
  const TGridCoord target = CellOfPosition(value, FCharField);
  MoveColRow(target.X, target.Y, true, true);
}

void THexEditor::SetSelEnd(int value) {
  if (value < 0 || value >= DataSize()) throw Exception("Invalid SelEnd");
  ClearSelection(true);
  PositionOfCell(Col(), Row());
  const TGridCoord target = CellOfPosition(value, FCharField);
  ExtendSelection(Col(), Row(), target.X, target.Y);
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
