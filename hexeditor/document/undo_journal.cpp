#include "hexeditor/document/undo_journal.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

void PutInt32(std::uint8_t* out, int value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

int GetInt32(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= std::uint32_t{in[i]} << (8 * i);
  return static_cast<int>(bits);
}

}  // namespace

const std::string& UndoDescriptionOf(TUndoKind kind) {
  static const std::array<std::string, UndoKindCount> descriptions{
      "Byte changed",  "Byte(s) removed", "Insert buffer", "Replace selection",
      "Append buffer", "Insert nibble",   "Delete nibble", "Convert",
  };
  return descriptions.at(static_cast<std::size_t>(kind));
}

const std::string& NoUndoDescription() {
  static const std::string text = "No Undo";
  return text;
}

int UndoPayloadSize(TUndoKind kind, int count, int oldCount) {
  switch (kind) {
    case ukBytesRemoved:
    case ukConvert:
      return count > 0 ? count : 0;
    case ukReplaceSelection:
      return oldCount > 0 ? oldCount : 0;
    default:
      return 1;
  }
}

void EncodeUndoHeader(const TUndoHeader& header, std::uint8_t* out) {
  out[0] = static_cast<std::uint8_t>(header.Kind);
  out[1] = header.WasChanged ? 1 : 0;
  out[2] = header.WasModified ? 1 : 0;
  PutInt32(out + 3, header.Caret.CaretByte);
  out[7] = header.Caret.CaretNibble;
  out[8] = header.Caret.CaretInCharField ? 1 : 0;
  PutInt32(out + 9, header.Caret.SelStart);
  PutInt32(out + 13, header.Caret.SelEnd);
  PutInt32(out + 17, header.Caret.SelAnchor);
  PutInt32(out + 21, header.Position);
  PutInt32(out + 25, header.Count);
  PutInt32(out + 29, header.OldCount);
}

TUndoHeader DecodeUndoHeader(const std::uint8_t* in) {
  TUndoHeader header;
  header.Kind = static_cast<TUndoKind>(in[0]);
  header.WasChanged = in[1] != 0;
  header.WasModified = in[2] != 0;
  header.Caret.CaretByte = GetInt32(in + 3);
  header.Caret.CaretNibble = in[7];
  header.Caret.CaretInCharField = in[8] != 0;
  header.Caret.SelStart = GetInt32(in + 9);
  header.Caret.SelEnd = GetInt32(in + 13);
  header.Caret.SelAnchor = GetInt32(in + 17);
  header.Position = GetInt32(in + 21);
  header.Count = GetInt32(in + 25);
  header.OldCount = GetInt32(in + 29);
  return header;
}

void TUndoJournal::Append(std::span<const std::uint8_t> headerAndPayload) {
  const std::size_t length = headerAndPayload.size() + UndoLengthSize;
  // Make room first, growing geometrically: if that fails, the journal is as it was.
  if (FBytes.capacity() - FBytes.size() < length)
    FBytes.reserve(std::max(2 * FBytes.capacity(), FBytes.size() + length));
  if (FCount >= MaxRecords) DropOldestUndo();
  const std::size_t at = FBytes.size();
  FBytes.resize(at + length);
  std::memcpy(FBytes.data() + at, headerAndPayload.data(), headerAndPayload.size());
  PutInt32(FBytes.data() + at + headerAndPayload.size(), static_cast<int>(length));
  ++FCount;
}

void TUndoJournal::DropOldestUndo() {
  std::size_t position = FBytes.size();
  std::size_t cut = 0;
  while (position != 0) {
    position -= UndoLengthSize;
    const auto length = static_cast<std::size_t>(GetInt32(FBytes.data() + position));
    cut = position + UndoLengthSize;
    position = cut - length;
  }
  FBytes.erase(FBytes.begin(), FBytes.begin() + static_cast<std::ptrdiff_t>(cut));
  --FCount;
}

TUndoJournal::TRecord TUndoJournal::Newest() const {
  const std::size_t end = FBytes.size() - UndoLengthSize;
  const auto length = static_cast<std::size_t>(GetInt32(FBytes.data() + end));
  const std::uint8_t* start = FBytes.data() + FBytes.size() - length;
  return TRecord{DecodeUndoHeader(start),
                 std::span<const std::uint8_t>(start + UndoHeaderSize, length - UndoHeaderSize - UndoLengthSize)};
}

void TUndoJournal::RemoveNewest() {
  const auto length = static_cast<std::size_t>(GetInt32(FBytes.data() + FBytes.size() - UndoLengthSize));
  FBytes.resize(FBytes.size() - length);
  --FCount;
}
