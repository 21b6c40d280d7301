// The edit engine: the gate, recording changes in the undo journal, making
// them completely or not at all, reversing them, and the redo list that
// reversing fills. What each kind of change means comes from undo_kinds.h.
#include <optional>
#include <utility>
#include <vector>

#include "hexeditor/document/document.h"
#include "platform/scope_exit.h"

void THexDocument::ResetUndo() {
  FUndoJournal.reset();
  FRedo.clear();
}

void THexDocument::ClearRedo() {
  if (FChange && !FChange->Redo) {
    FChange->Redo = std::move(FRedo);
    FRedo.clear();
    return;
  }
  FRedo.clear();
}

void THexDocument::BeginChange() {
  FChange.emplace();
  FChange->Modified = FModified;
  FChange->HadJournal = FUndoJournal.has_value();
}

void THexDocument::EndChange() { FChange.reset(); }

void THexDocument::CancelChange() {
  if (!FChange) return;
  TPendingChange change = std::move(*FChange);
  FChange.reset();
  if (change.Recorded) FUndoJournal->RemoveNewest();
  if (change.PushedOut) FUndoJournal->PutBackOldest(std::move(*change.PushedOut));
  if (!change.HadJournal) FUndoJournal.reset();
  if (change.Redo) FRedo = std::move(*change.Redo);
  FModified = change.Modified;
}

void THexDocument::WriteUndoRecord(TUndoHeader header) {
  // The change about to be made moves or rewrites bytes behind the window's
  // back: whatever it holds is stale by then, even if the record never makes
  // it into the journal.
  const bool staleWindow = !ChangesOneByte(header.Kind);
  const TScopeExit emptyWindow{[this, staleWindow] {
    if (staleWindow) FWindowStart = -1;
  }};

  header.WasModified = FModified;
  const TChange change = header.Change();
  const int payloadSize = UndoPayloadSize(change);
  TKeptBytes payload;
  switch (UndoKindInfo(header.Kind).Payload) {
    case upOldByte:
      // The mark as stored, not as insert mode hides it: undoing a change
      // made in insert mode must not clear the mark of an earlier overwrite.
      header.WasChanged = HasChangeMark(header.Position);
      payload = TKeptBytes(std::vector<std::uint8_t>{ReadByteAt(header.Position)});
      break;
    case upCountBytes:
    case upOldCountBytes:
      payload = KeepBytes(header.Position, payloadSize);
      break;
    case upZero:
      payload = TKeptBytes(std::vector<std::uint8_t>(static_cast<std::size_t>(payloadSize), 0));
      break;
  }
  if (!FUndoJournal) FUndoJournal.emplace();
  // While redoing, the step being redone is still the newest in the list.
  std::string name = FRedoing && !FRedo.empty() ? FRedo.back().Name : FUndoName;
  std::optional<TUndoJournal::TRecord> pushedOut = FUndoJournal->Append({header, std::move(payload), std::move(name)});
  if (FChange) {
    FChange->Recorded = true;
    FChange->PushedOut = std::move(pushedOut);
  }
}

const TKeptBytes* THexDocument::RecordedBytes(int position, int count) const {
  if (!FChange || !FChange->Recorded) return nullptr;
  const TUndoJournal::TRecord& record = FUndoJournal->Newest();
  return RemovesBytes(record.Header.Kind) && record.Header.Position == position && record.Payload.Size() == count
             ? &record.Payload
             : nullptr;
}

TUndoHeader THexDocument::UndoNewest() {
  const TUndoJournal::TRecord& record = FUndoJournal->Newest();
  const TUndoHeader header = record.Header;
  const int position = header.Position;

  // What the change wrote, for a redo: kept before it is undone.
  TRedoStep redo{header, KeepBytes(position, BytesWritten(header.Change())), record.Name};

  const TUndoKindInfo& kind = UndoKindInfo(header.Kind);
  if (kind.Payload == upOldByte) {
    std::uint8_t old = 0;
    record.Payload.Read(0, &old, 1);
    WriteByteAt(position, old);
    UpdateWindowByte(position, old);
    if (position < static_cast<int>(FChangedBytes.size()))
      FChangedBytes[static_cast<std::size_t>(position)] = header.WasChanged;
  } else if (kind.Growth == ugNone) {
    // Overwritten in place: the old bytes go back over the new ones.
    FWindowStart = -1;
    try {
      record.Payload.WriteTo(*WorkingFile, position);
    } catch (...) {
      // The bytes written so far are the change's own: put them back.
      redo.Bytes.WriteTo(*WorkingFile, position);
      RaiseWorkingCopyError();
    }
  } else {
    // What the change wrote goes, and what it took out comes back.
    const bool keptOldBytes = kind.Payload != upZero;
    Splice(position, redo.Bytes.Size(), keptOldBytes ? TBytesIn(record.Payload) : TBytesIn(), &redo.Bytes);
  }
  // Marks behind a size change belong to bytes that moved.
  if (ChangesSize(header.Kind)) TruncateChangedBytes(position);
  FModified = header.WasModified;
  FUndoJournal->RemoveNewest();
  FRedo.push_back(std::move(redo));
  return header;
}

bool THexDocument::HasChangeMark(int position) const {
  return position >= 0 && position < static_cast<int>(FChangedBytes.size()) &&
         FChangedBytes[static_cast<std::size_t>(position)];
}

bool THexDocument::MayChange(const TChange& change, const TEditMode& mode) {
  return ChangeAllowed(change, DataSize(), mode.NoSizeChange);
}

bool THexDocument::CreateUndo(const TChange& change, const TEditMode& mode, const TUndoCaret& caret) {
  if (!MayChange(change, mode)) return false;
  TUndoHeader header;
  header.Kind = change.Kind;
  header.Caret = caret;
  header.Position = change.Position;
  header.Count = change.Count;
  header.OldCount = change.OldCount;
  WriteUndoRecord(header);
  MarkModified();
  if (!FRedoing) ClearRedo();
  return true;
}

namespace {
std::uint8_t FirstByte(TBytesIn bytes) {
  std::uint8_t value = 0;
  if (bytes.Kept)
    bytes.Kept->Read(0, &value, 1);
  else
    value = bytes.Memory[0];
  return value;
}
}  // namespace

void THexDocument::ApplyChange(const TChange& change, TBytesIn bytes) {
  if (UndoKindInfo(change.Kind).MarksByte) {
    WriteByteAt(change.Position, FirstByte(bytes));
    return;
  }
  Splice(change.Position, BytesTakenOut(change, bytes.Count), bytes);
  // Marks behind a size change belong to bytes that moved.
  if (ChangesSize(change.Kind)) TruncateChangedBytes(change.Position);
}

bool THexDocument::MakeChange(const TChange& change, const TEditMode& mode, const TUndoCaret& caret, TBytesIn bytes) {
  BeginChange();
  bool allowed = false;
  try {
    allowed = CreateUndo(change, mode, caret);
    if (allowed) ApplyChange(change, bytes);
  } catch (...) {
    CancelChange();
    throw;
  }
  EndChange();
  if (allowed && UndoKindInfo(change.Kind).MarksByte) {
    // Once the byte is written: neither the window nor the marks then hold
    // anything a failed change would have to take back.
    const std::uint8_t value = FirstByte(bytes);
    UpdateWindowByte(change.Position, value);
    if (!mode.InsertMode) MarkChanged(change.Position);
  }
  return allowed;
}

std::optional<TUndoCaret> THexDocument::Undo(const TEditMode& mode) {
  if (UndoCount() == 0 || !MayChange(Reversal(FUndoJournal->Newest().Header.Change()), mode)) return std::nullopt;
  return UndoNewest().Caret;
}

bool THexDocument::Redo(const TEditMode& mode, const TReplay& replay) {
  if (FRedo.empty()) return false;
  const TUndoHeader header = FRedo.back().Header;
  const TChange change = header.Change();
  if (!MayChange(change, mode)) return false;
  CheckGrowth(GrowthOf(change));

  // The step leaves the redo list only once its change is made: a change
  // that fails keeps it for another try.
  const std::vector<std::uint8_t> written = FRedo.back().Bytes.ReadAll();
  FRedoing = true;
  const TScopeExit redoing{[this] { FRedoing = false; }};
  if (replay)
    replay(header, written);
  else
    MakeChange(change, mode, header.Caret, TBytesIn(written.data(), static_cast<int>(written.size())));
  FRedo.pop_back();
  return true;
}
