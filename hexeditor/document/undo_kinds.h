// The kinds of change a document records, and what each one means: the one
// table below says how a kind changes the size, what its record keeps, and
// whether it may be made under NoSizeChange. The gate, the record, the change
// marks, undo and redo all ask it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

enum class TUndoKind : std::uint8_t {
  ukByteChanged,
  ukBytesRemoved,
  ukInsertBuffer,
  ukReplaceSelection,
  ukAppendBuffer,
  ukInsertNibble,
  ukDeleteNibble,
  ukConvert,
};
using enum TUndoKind;

constexpr int UndoKindCount = 8;

// How a kind changes the document's size.
enum class TUndoGrowth : std::uint8_t {
  ugNone,              // overwrites in place
  ugAddsCount,         // Count bytes come in at Position
  ugRemovesCount,      // Count bytes at Position go
  ugReplacesOldCount,  // the OldCount bytes at Position become Count bytes
};
using enum TUndoGrowth;

// What a record keeps after its header.
enum class TUndoPayload : std::uint8_t {
  upOldByte,        // 1 byte: the byte at Position before the change
  upZero,           // 1 byte, always 0
  upCountBytes,     // the Count bytes at Position before the change
  upOldCountBytes,  // the OldCount bytes at Position before the change
};
using enum TUndoPayload;

// Whether NoSizeChange lets a kind through.
enum class TUndoUnderNoSizeChange : std::uint8_t { unAllowed, unRefused, unEqualCounts };
using enum TUndoUnderNoSizeChange;

struct TUndoKindInfo {
  const char* Description;
  TUndoGrowth Growth;
  TUndoPayload Payload;
  TUndoUnderNoSizeChange UnderNoSizeChange;
  // The byte at Position is written through the read window and, outside
  // insert mode, gets its change mark; other kinds splice bytes instead.
  bool MarksByte;
};

// The nibble kinds shift half bytes, so NoSizeChange refuses them although
// their record keeps one byte. This control never makes them nor Convert
// itself; a redo puts their bytes back in place.
inline constexpr std::array<TUndoKindInfo, UndoKindCount> UndoKinds{{
    {"Byte changed", ugNone, upOldByte, unAllowed, true},
    {"Byte(s) removed", ugRemovesCount, upCountBytes, unRefused, false},
    {"Insert buffer", ugAddsCount, upZero, unRefused, false},
    {"Replace selection", ugReplacesOldCount, upOldCountBytes, unEqualCounts, false},
    {"Append buffer", ugAddsCount, upZero, unRefused, false},
    {"Insert nibble", ugNone, upOldByte, unRefused, false},
    {"Delete nibble", ugNone, upOldByte, unRefused, false},
    {"Convert", ugNone, upCountBytes, unAllowed, false},
}};

constexpr const TUndoKindInfo& UndoKindInfo(TUndoKind kind) { return UndoKinds.at(static_cast<std::size_t>(kind)); }

// One change as the gate sees it: its kind and arguments.
struct TChange {
  TUndoKind Kind = ukByteChanged;
  int Position = 0;
  int Count = 0;
  int OldCount = 0;
  bool operator==(const TChange&) const = default;
};

constexpr bool ChangesSize(TUndoKind kind) { return UndoKindInfo(kind).Growth != ugNone; }

// Kinds that change one byte: their record keeps its old value and its
// change mark, and the read window is kept in step byte by byte. Every other
// kind leaves the read window stale.
constexpr bool ChangesOneByte(TUndoKind kind) { return UndoKindInfo(kind).Payload == upOldByte; }

// Kinds whose record keeps the bytes that the change takes out of the document.
constexpr bool RemovesBytes(TUndoKind kind) {
  const TUndoGrowth growth = UndoKindInfo(kind).Growth;
  return growth == ugRemovesCount || growth == ugReplacesOldCount;
}

// How many bytes the document gains (negative: loses) by the change.
constexpr std::int64_t GrowthOf(const TChange& change) {
  switch (UndoKindInfo(change.Kind).Growth) {
    case ugAddsCount:
      return change.Count;
    case ugRemovesCount:
      return -std::int64_t{change.Count};
    case ugReplacesOldCount:
      return std::int64_t{change.Count} - change.OldCount;
    case ugNone:
      break;
  }
  return 0;
}

// How many bytes at Position the change takes out; written is how many it
// puts in, which an overwrite in place takes out as well.
constexpr int BytesTakenOut(const TChange& change, int written) {
  switch (UndoKindInfo(change.Kind).Growth) {
    case ugAddsCount:
      return 0;
    case ugRemovesCount:
      return change.Count;
    case ugReplacesOldCount:
      return change.OldCount;
    case ugNone:
      break;
  }
  return written;
}

// How many bytes the change puts in: what a redo has to keep.
constexpr int BytesWritten(const TChange& change) {
  if (ChangesOneByte(change.Kind)) return 1;
  return UndoKindInfo(change.Kind).Growth == ugRemovesCount ? 0 : change.Count;
}

// The change an undo makes, as the gate sees it: removing what was added,
// adding back what was removed, a replacement the other way round.
constexpr TChange Reversal(TChange change) {
  switch (UndoKindInfo(change.Kind).Growth) {
    case ugAddsCount:
      change.Kind = ukBytesRemoved;
      break;
    case ugRemovesCount:
      change.Kind = ukInsertBuffer;
      break;
    case ugReplacesOldCount:
      std::swap(change.Count, change.OldCount);
      break;
    case ugNone:
      break;
  }
  return change;
}

// Payload bytes of a record; 0 for a negative count.
constexpr int UndoPayloadSize(const TChange& change) {
  const auto atLeastZero = [](int count) { return count > 0 ? count : 0; };
  switch (UndoKindInfo(change.Kind).Payload) {
    case upCountBytes:
      return atLeastZero(change.Count);
    case upOldCountBytes:
      return atLeastZero(change.OldCount);
    case upOldByte:
    case upZero:
      break;
  }
  return 1;
}

// Whether a change may be made on a document of documentSize bytes: on an
// empty one only bytes can be added, and NoSizeChange lets through only what
// keeps the size.
constexpr bool ChangeAllowed(const TChange& change, int documentSize, bool noSizeChange) {
  const TUndoKindInfo& info = UndoKindInfo(change.Kind);
  if (documentSize <= 0 && info.Growth != ugAddsCount) return false;
  if (!noSizeChange) return true;
  switch (info.UnderNoSizeChange) {
    case unAllowed:
      return true;
    case unEqualCounts:
      return change.Count == change.OldCount;
    case unRefused:
      break;
  }
  return false;
}
