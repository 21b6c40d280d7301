// NavigateKey: the keys that move the caret, switch panes, set and jump to
// markers and start selecting. Each handler below takes its keys and
// reports whether it did, also when the caret cannot move. Every move goes
// through MoveColRow or SetCol and so through the cell rules, which keep the
// caret on the data and extend or clear the selection.
#include <algorithm>

#include "hexeditor/hexeditor.h"

namespace {
constexpr int KeyDigit0 = '0';
constexpr int KeyDigit9 = '9';
constexpr int KeyT = 'T';
}  // namespace

bool THexEditor::NavigateKey(TShiftState shift, std::uint8_t key) {
  // In overwrite mode any key without modifiers ends the selection first.
  if (ModifiersOf(shift) == TShiftState::None && key != vk::Shift && !InsertModeActive()) ClearSelection(true);
  return TakeMarkerKey(shift, key) || TakePaneKey(shift, key) || TakeSelectingKey(shift, key) ||
         TakeMoveKey(shift, key);
}

bool THexEditor::TakeMarkerKey(TShiftState shift, int key) {
  if (key < KeyDigit0 || key > KeyDigit9) return false;
  const int index = key - KeyDigit0;
  const TShiftState modifiers = ModifiersOf(shift);
  if (modifiers == (TShiftState::Shift | TShiftState::Ctrl)) {
    SetMarker(index, Row());
    return true;
  }
  if (modifiers != TShiftState::Ctrl) return false;
  ClearSelection(true);
  const int row = GetMarker(index);
  if (row >= 0 && row < RowCount()) MoveColRow(THexLayout::FirstHexColumn, row, true, true);
  return true;
}

bool THexEditor::TakePaneKey(TShiftState shift, int key) {
  const TShiftState modifiers = ModifiersOf(shift);
  const bool toTwin = (key == KeyT && HasFlag(shift, TShiftState::Ctrl)) ||
                      (key == vk::Tab && (modifiers == TShiftState::None || modifiers == TShiftState::Shift));
  if (!toTwin) return false;
  if (DataSize() > 0) SetCol(TwinColumn(Col()));
  return true;
}

bool THexEditor::TakeSelectingKey(TShiftState shift, int key) {
  // Shift pressed on its own; with Ctrl already held it starts nothing.
  if (key != vk::Shift || ModifiersOf(shift) != TShiftState::Shift) return false;
  ArmSelecting();
  return true;
}

void THexEditor::ArmSelecting() {
  if (!FSelection.Selecting) ClearSelection(true);
  FSelection.Selecting = true;
}

bool THexEditor::TakeMoveKey(TShiftState shift, int key) {
  const bool ctrl = HasFlag(shift, TShiftState::Ctrl);
  // Ctrl with Left, Up or Down is the grid's own.
  const bool moves = key == vk::Prior || key == vk::Next || key == vk::Home || key == vk::End || key == vk::Right ||
                     (!ctrl && (key == vk::Left || key == vk::Up || key == vk::Down));
  if (!moves) return false;
  // A moving key with Shift selects, also when Ctrl went down before Shift
  // and the Shift key alone armed nothing.
  if (HasFlag(shift, TShiftState::Shift)) ArmSelecting();
  const bool inCharPane = CaretPlace().InCharPane;
  // A page keeps one row of the old one in view.
  const int pageStep = VisibleRowCount() - 1;
  switch (key) {
    case vk::Prior:
      if (ctrl) {
        MoveToRow(TopRow());
      } else {
        const int row = std::max(0, Row() - pageStep);
        SetTopRow(std::max(0, TopRow() - pageStep));
        MoveToRow(row);
      }
      return true;
    case vk::Next:
      if (ctrl) {
        MoveToRow(std::min(RowCount() - 1, TopRow() + pageStep));
      } else {
        const int row = std::min(RowCount() - 1, Row() + pageStep);
        SetTopRow(std::min(std::max(0, RowCount() - VisibleRowCount()), TopRow() + pageStep));
        MoveToRow(row);
      }
      return true;
    case vk::Home:
      MoveColRow(inCharPane ? FLayout.FirstCharColumn() : THexLayout::FirstHexColumn, ctrl ? 0 : Row(), true, true);
      return true;
    case vk::End: {
      int last = DataSize() - 1;
      if (!ctrl) last = std::min(last, FLayout.PlaceOfCell(THexLayout::FirstHexColumn, Row() + 1).Position - 1);
      MoveTo(CellOfPosition(last, inCharPane));
      return true;
    }
    case vk::Left:
      if (ctrl) return false;
      StepLeft(inCharPane);
      return true;
    case vk::Right:
      if (ctrl) {
        // The row's last character column, from either pane.
        int col = ColCount() - 1;
        while (IsPastLineEnd(col, Row())) --col;
        MoveColRow(col, Row(), true, true);
      } else {
        StepRight(inCharPane);
      }
      return true;
    case vk::Down:
      if (ctrl) return false;
      if (Row() + 1 < RowCount()) MoveToRow(Row() + 1);
      return true;
    case vk::Up:
      if (ctrl) return false;
      if (Row() - 1 >= 0) MoveToRow(Row() - 1);
      return true;
    default:
      return false;
  }
}

void THexEditor::MoveToRow(int row) {
  int col = Col();
  // A caret on its row's last cell stays on the last cell of every row.
  if (VariableLineLength() && IsAtLineEnd(col, Row())) {
    col = LineEndColumn(col, row);
  } else {
    while (IsPastLineEnd(col, row)) --col;
  }
  MoveColRow(col, row, true, true);
}

// The steps go by columns, not by nibble values: with SwapNibbles the
// first column shows the low nibble, and the steps are the same.
void THexEditor::StepLeft(bool inCharPane) {
  const int position = CaretPlace().Position;
  if (inCharPane) {
    MoveTo(CellOfPosition(std::max(position - 1, 0), true));
    return;
  }
  if (Col() > CellOfPosition(position, false).X) {
    MoveColRow(Col() - 1, Row(), true, true);
  } else if (position > 0) {
    // The previous byte's second column, also across a row boundary.
    const TGridCoord previous = CellOfPosition(position - 1, false);
    MoveColRow(previous.X + 1, previous.Y, true, true);
  }
}

void THexEditor::StepRight(bool inCharPane) {
  const int position = CaretPlace().Position;
  if (inCharPane) {
    MoveTo(CellOfPosition(std::min(position + 1, DataSize() - 1), true));
    return;
  }
  if (Col() == CellOfPosition(position, false).X)
    MoveColRow(Col() + 1, Row(), true, true);
  else if (position + 1 < DataSize())
    MoveTo(CellOfPosition(position + 1, false));
}

bool THexEditor::IsAtLineEnd(int col, int row) const { return !IsPastLineEnd(col, row) && IsPastLineEnd(col + 1, row); }

int THexEditor::LineEndColumn(int col, int row) const {
  int end = col > FLayout.GapColumn() ? FLayout.FirstCharColumn() : THexLayout::FirstHexColumn;
  // Rows hold at least one byte, so the end lies within the pane; the bound
  // only guards against a layout without line ends.
  while (!IsAtLineEnd(end, row) && end < ColCount() - 1) ++end;
  return end;
}
