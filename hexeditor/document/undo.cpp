// Recording changes in the undo journal, reversing them, the redo list that
// reversing fills, and taking back a change that failed halfway.
#include <utility>
#include <vector>

#include "hexeditor/document/document.h"
#include "platform/scope_exit.h"

namespace {
bool ChangesSize(TUndoKind kind) {
  return kind == ukBytesRemoved || kind == ukInsertBuffer || kind == ukReplaceSelection || kind == ukAppendBuffer;
}

bool ChangesOneByte(TUndoKind kind) {
  return kind == ukByteChanged || kind == ukInsertNibble || kind == ukDeleteNibble;
}

// The kinds whose payload is the bytes the change removes or overwrites.
bool KeepsOldBytes(TUndoKind kind) {
  return kind == ukBytesRemoved || kind == ukConvert || kind == ukReplaceSelection;
}
}  // namespace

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
  // The change about to be made moves bytes: whatever the window holds is
  // stale by then, even if the record never makes it into the journal.
  const bool movesBytes = ChangesSize(header.Kind) || header.Kind == ukConvert;
  const TScopeExit emptyWindow{[this, movesBytes] {
    if (movesBytes) FWindowStart = -1;
  }};

  header.WasModified = FModified;
  const int payloadSize = UndoPayloadSize(header.Kind, header.Count, header.OldCount);
  TKeptBytes payload;
  if (ChangesOneByte(header.Kind))
    payload = TKeptBytes(std::vector<std::uint8_t>{ReadByteAt(header.Position)});
  else if (KeepsOldBytes(header.Kind))
    payload = KeepBytes(header.Position, payloadSize);
  else
    payload = TKeptBytes(std::vector<std::uint8_t>(static_cast<std::size_t>(payloadSize), 0));
  if (!FUndoJournal) FUndoJournal.emplace();
  std::optional<TUndoJournal::TRecord> pushedOut = FUndoJournal->Append({header, std::move(payload)});
  if (FChange) {
    FChange->Recorded = true;
    FChange->PushedOut = std::move(pushedOut);
  }
}

const TKeptBytes* THexDocument::RecordedBytes(int position, int count) const {
  if (!FChange || !FChange->Recorded) return nullptr;
  const TUndoJournal::TRecord& record = FUndoJournal->Newest();
  const bool removes = record.Header.Kind == ukBytesRemoved || record.Header.Kind == ukReplaceSelection;
  return removes && record.Header.Position == position && record.Payload.Size() == count ? &record.Payload
                                                                                        : nullptr;
}

TUndoHeader THexDocument::Undo() {
  const TUndoJournal::TRecord& record = FUndoJournal->Newest();
  const TUndoHeader header = record.Header;
  const int position = header.Position;

  // What the change wrote, for a redo: kept before it is undone.
  const int written = ChangesOneByte(header.Kind) ? 1 : header.Kind == ukBytesRemoved ? 0 : header.Count;
  TRedoStep redo{header, KeepBytes(position, written)};

  switch (header.Kind) {
    case ukByteChanged:
    case ukInsertNibble:
    case ukDeleteNibble: {
      std::uint8_t old = 0;
      record.Payload.Read(0, &old, 1);
      WriteByteAt(position, old);
      UpdateWindowByte(position, old);
      if (position < static_cast<int>(FChangedBytes.size()))
        FChangedBytes[static_cast<std::size_t>(position)] = header.WasChanged;
      break;
    }
    case ukBytesRemoved:
      Splice(position, 0, TBytesIn(record.Payload));
      break;
    case ukInsertBuffer:
    case ukAppendBuffer:
      Splice(position, header.Count, TBytesIn(), &redo.Bytes);
      break;
    case ukReplaceSelection:
      Splice(position, header.Count, TBytesIn(record.Payload), &redo.Bytes);
      break;
    case ukConvert:
      FWindowStart = -1;
      try {
        record.Payload.WriteTo(*WorkingFile, position);
      } catch (...) {
        // The bytes written so far are the change's own: put them back.
        redo.Bytes.WriteTo(*WorkingFile, position);
        RaiseWorkingCopyError();
      }
      break;
  }
  // Marks behind a size change belong to bytes that moved.
  if (ChangesSize(header.Kind)) TruncateChangedBytes(position);
  FModified = header.WasModified;
  FUndoJournal->RemoveNewest();
  FRedo.push_back(std::move(redo));
  return header;
}

TRedoStep THexDocument::TakeRedo() {
  TRedoStep step = std::move(FRedo.back());
  FRedo.pop_back();
  return step;
}
