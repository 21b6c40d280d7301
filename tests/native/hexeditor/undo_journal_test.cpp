// The undo gate and the journal: what passes, what a record holds byte by
// byte, and how the journal keeps its last 100 records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hexeditor_fixture.h"

namespace {

using Bytes8 = std::vector<std::uint8_t>;

// A 40-byte document (bytes 0 to 39) in a window; 16 bytes per line, so the
// hex columns of byte k of a row are 2k + 2 and 2k + 3, its character column 35 + k.
class UndoJournal : public HexEditorWindow {
 protected:
  // Each test starts from the fixture's document of bytes 0 to 39. Byte k holds k, so the
  // ChangeByte calls below pass a byte's position as its old value.
  UndoJournal() { Load(40); }

  // The control hands out the journal through a pointer, which is null when no record exists, as
  // after a save. The helper copies it, or gives an empty vector.
  Bytes8 Journal() const { return hex.UndoJournal() ? *hex.UndoJournal() : Bytes8{}; }

  // The newest record: the journal's last TotalLength bytes.
  Bytes8 NewestRecord() const {
    const Bytes8 journal = Journal();
    // A journal too short to hold a length gives an empty record, so the reads below never index
    // before its start.
    if (journal.size() < 4) return {};
    // A record ends with its four-byte little-endian TotalLength, counted over the whole record.
    // The low two bytes are read here, enough for these records. For a journal ending 26 00 00 00
    // the length is 38, and the last 38 bytes are the newest record.
    const std::size_t length = journal[journal.size() - 4] | (journal[journal.size() - 3] << 8);
    return Bytes8(journal.end() - static_cast<std::ptrdiff_t>(length), journal.end());
  }
};

// The offsets the tests rely on: 0 is the kind, 2 says whether the document was already modified,
// 21 is the position, 33 is the saved old value of a one-byte change, and the last four bytes are
// the TotalLength. A record is 37 bytes plus whatever old bytes it keeps.
TEST_F(UndoJournal, EachOperationWritesItsRecordByteForByte) {
  const Bytes8 data{0xE1, 0xE2, 0xE3};
  struct Case {
    const char* name;
    std::function<void()> make;
    Bytes8 record;
  };
  const Case cases[] = {
      {"byte changed from the second hex digit",
       [&] {
         // Column 13 is 2k + 3 for k = 5 on row 1, the second digit of byte 16 + 5 = 21.
         // ChangeByte takes the old value, the new value, the position and the row.
         Click(13, 1);  // byte 21
         hex.ChangeByte(21, 0xAA, 21, 1);
       },
       {0x00, 0x00, 0x00, 0x15, 0x00, 0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x15, 0x00, 0x00, 0x00, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x15, 0x26, 0x00, 0x00, 0x00}},
      {"byte changed twice from the character pane: it was changed, the document modified",
       [&] {
         // Column 40 is 35 + 5, byte 21 in the character pane. The first change marks the byte and
         // modifies the document, so the second record stores both facts and keeps 0xAA as the old
         // value.
         Click(40, 1);
         hex.ChangeByte(21, 0xAA, 21, 1);
         hex.ChangeByte(0xAA, 0xBB, 21, 1);
       },
       {0x00, 0x01, 0x01, 0x15, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x15, 0x00, 0x00, 0x00, 0x01,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0x26, 0x00, 0x00, 0x00}},
      {"bytes 5 to 8 removed, selected in the character pane",
       [&] {
         // Columns 40 to 43 are the characters of bytes 5 to 8. The record keeps the four removed
         // bytes 05 06 07 08, so its TotalLength is 37 + 4 = 41 (0x29).
         Drag({{40, 0}, {43, 0}});
         hex.DeleteSelection();
       },
       {0x01, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00, 0x08,
        0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x06, 0x07, 0x08, 0x29, 0x00, 0x00, 0x00}},
      {"two bytes inserted at the caret",
       [&] {
         // Column 12 is 2k + 2 for k = 5, the first digit of byte 5. The inserted E1 E2 are not
         // kept: one zero byte fills the data, giving 38.
         Click(12, 0);  // byte 5
         hex.InsertBuffer(data.data(), 2, 5);
       },
       {0x02, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x02,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x26, 0x00, 0x00, 0x00}},
      {"bytes 2 to 4 replaced by one, dragged to the second digit of byte 4",
       [&] {
         // Column 6 is the first digit of byte 2 and column 11 the second digit of byte 4, so
         // three bytes go and one comes in. The record keeps 02 03 04 and is 37 + 3 = 40 (0x28)
         // bytes long.
         Drag({{6, 0}, {11, 0}});
         hex.ReplaceSelection(data.data(), 1);
       },
       {0x03, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x04,
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
        0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x03, 0x04, 0x28, 0x00, 0x00, 0x00}},
      {"three bytes appended from the character pane",
       [&] {
         // An append records the old end of the document, 40 (0x28), as its position.
         Click(40, 1);
         hex.AppendBuffer(data.data(), 3);
       },
       {0x04, 0x00, 0x00, 0x15, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x28, 0x00, 0x00, 0x00, 0x03,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x26, 0x00, 0x00, 0x00}},
      {"no byte removed: the header and TotalLength 37",
       [&] {
         Click(12, 0);
         // CreateUndo takes the kind, the position 7, the count 0 and the old count 0. With
         // nothing to save, the record is 37 (0x25) bytes.
         ASSERT_TRUE(hex.CreateUndo(ukBytesRemoved, 7, 0, 0));
       },
       {0x01, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x25, 0x00, 0x00, 0x00}},
      {"a replacement of nothing: the header and TotalLength 37",
       [&] {
         Click(12, 0);
         ASSERT_TRUE(hex.CreateUndo(ukReplaceSelection, 7, 0, 0));
       },
       {0x03, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x25, 0x00, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloading for each case clears Modified and the marks, so a record's flags show only that
    // case's own change.
    Load(40);
    c.make();
    EXPECT_EQ(NewestRecord(), c.record);
    EXPECT_TRUE(hex.Modified());
    EXPECT_TRUE(hex.CanUndo());
    // The description is looked up from the kind in the record's first byte, so the two must
    // agree.
    EXPECT_EQ(hex.UndoDescription(), UndoDescriptionOf(static_cast<TUndoKind>(c.record[0])));
  }
}

TEST_F(UndoJournal, DescriptionsNameTheNewestKind) {
  // The list is indexed by the TUndoKind ordinal. Each new record replaces the description with
  // the one for its own kind.
  const char* expected[] = {"Byte changed",  "Byte(s) removed", "Insert buffer", "Replace selection",
                            "Append buffer", "Insert nibble",   "Delete nibble", "Convert"};
  for (int kind = 0; kind < UndoKindCount; ++kind) {
    ASSERT_TRUE(hex.CreateUndo(static_cast<TUndoKind>(kind), 3, 1, 1));
    EXPECT_EQ(hex.UndoDescription(), expected[kind]);
  }
  // ResetUndo empties the journal, and an empty journal reports "No Undo".
  hex.ResetUndo();
  EXPECT_EQ(hex.UndoDescription(), "No Undo");
}

TEST_F(UndoJournal, TheHundredAndFirstRecordDropsTheFirst) {
  constexpr int Limit = 100;
  // A one-byte change record is 37 bytes plus its old value.
  constexpr std::size_t RecordSize = 38;
  Click(12, 0);
  // Every change writes a value the byte does not hold yet.
  for (int i = 0; i < Limit; ++i)
    hex.ChangeByte(hex.GetMemory(i % 40), static_cast<std::uint8_t>(200 + i % 50), i % 40, (i % 40) / 16);
  ASSERT_EQ(hex.UndoCount(), Limit);
  const Bytes8 full = Journal();
  ASSERT_EQ(full.size(), Limit * RecordSize);
  EXPECT_EQ(full[21], 0) << "the first record changed byte 0";

  const std::uint8_t old7 = hex.GetMemory(7);
  // The 101st record would exceed the limit, so the oldest 38 bytes drop off the front and the
  // count stays at 100.
  hex.ChangeByte(old7, 0x77, 7, 0);
  EXPECT_EQ(hex.UndoCount(), Limit);
  const Bytes8 after = Journal();
  ASSERT_EQ(after.size(), Limit * RecordSize);
  // The second record now leads, the rest follow unchanged, the new one ends the journal.
  EXPECT_TRUE(std::equal(full.begin() + RecordSize, full.end(), after.begin()));
  EXPECT_EQ(after[21], 1) << "the record that was second changed byte 1";
  EXPECT_EQ(NewestRecord()[21], 7);
  EXPECT_EQ(NewestRecord()[33], old7) << "byte 7's value before the change";
}

// The gate on an empty document and under NoSizeChange, asked directly.
TEST_F(UndoJournal, TheGateLetsThroughOnlyWhatMayChange) {
  struct Case {
    TUndoKind kind;
    bool empty;
    bool noSizeChange;
    int count;
    int oldCount;
    bool allowed;
  };
  // An empty document takes only inserts and appends. Under NoSizeChange, only a byte change, a
  // convert, or a replacement whose count equals its old count may pass, so replacing 3 by 3
  // passes and 3 by 2 does not. With both conditions, nothing passes.
  constexpr Case cases[] = {
      {ukInsertBuffer, true, false, 1, 0, true},      {ukAppendBuffer, true, false, 1, 0, true},
      {ukByteChanged, true, false, 1, 0, false},      {ukBytesRemoved, true, false, 1, 0, false},
      {ukReplaceSelection, true, false, 1, 1, false}, {ukByteChanged, false, true, 1, 0, true},
      {ukConvert, false, true, 2, 0, true},           {ukReplaceSelection, false, true, 3, 3, true},
      {ukReplaceSelection, false, true, 3, 2, false}, {ukBytesRemoved, false, true, 1, 0, false},
      {ukInsertBuffer, false, true, 1, 0, false},     {ukAppendBuffer, false, true, 1, 0, false},
      {ukInsertNibble, false, true, 1, 0, false},     {ukDeleteNibble, false, true, 1, 0, false},
      {ukInsertBuffer, true, true, 1, 0, false},      {ukAppendBuffer, true, true, 1, 0, false},
      {ukBytesRemoved, false, false, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << (c.empty ? " empty" : "")
                                    << (c.noSizeChange ? " NoSizeChange" : ""));
    if (c.empty)
      hex.CreateEmptyFile("Untitled");
    else
      Load(40);
    hex.SetNoSizeChange(c.noSizeChange);
    // Pending messages are drained first, so the single message counted afterwards is the one
    // CreateUndo posts, allowed or not.
    host.ProcessMessages();
    EXPECT_EQ(hex.CreateUndo(c.kind, 0, c.count, c.oldCount), c.allowed);
    // A refused change leaves no record and does not mark the document.
    EXPECT_EQ(hex.UndoCount(), c.allowed ? 1 : 0);
    EXPECT_EQ(hex.Modified(), c.allowed);
    EXPECT_EQ(host.PendingMessages(), 1u) << "notified in every case";
  }
}

TEST_F(UndoJournal, WasModifiedIsClearOnlyInTheFirstRecordAfterALoadOrSave) {
  const TTempFolder folder("undo-save");
  Click(12, 0);
  hex.ChangeByte(5, 0x50, 5, 0);
  hex.ChangeByte(6, 0x60, 6, 0);
  // The first record after the load has its modified byte clear. The second, made on an already
  // modified document, has it set.
  EXPECT_EQ(Journal()[2], 0);
  EXPECT_EQ(NewestRecord()[2], 1);
  ASSERT_TRUE(hex.SaveToFile(folder.File("saved.bin")));
  // Saving discards the journal, so the next change is again the first one since a save and
  // records 0.
  EXPECT_EQ(hex.UndoJournal(), nullptr);
  hex.ChangeByte(7, 0x70, 7, 0);
  EXPECT_EQ(NewestRecord()[2], 0);
}

TEST_F(UndoJournal, ChangeMarksDoNotCountInInsertModeNorBeyondTheirEnd) {
  Click(12, 0);
  hex.ChangeByte(5, 0x50, 5, 0);
  EXPECT_TRUE(hex.IsByteChanged(5));
  EXPECT_FALSE(hex.IsByteChanged(6));
  // A position past the 40-byte document has no mark and reports false.
  EXPECT_FALSE(hex.IsByteChanged(1000));
  UseInsertMode();
  // In insert mode, IsByteChanged reports false even for a byte marked in overwrite mode.
  EXPECT_FALSE(hex.IsByteChanged(5));
}

}  // namespace
