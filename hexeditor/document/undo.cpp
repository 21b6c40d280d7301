// Recording changes in the undo journal, reversing them, and the redo list
// that reversing fills.
#include <utility>
#include <vector>

#include "hexeditor/document/document.h"

namespace {
bool ChangesSize(TUndoKind kind) {
  return kind == ukBytesRemoved || kind == ukInsertBuffer || kind == ukReplaceSelection || kind == ukAppendBuffer;
}

bool ChangesOneByte(TUndoKind kind) {
  return kind == ukByteChanged || kind == ukInsertNibble || kind == ukDeleteNibble;
}
}  // namespace

void THexDocument::ResetUndo() {
  FUndoJournal.reset();
  FRedo.clear();
}

void THexDocument::WriteUndoRecord(TUndoHeader header) {
  // The change about to be made moves bytes: whatever the window holds is
  // stale by then, even if the record never makes it into the journal.
  struct TEmptyWindowOnExit {
    THexDocument& Document;
    bool Needed;
    ~TEmptyWindowOnExit() {
      if (Needed) Document.FWindowStart = -1;
    }
  } emptyWindow{*this, ChangesSize(header.Kind) || header.Kind == ukConvert};

  header.WasModified = FModified;
  const int payloadSize = UndoPayloadSize(header.Kind, header.Count, header.OldCount);
  std::vector<std::uint8_t> record(static_cast<std::size_t>(UndoHeaderSize + payloadSize), 0);
  std::uint8_t* payload = record.data() + UndoHeaderSize;
  if (ChangesOneByte(header.Kind)) {
    payload[0] = ReadByteAt(header.Position);
  } else if (header.Kind == ukBytesRemoved || header.Kind == ukConvert || header.Kind == ukReplaceSelection) {
    ReadBlockAt(payload, header.Position, payloadSize);
  }
  EncodeUndoHeader(header, record.data());
  if (!FUndoJournal) FUndoJournal.emplace();
  FUndoJournal->Append(record);
}

TUndoHeader THexDocument::Undo() {
  const TUndoJournal::TRecord record = FUndoJournal->Newest();
  const TUndoHeader header = record.Header;
  const int position = header.Position;

  // What the change wrote, for a redo: read before it is undone.
  TRedoStep redo{header, {}};
  const int written = ChangesOneByte(header.Kind) ? 1 : header.Kind == ukBytesRemoved ? 0 : header.Count;
  redo.Bytes.resize(static_cast<std::size_t>(written));
  ReadBlockAt(redo.Bytes.data(), position, written);

  switch (header.Kind) {
    case ukByteChanged:
    case ukInsertNibble:
    case ukDeleteNibble:
      WriteByteAt(position, record.Payload[0]);
      UpdateWindowByte(position, record.Payload[0]);
      if (position < static_cast<int>(FChangedBytes.size()))
        FChangedBytes[static_cast<std::size_t>(position)] = header.WasChanged;
      break;
    case ukBytesRemoved:
      Splice(position, 0, record.Payload.data(), header.Count);
      break;
    case ukInsertBuffer:
    case ukAppendBuffer:
      Splice(position, header.Count, nullptr, 0);
      break;
    case ukReplaceSelection:
      Splice(position, header.Count, record.Payload.data(), header.OldCount);
      break;
    case ukConvert:
      WriteBlockAt(record.Payload.data(), position, header.Count);
      FWindowStart = -1;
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
