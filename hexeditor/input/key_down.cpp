// The control's key presses. KeyDown offers each key to small handlers in
// turn: the Insert key, then the deleting keys, then NavigateKey
// (navigation.cpp), which tries the marker, pane, selecting and moving keys.
// A key that none of them takes goes on to OnKeyDown and the grid's own
// navigation. Modifiers are those that came with the key; only the cell
// rules still ask for the Shift key and the mouse button during a move.
//
// Choices made where the behaviour was open:
// - Backspace in insert mode with a selection deletes the selection and
//   nothing more, as Delete does there: one key press is one change and one
//   undo step, and no byte outside what the user marked is lost.
// - Ctrl+digit for a marker whose row no longer exists (the document became
//   shorter, or the row was set out of range in code) leaves the caret where
//   it is and the marker with its row, so the jump works again once the
//   document is long enough.
// - DeleteAtCaret drops the change marks from the deleted byte on, as every
//   other deletion does: the bytes behind it move down, and their marks
//   would otherwise colour bytes that were never overwritten.
#include "hexeditor/hexeditor.h"

void THexEditor::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (TakeInsertKey(key)) return;
  const auto pressed = static_cast<std::uint8_t>(key & 0xFF);
  EditWithKey(key, shift);
  if (NavigateKey(shift, pressed))
    key = 0;
  else
    TCustomGrid::KeyDown(key, shift);
}

void THexEditor::KeyUp(std::uint16_t& key, TShiftState shift) {
  // Windows delivers an Alt+keypad character after the Alt key goes up.
  FAltCodeInput = key == vk::Menu;
  TCustomGrid::KeyUp(key, shift);
}

bool THexEditor::TakeInsertKey(std::uint16_t& key) {
  if (key != vk::Insert) return false;
  key = 0;
  ToggleInsertMode();
  return true;
}

void THexEditor::ToggleInsertMode() {
  // The switch flips even while insert mode is not allowed; it takes effect
  // once it is.
  FInsertMode = !FInsertMode;
  if (FAutoCaretMode) SetAutoCaretMode(true);
  // Marks of overwritten bytes mean nothing once bytes may shift under them.
  FDocument.DropChangeMarks();
  Invalidate();
  NotifyStateChanged();
}

void THexEditor::EditWithKey(std::uint16_t& key, TShiftState shift) {
  if (key == vk::Back) {
    if (!InsertModeActive()) {
      // The grid's own Left: one column back within the row.
      key = vk::Left;
      return;
    }
    key = 0;
    if (SelLength() > 0)
      DeleteSelection();
    else
      DeleteAtCaret(true);
  } else if (key == vk::Delete) {
    key = 0;
    if (ModifiersOf(shift) == TShiftState::Ctrl || (SelLength() > 0 && InsertModeActive()))
      DeleteSelection();
    else if (InsertModeActive())
      DeleteAtCaret(false);
  }
}

void THexEditor::DeleteAtCaret(bool backward) {
  const int caret = CaretPosition();
  const int start = backward ? caret - 1 : caret;
  if (start < 0 || DataSize() == 0) return;
  if (!RecordRemoval(start, start + 1)) return;
  ShowRemoval(Col(), Row(), DataSize());
  // The caret stays on the byte it was on, now one position earlier.
  if (backward) Seek(start, 0, true);
}
