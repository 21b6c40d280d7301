// Undo applies the newest journal record in reverse; Redo makes an undone
// change again through the operation that made it, so that it is recorded,
// marked and shown exactly as the first time.
#include <algorithm>
#include <utility>
#include <vector>

#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"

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

namespace {
// The change an undo makes, as the gate sees it: the reverse of the record's.
TUndoHeader Reversal(TUndoHeader header) {
  switch (header.Kind) {
    case ukBytesRemoved:
      header.Kind = ukInsertBuffer;
      break;
    case ukInsertBuffer:
    case ukAppendBuffer:
      header.Kind = ukBytesRemoved;
      break;
    case ukReplaceSelection:
      std::swap(header.Count, header.OldCount);
      break;
    default:
      break;
  }
  return header;
}
}  // namespace

bool THexEditor::Undo() {
  if (!CanUndo()) return false;
  const TUndoHeader reversal = Reversal(FDocument.UndoJournal()->Newest().Header);
  if (!UndoAllowed(reversal.Kind, reversal.Count, reversal.OldCount)) {
    NotifyStateChanged();
    return false;
  }
  const TUndoHeader header = FDocument.Undo();
  UpdateGridSize();
  RestoreCaret(header.Caret);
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
  const TUndoHeader& next = FDocument.NextRedo().Header;
  if (!UndoAllowed(next.Kind, next.Count, next.OldCount)) {
    NotifyStateChanged();
    return false;
  }
  if (next.Kind == ukInsertBuffer || next.Kind == ukAppendBuffer) FDocument.CheckGrowth(next.Count);
  if (next.Kind == ukReplaceSelection) FDocument.CheckGrowth(std::int64_t{next.Count} - next.OldCount);

  // The step leaves the redo list only once its change is made: a change
  // that fails keeps it for another try.
  const TUndoHeader header = FDocument.NextRedo().Header;
  const std::vector<std::uint8_t> written = FDocument.NextRedo().Bytes.ReadAll();
  FRedoing = true;
  const TScopeExit redoing{[this] { FRedoing = false; }};

  RestoreCaret(header.Caret);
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
      if (RecordAndApply(header.Kind, header.Position, header.Count, header.OldCount, [&] {
            const int count = static_cast<int>(written.size());
            FDocument.Splice(header.Position, count, bytes, count);
          }))
        Invalidate();
      break;
  }
  FDocument.TakeRedo();
  return true;
}
