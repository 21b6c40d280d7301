// Undo applies the newest journal record in reverse; Redo makes an undone
// change again through the operation that made it, so that it is recorded,
// marked and shown exactly as the first time.
#include <algorithm>

#include "hexeditor/hexeditor.h"

void THexEditor::RestoreCaret(const TUndoCaret& caret) {
  TGridCoord cell{THexLayout::FirstHexColumn, 0};
  if (DataSize() > 0) {
    cell = CellOfPosition(std::min(caret.CaretByte, DataSize() - 1), caret.CaretInCharField);
    if (!caret.CaretInCharField) cell.X += caret.CaretNibble & 1;
  }
  MoveColRow(cell.X, cell.Y, true, true);
  // After the move, which clears or extends the selection.
  FSelAnchor = caret.SelAnchor;
  FSelStart = caret.SelStart;
  FSelEnd = caret.SelEnd;
}

bool THexEditor::Undo() {
  if (!CanUndo()) return false;
  const TUndoHeader header = FDocument.Undo();
  UpdateGridSize();
  RestoreCaret(header.Caret);
  Invalidate();
  NotifyStateChanged();
  return true;
}

void THexEditor::RedoRemoval(int position, int count) {
  if (!CreateUndo(ukBytesRemoved, position, count, 0)) return;
  FDocument.TruncateChangedBytes(position);
  // The caret goes where the deletion first put it: the first removed byte's
  // cell in its pane when the selection was removed (as many bytes as it
  // held) or the caret stood elsewhere (Backspace), else its own cell, also
  // beside an insert-mode selection that holds no byte.
  TGridCoord cell{Col(), Row()};
  const bool removedSelection = FSelAnchor != -1 && SelLength() == count;
  if (PositionOfCell(Col(), Row()) != position || removedSelection) cell = CellOfPosition(position, FCharField);
  DeleteRange(position, position + count, cell.X, cell.Y);
}

bool THexEditor::Redo() {
  if (!CanRedo()) return false;
  const TUndoHeader& next = FDocument.NextRedo().Header;
  if (!UndoAllowed(next.Kind, next.Count, next.OldCount)) {
    NotifyStateChanged();
    return false;
  }
  if (next.Kind == ukInsertBuffer || next.Kind == ukAppendBuffer) FDocument.CheckGrowth(next.Count);
  if (next.Kind == ukReplaceSelection) FDocument.CheckGrowth(std::int64_t{next.Count} - next.OldCount);

  const TRedoStep step = FDocument.TakeRedo();
  const TUndoHeader& header = step.Header;
  struct TRedoing {
    bool& Flag;
    explicit TRedoing(bool& flag) : Flag(flag) { Flag = true; }
    ~TRedoing() { Flag = false; }
  } redoing(FRedoing);

  RestoreCaret(header.Caret);
  const std::uint8_t* bytes = step.Bytes.data();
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
      if (CreateUndo(header.Kind, header.Position, header.Count, header.OldCount)) {
        FDocument.WriteBlockAt(bytes, header.Position, static_cast<int>(step.Bytes.size()));
        FDocument.SizeChanged();
        Invalidate();
      }
      break;
  }
  return true;
}
