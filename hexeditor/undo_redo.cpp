// Undo and Redo as the control offers them. The document's engine reverses
// the newest record and gives back the caret and the selection to restore;
// a redo makes the change again through the operation that made it, so that
// it is recorded, marked and shown exactly as the first time.
#include <algorithm>
#include <optional>
#include <vector>

#include "hexeditor/hexeditor.h"

void THexEditor::RestoreCaret(const TUndoCaret& caret) {
  TGridCoord cell{THexLayout::FirstHexColumn, 0};
  if (DataSize() > 0) {
    cell = CellOfPosition(std::min(caret.CaretByte, DataSize() - 1), caret.CaretInCharField);
    if (!caret.CaretInCharField) cell.X += caret.CaretNibble & 1;
  }
  MoveColRow(cell.X, cell.Y, true, true);
  // After the move, which clears or extends the selection.
  FSelection.TakePositions(TSelection{caret.SelAnchor, caret.SelStart, caret.SelEnd});
}

bool THexEditor::Undo() {
  if (!CanUndo()) return false;
  const std::optional<TUndoCaret> caret = FDocument.Undo(EditMode());
  if (!caret) {
    NotifyStateChanged();
    return false;
  }
  UpdateGridSize();
  RestoreCaret(*caret);
  Invalidate();
  NotifyStateChanged();
  return true;
}

void THexEditor::RedoRemoval(int position, int count) {
  // The caret goes where the deletion first put it: the first removed byte's
  // cell in its pane when the selection was removed (as many bytes as it
  // held) or the caret stood elsewhere (Backspace), else its own cell, also
  // beside an insert-mode selection that holds no byte.
  TGridCoord cell{Col(), Row()};
  const bool removedSelection = FSelection.Exists() && SelLength() == count;
  const TCellPlace caret = CaretPlace();
  if (caret.Position != position || removedSelection) cell = CellOfPosition(position, caret.InCharPane);
  if (RecordRemoval(position, position + count)) ShowRemoval(cell.X, cell.Y, DataSize());
}

bool THexEditor::Redo() {
  if (!CanRedo()) return false;
  const bool made =
      FDocument.Redo(EditMode(), [this](const TUndoHeader& header, const std::vector<std::uint8_t>& written) {
        RestoreCaret(header.Caret);
        ReplayChange(header, written);
      });
  if (!made) NotifyStateChanged();
  return made;
}

void THexEditor::ReplayChange(const TUndoHeader& header, const std::vector<std::uint8_t>& written) {
  const std::uint8_t* bytes = written.data();
  switch (header.Kind) {
    case ukByteChanged:
      ChangeByte(GetMemory(header.Position), bytes[0], header.Position, LineOfPosition(header.Position));
      break;
    case ukBytesRemoved:
      RedoRemoval(header.Position, header.Count);
      break;
    case ukInsertBuffer:
      InsertBuffer(bytes, header.Count, header.Position);
      break;
    case ukReplaceSelection:
      ReplaceSelection(bytes, header.Count);
      break;
    case ukAppendBuffer:
      AppendBuffer(bytes, header.Count);
      break;
    case ukInsertNibble:
    case ukDeleteNibble:
    case ukConvert:
      // Kinds this control never records itself: their bytes go back in place.
      if (MakeChange(header.Change(), {bytes, static_cast<int>(written.size())})) Invalidate();
      break;
  }
}
