/*
 * Turns undo records into the journal's byte layout and keeps the bytes each change needs, in
 * memory or in a side file. TKeptBytes owns any side file it holds and deletes it when released,
 * moved over or destroyed. TUndoJournal keeps its records in a deque, oldest first, and rebuilds
 * the flat byte image only when Bytes is asked for after a change. Every append or removal marks
 * that image stale. Append hands back the record it pushes out past MaxRecords, so that a change
 * that fails can put it back with PutBackOldest.
 */
#include "hexeditor/document/undo_journal.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/system/filesystem.h"

namespace {

// Little-endian: byte i takes bits 8i to 8i+7. For example, -1 becomes FF FF FF FF, and GetInt32
// turns that back into -1 through the unsigned-to-int conversion.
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

// The strings are built once from the UndoKinds table. at() throws std::out_of_range for a kind
// value beyond the table's eight entries.
const std::string& UndoDescriptionOf(TUndoKind kind) {
  static const std::array<std::string, UndoKindCount> descriptions = [] {
    std::array<std::string, UndoKindCount> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = UndoKinds[i].Description;
    return texts;
  }();
  return descriptions.at(static_cast<std::size_t>(kind));
}

const std::string& NoUndoDescription() {
  static const std::string text = "No Undo";
  return text;
}

// The offsets follow the layout in the header: three single bytes, then the caret at 3, the nibble
// at 7, the pane flag at 8, the selection at 9, 13 and 17, and the counts at 21, 25 and 29.
// Together they fill exactly 33 bytes.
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

TKeptBytes::TKeptBytes(std::vector<std::uint8_t> bytes)
    : FMemory(std::move(bytes)), FSize(static_cast<int>(FMemory.size())) {}

TKeptBytes::TKeptBytes(std::unique_ptr<TFileStream> file, std::string fileName, int size)
    : FFile(std::move(file)), FFileName(std::move(fileName)), FSize(size) {}

// The default member initializers leave this object empty, so the Release inside the assignment
// has no side file to delete.
TKeptBytes::TKeptBytes(TKeptBytes&& other) noexcept { *this = std::move(other); }

// This object's own side file is deleted first. The source is left with a null stream and no name,
// so its destructor removes nothing.
TKeptBytes& TKeptBytes::operator=(TKeptBytes&& other) noexcept {
  if (this != &other) {
    Release();
    FMemory = std::move(other.FMemory);
    FFile = std::move(other.FFile);
    FFileName = std::move(other.FFileName);
    FSize = std::exchange(other.FSize, 0);
    other.FFileName.clear();
  }
  return *this;
}

TKeptBytes::~TKeptBytes() { Release(); }

// The stream is closed before the file is removed by name.
void TKeptBytes::Release() noexcept {
  if (FFile) {
    FFile.reset();
    RemoveFile(FFileName);
  }
  FFileName.clear();
  FMemory.clear();
  FSize = 0;
}

// Offset and count are not checked against FSize. A side-file read that comes back short throws.
void TKeptBytes::Read(int offset, void* buffer, int count) const {
  if (count <= 0) return;
  if (!FFile) {
    std::memcpy(buffer, FMemory.data() + offset, static_cast<std::size_t>(count));
    return;
  }
  if (FFile->ReadAt(offset, buffer, static_cast<std::size_t>(count)) != static_cast<std::size_t>(count))
    throw Exception("The kept bytes of a change are missing from " + FFileName);
}

std::vector<std::uint8_t> TKeptBytes::ReadAll() const {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FSize));
  Read(0, bytes.data(), FSize);
  return bytes;
}

void TKeptBytes::WriteTo(TFileStream& to, std::int64_t position) const {
  if (FFile)
    CopyRange(*FFile, 0, to, position, FSize);
  else if (FSize > 0)
    to.WriteAt(position, FMemory.data(), FMemory.size());
}

// Each record takes 33 + payload + 4 bytes. For example, a Byte changed record with a 1-byte
// payload takes 38 bytes and ends with the value 38. Side-file payloads are read back into memory
// here.
const std::vector<std::uint8_t>& TUndoJournal::Bytes() const {
  if (!FBytesCurrent) {
    FBytes.clear();
    for (const TRecord& record : FRecords) {
      const std::size_t at = FBytes.size();
      const int length = UndoHeaderSize + record.Payload.Size() + UndoLengthSize;
      FBytes.resize(at + static_cast<std::size_t>(length));
      EncodeUndoHeader(record.Header, FBytes.data() + at);
      record.Payload.Read(0, FBytes.data() + at + UndoHeaderSize, record.Payload.Size());
      PutInt32(FBytes.data() + at + static_cast<std::size_t>(length) - UndoLengthSize, length);
    }
    FBytesCurrent = true;
  }
  return FBytes;
}

void TUndoJournal::Append(std::span<const std::uint8_t> headerAndPayload) {
  const std::uint8_t* payload = headerAndPayload.data() + UndoHeaderSize;
  Append(TRecord{DecodeUndoHeader(headerAndPayload.data()),
                 TKeptBytes(std::vector<std::uint8_t>(payload, headerAndPayload.data() + headerAndPayload.size())),
                 {}});
}

// With MaxRecords at 100, the 101st record pushes the front one out and returns it to the caller.
std::optional<TUndoJournal::TRecord> TUndoJournal::Append(TRecord record) {
  FRecords.push_back(std::move(record));
  FBytesCurrent = false;
  std::optional<TRecord> oldest;
  if (Count() > MaxRecords) {
    oldest.emplace(std::move(FRecords.front()));
    FRecords.pop_front();
  }
  return oldest;
}

void TUndoJournal::PutBackOldest(TRecord record) {
  FRecords.push_front(std::move(record));
  FBytesCurrent = false;
}

// Both removals need a non-empty journal.
void TUndoJournal::DropOldestUndo() {
  FRecords.pop_front();
  FBytesCurrent = false;
}

void TUndoJournal::RemoveNewest() {
  FRecords.pop_back();
  FBytesCurrent = false;
}
