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
//                        (undo_kinds.h says which)
//  33+n TotalLength      4 bytes, signed: 33 + n + 4
//
// At most MaxRecords records are kept; the oldest goes first. A payload
// above SideFileThreshold bytes is kept in a side file of the working copy
// instead of memory, so that deleting half of a large document does not need
// half of it in memory; the records' bytes stay exactly as above.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hexeditor/document/undo_kinds.h"
#include "platform/system/file_stream.h"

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
  TChange Change() const { return {Kind, Position, Count, OldCount}; }
};

constexpr int UndoHeaderSize = 33;
constexpr int UndoLengthSize = 4;

// Writes the 33 header bytes; reads them back.
void EncodeUndoHeader(const TUndoHeader& header, std::uint8_t* out);
TUndoHeader DecodeUndoHeader(const std::uint8_t* in);

// Bytes kept for undo or redo: in memory, or in a side file that goes when
// they go. Move-only.
class TKeptBytes {
 public:
  TKeptBytes() = default;
  explicit TKeptBytes(std::vector<std::uint8_t> bytes);
  // Takes over a side file that holds size bytes.
  TKeptBytes(std::unique_ptr<TFileStream> file, std::string fileName, int size);
  TKeptBytes(TKeptBytes&& other) noexcept;
  TKeptBytes& operator=(TKeptBytes&& other) noexcept;
  TKeptBytes(const TKeptBytes&) = delete;
  TKeptBytes& operator=(const TKeptBytes&) = delete;
  // Deletes the side file.
  ~TKeptBytes();

  int Size() const { return FSize; }
  // Empty for bytes in memory.
  const std::string& SideFileName() const { return FFileName; }
  // Reads count bytes from offset on.
  void Read(int offset, void* buffer, int count) const;
  std::vector<std::uint8_t> ReadAll() const;
  // Writes them all into a stream at position, in bounded blocks.
  void WriteTo(TFileStream& to, std::int64_t position) const;

 private:
  void Release() noexcept;

  std::vector<std::uint8_t> FMemory;
  std::unique_ptr<TFileStream> FFile;
  std::string FFileName;
  int FSize = 0;
};

class TUndoJournal {
 public:
  static constexpr int MaxRecords = 100;
  // Payloads larger than this go to a side file.
  static constexpr int SideFileThreshold = 64 * 1024;

  // A record: its header and the bytes it keeps.
  struct TRecord {
    TUndoHeader Header;
    TKeptBytes Payload;
    // What the host called the change; empty: the kind's own text. Not part
    // of the record's bytes.
    std::string Name;
  };

  // The records as one run of bytes, oldest first, in the layout above. Made
  // on demand (side files are read back), for hosts and tests to inspect.
  const std::vector<std::uint8_t>& Bytes() const;
  int Count() const { return static_cast<int>(FRecords.size()); }

  // Appends a record given as header and payload bytes. When the journal
  // already holds MaxRecords, the oldest goes first. Nothing changes when
  // memory runs out.
  void Append(std::span<const std::uint8_t> headerAndPayload);
  // Appends a record and returns the oldest one when it had to go for it.
  std::optional<TRecord> Append(TRecord record);
  // Puts back a record that Append pushed out, before all others.
  void PutBackOldest(TRecord record);
  void DropOldestUndo();
  // The newest record; the journal must not be empty.
  const TRecord& Newest() const { return FRecords.back(); }
  void RemoveNewest();

 private:
  std::deque<TRecord> FRecords;
  mutable std::vector<std::uint8_t> FBytes;
  mutable bool FBytesCurrent = true;
};
