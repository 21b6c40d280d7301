// The undo gate and the operations that change the document: the document
// moves the bytes, the control keeps the change marks, the caret and the
// selection in step and repaints.
#include <algorithm>
#include <functional>

#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"

const std::string& THexEditor::UndoDescription() const {
  const TUndoJournal* journal = FDocument.UndoJournal();
  if (!journal || journal->Count() == 0) return NoUndoDescription();
  return UndoDescriptionOf(journal->Newest().Header.Kind);
}

namespace {
bool HasChangeMark(const std::vector<bool>& marks, int position) {
  return position >= 0 && position < static_cast<int>(marks.size()) && marks[static_cast<std::size_t>(position)];
}
}  // namespace

bool THexEditor::IsByteChanged(int position) const {
  return !InsertModeActive() && HasChangeMark(FDocument.ChangedBytes(), position);
}

bool THexEditor::UndoAllowed(TUndoKind kind, int count, int oldCount) {
  // On an empty document only bytes can be added.
  bool allowed = DataSize() > 0 || kind == ukInsertBuffer || kind == ukAppendBuffer;
  if (allowed && FNoSizeChange) {
    switch (kind) {
      case ukByteChanged:
      case ukConvert:
        break;
      case ukReplaceSelection:
        allowed = count == oldCount;
        break;
      default:
        allowed = false;
        break;
    }
  }
  return allowed;
}

bool THexEditor::CreateUndo(TUndoKind kind, int position, int count, int oldCount) {
  const bool allowed = UndoAllowed(kind, count, oldCount);
  if (allowed) {
    // A failed record leaves the journal as it was; the host still hears of it.
    const TScopeExit notify{[this] { NotifyStateChanged(); }};
    WriteUndoRecord(kind, position, count, oldCount);
    FDocument.MarkModified();
    if (!FRedoing) FDocument.ClearRedo();
  } else {
    NotifyStateChanged();
  }
  return allowed;
}

bool THexEditor::RecordAndApply(TUndoKind kind, int position, int count, int oldCount,
                                const std::function<void()>& apply) {
  FDocument.BeginChange();
  bool allowed = false;
  try {
    allowed = CreateUndo(kind, position, count, oldCount);
    if (allowed) apply();
  } catch (...) {
    FDocument.CancelChange();
    throw;
  }
  FDocument.EndChange();
  return allowed;
}

bool THexEditor::RecordRemoval(int start, int endExclusive) {
  return RecordAndApply(ukBytesRemoved, start, endExclusive - start, 0, [&] {
    FDocument.RemoveRange(start, endExclusive);
    FDocument.TruncateChangedBytes(start);
  });
}

void THexEditor::WriteUndoRecord(TUndoKind kind, int position, int count, int oldCount) {
  TUndoHeader header;
  header.Kind = kind;
  const TCellPlace caret = CaretPlace();
  header.Caret.CaretByte = caret.Position;
  if (!caret.InCharPane) header.Caret.CaretNibble = static_cast<std::uint8_t>(caret.Digit);
  header.Caret.CaretInCharField = caret.InCharPane;
  header.Caret.SelStart = FSelection.Start;
  header.Caret.SelEnd = FSelection.End;
  header.Caret.SelAnchor = FSelection.Anchor;
  header.Position = position;
  header.Count = count;
  header.OldCount = oldCount;
  // The mark as stored, not as insert mode hides it: undoing a change made
  // in insert mode must not clear the mark of an earlier overwrite.
  if (kind == ukByteChanged || kind == ukInsertNibble || kind == ukDeleteNibble)
    header.WasChanged = HasChangeMark(FDocument.ChangedBytes(), position);
  FDocument.WriteUndoRecord(header);
}

void THexEditor::ChangeByte(std::uint8_t oldValue, std::uint8_t newValue, int position, int row) {
  if (oldValue == newValue) return;
  if (DataSize() > 0 && (position < 0 || position >= DataSize())) throw Exception("Invalid ChangeByte position");
  if (!RecordAndApply(ukByteChanged, position, 1, 0, [&] { FDocument.WriteByteAt(position, newValue); })) return;
  FDocument.UpdateWindowByte(position, newValue);
  if (!InsertModeActive()) FDocument.MarkChanged(position);
  // The byte's two hex digits and its character; nothing else changed.
  const int hex = CellOfPosition(position, false).X;
  InvalidateClientRect(BoxRect(hex, row, hex + 1, row));
  const int twin = TwinColumn(hex);
  InvalidateClientRect(BoxRect(twin, row, twin, row));
}

void THexEditor::InsertData(const std::uint8_t* data, int count, int position) {
  FDocument.InsertData(data, count, position);
  UpdateGridSize();
}

void THexEditor::AppendData(const std::uint8_t* data, int count) {
  FDocument.AppendData(data, count);
  UpdateGridSize();
}

void THexEditor::SelectNewBytes(int start, int count) {
  FSelection.TakePositions(TSelection::OfBytes(start, count));
  NotifyStateChanged();
}

void THexEditor::InsertBuffer(const std::uint8_t* data, int count, int position) {
  if (count < 1) return;
  if (position < 0 || position > DataSize()) throw Exception("Invalid InsertBuffer position");
  FDocument.CheckGrowth(count);
  const bool made = RecordAndApply(ukInsertBuffer, position, count, 0, [&] {
    FDocument.InsertData(data, count, position);
    FDocument.TruncateChangedBytes(position);
  });
  if (!made) return;
  UpdateGridSize();
  if (position == CaretPlace().Position) {
    SelectNewBytes(position, count);
  }
  Invalidate();
}

void THexEditor::AppendBuffer(const std::uint8_t* data, int count) {
  if (count < 1) return;
  FDocument.CheckGrowth(count);
  const int old = DataSize();
  const bool made = RecordAndApply(ukAppendBuffer, old, count, 0, [&] {
    FDocument.AppendData(data, count);
    FDocument.TruncateChangedBytes(old);
  });
  if (!made) return;
  UpdateGridSize();
  const TGridCoord first = CellOfPosition(old, CaretPlace().InCharPane);
  MoveColRow(first.X, first.Y, true, true);
  // After the move, which may clear the selection.
  SelectNewBytes(old, count);
  Invalidate();
}

void THexEditor::ReplaceSelection(const std::uint8_t* data, int count) {
  if (count < 1) return;
  if (!FSelection.Exists()) {
    InsertBuffer(data, count, AnchorOrCaret());
    return;
  }
  if (FNoSizeChange) {
    if (count > SelLength()) {
      count = SelLength();
    } else if (count < SelLength()) {
      SetSelStart(std::min(AnchorOrCaret(), ActiveEndOrCaret()));
      SetSelEnd(AnchorOrCaret() + count - 1);
    }
  }
  FDocument.CheckGrowth(std::int64_t{count} - SelLength());
  const int caretCol = Col();
  const int caretRow = Row();
  int start = 0;
  int endExclusive = 0;
  int col = 0;
  int row = 0;
  DeletionRange(start, endExclusive, col, row);
  // One splice: a replacement that fails leaves the selection's bytes.
  const bool made = RecordAndApply(ukReplaceSelection, start, count, endExclusive - start, [&] {
    FDocument.Splice(start, endExclusive - start, data, count);
    FDocument.TruncateChangedBytes(start);
  });
  if (!made) return;
  // The caret goes where the removal alone would have put it.
  ShowRemoval(col, row, DataSize() - count);
  if (FLayout.PlaceOfCell(caretCol, caretRow).Position == start && start < DataSize()) {
    MoveColRow(caretCol, caretRow, true, true);
    SelectNewBytes(start, count);
  }
}

void THexEditor::DeletionRange(int& start, int& endExclusive, int& col, int& row) {
  if (!FSelection.Exists()) {
    start = CaretPlace().Position;
    endExclusive = start + 1;
    col = Col();
    row = Row();
    return;
  }
  start = FSelection.Start;
  endExclusive = FSelection.End + 1;
  const TGridCoord cell = CellOfPosition(FSelection.Start, CaretPlace().InCharPane);
  col = cell.X;
  row = cell.Y;
}

void THexEditor::DeleteRange(int start, int endExclusive, int col, int row) {
  FDocument.RemoveRange(start, endExclusive);
  ShowRemoval(col, row, DataSize());
}

void THexEditor::ShowRemoval(int col, int row, int size) {
  // Nothing left: the first cell is the only one a caret may take.
  if (size == 0) {
    col = THexLayout::FirstHexColumn;
    row = 0;
  } else if (const TCellPlace place = FLayout.PlaceOfCell(col, row); place.Position >= size) {
    const TGridCoord last = CellOfPosition(size - 1, place.InCharPane);
    col = last.X;
    row = last.Y;
  }
  MoveColRow(col, row, true, true);
  UpdateGridSize();
  ClearSelection(false);
  Invalidate();
}

void THexEditor::DeleteSelection() {
  // An insert-mode selection of no bytes (a drag back onto its first byte)
  // has nothing to delete: recording it would leave an undo step that undoes
  // nothing and a document called modified.
  if (FSelection.Exists() && SelLength() == 0) return;
  int start = 0;
  int endExclusive = 0;
  int col = 0;
  int row = 0;
  DeletionRange(start, endExclusive, col, row);
  if (RecordRemoval(start, endExclusive)) ShowRemoval(col, row, DataSize());
}
