// The undo journal: every change that passed the undo gate, oldest first, in
// one contiguous buffer. A record is a 33-byte header, the bytes the change
// destroys, and the record's total length, all little-endian and unpadded:
//
//   0  Kind              1 byte, TUndoKind
//   1  WasChanged        1 byte: the byte's change mark before (kinds 0, 5, 6)
//   2  WasModified       1 byte: Modified before
//   3  CaretByte         4 bytes, signed
//   7  CaretNibble       1 byte: 0 or 1, which hex column of the byte (0 in the character pane)
//   8  CaretInCharField  1 byte
//   9  SelStart, 13 SelEnd, 17 SelAnchor   4 bytes each, signed; SelAnchor -1: nothing selected
//  21  Position, 25 Count, 29 OldCount     4 bytes each, signed
//  33  payload           1 byte for kinds 0, 2, 4, 5, 6; Count bytes for 1 and 7; OldCount for 3
//  33+n TotalLength      4 bytes, signed: 33 + n + 4
//
// The trailing length lets the journal be walked back from its end without
// an index. At most MaxRecords records are kept; the oldest goes first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// The text a host shows for the newest change of a kind ("Byte changed", ...).
const std::string& UndoDescriptionOf(TUndoKind kind);
// What UndoDescription says with no record to undo.
const std::string& NoUndoDescription();

// Where the caret and the selection stood before a change.
struct TUndoCaret {
  int CaretByte = 0;
  std::uint8_t CaretNibble = 0;
  bool CaretInCharField = false;
  int SelStart = -1;
  int SelEnd = -1;
  int SelAnchor = -1;
  bool operator==(const TUndoCaret&) const = default;
};

// A record's header, decoded.
struct TUndoHeader {
  TUndoKind Kind = ukByteChanged;
  bool WasChanged = false;
  bool WasModified = false;
  TUndoCaret Caret;
  int Position = 0;
  int Count = 0;
  int OldCount = 0;
  bool operator==(const TUndoHeader&) const = default;
};

constexpr int UndoHeaderSize = 33;
constexpr int UndoLengthSize = 4;

// Payload bytes of a record; 0 for a negative count.
int UndoPayloadSize(TUndoKind kind, int count, int oldCount);

// Writes the 33 header bytes; reads them back.
void EncodeUndoHeader(const TUndoHeader& header, std::uint8_t* out);
TUndoHeader DecodeUndoHeader(const std::uint8_t* in);

class TUndoJournal {
 public:
  static constexpr int MaxRecords = 100;

  // A newest record: its header and the bytes it keeps.
  struct TRecord {
    TUndoHeader Header;
    std::span<const std::uint8_t> Payload;
  };

  const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
  int Count() const { return FCount; }

  // Appends a record given as header and payload bytes (the length is added
  // here). When the journal already holds MaxRecords, the oldest goes first.
  // Nothing changes when memory runs out.
  void Append(std::span<const std::uint8_t> headerAndPayload);
  // Removes the first record: walks back from the newest by the trailing
  // lengths, then moves the rest down in one block.
  void DropOldestUndo();
  // The newest record; the journal must not be empty.
  TRecord Newest() const;
  void RemoveNewest();

 private:
  std::vector<std::uint8_t> FBytes;
  int FCount = 0;
};
