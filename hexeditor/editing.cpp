// The undo gate and the editing operations as the control offers them: the
// document's edit engine records and makes each change; the control tells it
// where the caret and the selection stand, places them afterwards and repaints.
#include <algorithm>

#include "hexeditor/hexeditor.h"
#include "platform/scope_exit.h"

const std::string& THexEditor::UndoDescription() const {
  const TUndoJournal* journal = FDocument.UndoJournal();
  if (!journal || journal->Count() == 0) return NoUndoDescription();
  const TUndoJournal::TRecord& newest = journal->Newest();
  return newest.Name.empty() ? UndoDescriptionOf(newest.Header.Kind) : newest.Name;
}

bool THexEditor::IsByteChanged(int position) const { return !InsertModeActive() && FDocument.HasChangeMark(position); }

TEditMode THexEditor::EditMode() const { return {FNoSizeChange, InsertModeActive()}; }

TUndoCaret THexEditor::CaretToRemember() const {
  const TCellPlace place = CaretPlace();
  TUndoCaret caret;
  caret.CaretByte = place.Position;
  if (!place.InCharPane) caret.CaretNibble = static_cast<std::uint8_t>(place.Digit);
  caret.CaretInCharField = place.InCharPane;
  caret.SelStart = FSelection.Start;
  caret.SelEnd = FSelection.End;
  caret.SelAnchor = FSelection.Anchor;
  return caret;
}

bool THexEditor::CreateUndo(TUndoKind kind, int position, int count, int oldCount) {
  // Allowed or refused, and also when the record fails, the host hears of it.
  const TScopeExit notify{[this] { NotifyStateChanged(); }};
  return FDocument.CreateUndo({kind, position, count, oldCount}, EditMode(), CaretToRemember());
}

bool THexEditor::MakeChange(const TChange& change, TBytesIn bytes) {
  // Too large a change is refused before the gate is asked, unheard of.
  FDocument.CheckGrowth(GrowthOf(change));
  const TScopeExit notify{[this] { NotifyStateChanged(); }};
  return FDocument.MakeChange(change, EditMode(), CaretToRemember(), bytes);
}

bool THexEditor::RecordRemoval(int start, int endExclusive) {
  return MakeChange({ukBytesRemoved, start, endExclusive - start, 0});
}

void THexEditor::ChangeByte(std::uint8_t oldValue, std::uint8_t newValue, int position, int row) {
  if (oldValue == newValue) return;
  if (DataSize() > 0 && (position < 0 || position >= DataSize())) throw Exception("Invalid ChangeByte position");
  if (!MakeChange({ukByteChanged, position, 1, 0}, {&newValue, 1})) return;
  // The byte's two hex digits and its character; nothing else changed.
  const int hex = CellOfPosition(position, false).X;
  InvalidateClientRect(BoxRect(hex, row, hex + 1, row));
  const int twin = TwinColumn(hex);
  InvalidateClientRect(BoxRect(twin, row, twin, row));
}

void THexEditor::SelectNewBytes(int start, int count) {
  FSelection.TakePositions(TSelection::OfBytes(start, count));
  NotifyStateChanged();
}

void THexEditor::InsertBuffer(const std::uint8_t* data, int count, int position) {
  if (count < 1) return;
  if (position < 0 || position > DataSize()) throw Exception("Invalid InsertBuffer position");
  if (!MakeChange({ukInsertBuffer, position, count, 0}, {data, count})) return;
  UpdateGridSize();
  if (position == CaretPlace().Position) {
    SelectNewBytes(position, count);
  }
  Invalidate();
}

void THexEditor::AppendBuffer(const std::uint8_t* data, int count) {
  if (count < 1) return;
  const int old = DataSize();
  if (!MakeChange({ukAppendBuffer, old, count, 0}, {data, count})) return;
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
  ReplaceSelectionBy({data, count});
}

bool THexEditor::RewriteSelection(int count, const TRewrite& rewrite) {
  if (count < 1 || !FSelection.Exists()) return false;
  return ReplaceSelectionBy({rewrite, count});
}

bool THexEditor::ReplaceSelectionBy(TBytesIn bytes) {
  const int caretCol = Col();
  const int caretRow = Row();
  int start = 0;
  int endExclusive = 0;
  int col = 0;
  int row = 0;
  DeletionRange(start, endExclusive, col, row);
  // One splice: a replacement that fails leaves the selection's bytes.
  if (!MakeChange({ukReplaceSelection, start, bytes.Count, endExclusive - start}, bytes)) return false;
  // The caret goes where the removal alone would have put it.
  ShowRemoval(col, row, DataSize() - bytes.Count);
  if (FLayout.PlaceOfCell(caretCol, caretRow).Position == start && start < DataSize()) {
    MoveColRow(caretCol, caretRow, true, true);
    SelectNewBytes(start, bytes.Count);
  }
  return true;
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
