// Inserting, appending and removing bytes of a document, and the journal's
// trimming, below the control.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "document_fixture.h"
#include "expect_error.h"

namespace {

class ByteEdits : public DocumentTest {};

TEST_F(ByteEdits, SpliceMovesTheTailOnceEitherWay) {
  struct Case {
    int position;
    int remove;
    const char* insert;
    const char* result;
  };
  // Each case starts from abcdef; for example, {2, 3, X} removes c, d and e at positions 2 to 4
  // and puts X in their place, giving abXf.
  constexpr Case cases[] = {
      {0, 0, "XY", "XYabcdef"},  {3, 0, "XY", "abcXYdef"}, {6, 0, "XY", "abcdefXY"},
      {1, 2, "", "adef"},        {4, 2, "", "abcd"},       {0, 6, "", ""},
      {2, 1, "XYZ", "abXYZdef"}, {2, 3, "X", "abXf"},      {0, 6, "XYZ", "XYZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result));
    Load("abcdef");
    doc.MarkChanged(1);
    // Byte 5 is the last byte, so its mark checks that a shrinking splice leaves no mark beyond
    // the new end.
    doc.MarkChanged(5);
    const auto insert = Bytes(c.insert);
    doc.Splice(c.position, c.remove, insert.data(), static_cast<int>(insert.size()));
    EXPECT_EQ(Content(), Bytes(c.result));
    EXPECT_EQ(doc.DataSize(), static_cast<int>(Bytes(c.result).size()));
    EXPECT_EQ(doc.WindowStart(), -1);
    EXPECT_LE(doc.ChangedBytes().size(), Bytes(c.result).size()) << "no marks past the end";
  }
}

TEST_F(ByteEdits, AnEmptyDocumentGetsItsWorkingFileWithTheFirstBytes) {
  doc.CreateEmptyFile("Untitled");
  // CreateEmptyFile opens no working file; the first AppendData creates one, and the insert at 0
  // then puts b before ab.
  ASSERT_FALSE(doc.HasWorkingFile());
  const auto bytes = Bytes("ab");
  doc.AppendData(bytes.data(), 2);
  doc.InsertData(bytes.data() + 1, 1, 0);
  EXPECT_TRUE(doc.HasWorkingFile());
  EXPECT_EQ(Content(), Bytes("bab"));
}

// A sparse working copy one byte short of 2 GiB: one more byte fits, the next does not.
TEST_F(ByteEdits, TheDocumentStopsShortOf2GiB) {
  Load("a");
  // Grows the one-byte document to INT_MAX - 1 bytes and keeps the a at position 0.
  doc.SetSize(INT_MAX - 1);
  const auto byte = Bytes("z");
  doc.AppendData(byte.data(), 1);
  EXPECT_EQ(doc.DataSize(), INT_MAX);
  // Both a second append and a splice that removes one byte and adds two would reach INT_MAX + 1,
  // so both are refused, and the size and bytes stay as they were.
  ExpectError([&] { doc.AppendData(byte.data(), 1); }, "The document cannot grow to 2 GiB or more");
  ExpectError([&] { doc.Splice(0, 1, Bytes("xy").data(), 2); }, "The document cannot grow to 2 GiB or more");
  EXPECT_EQ(doc.DataSize(), INT_MAX);
  EXPECT_EQ(doc.GetMemory(INT_MAX - 1), 'z');
  EXPECT_EQ(doc.GetMemory(0), 'a');
  doc.SetSize(0);
}

// Records of different lengths: dropping the oldest walks back through all
// of them by their trailing lengths and keeps the rest byte for byte.
TEST(UndoJournalTrim, DroppingTheOldestKeepsTheRestIntact) {
  TUndoJournal journal;
  std::vector<std::vector<std::uint8_t>> records;
  for (int i = 0; i < TUndoJournal::MaxRecords; ++i) {
    TUndoHeader header;
    header.Kind = ukBytesRemoved;
    header.Position = i;
    // Counts range from 0 to 299 (185 for record 5), so the records differ in length; each record
    // is filled with its index before the header is written over its start.
    header.Count = (i * 37) % 300;
    std::vector<std::uint8_t> record(static_cast<std::size_t>(UndoHeaderSize + header.Count),
                                     static_cast<std::uint8_t>(i));
    EncodeUndoHeader(header, record.data());
    journal.Append(record);
    records.push_back(record);
  }
  const std::vector<std::uint8_t> full = journal.Bytes();
  // Each record in the journal is followed by its length field, so the oldest record takes up its
  // own size plus UndoLengthSize.
  const std::size_t firstLength = records[0].size() + UndoLengthSize;

  // MaxRecords are already held, so this append drops record 0, and the bytes left must equal the
  // old journal from the end of record 0 onward.
  journal.Append(records[5]);
  EXPECT_EQ(journal.Count(), TUndoJournal::MaxRecords);
  ASSERT_EQ(journal.Bytes().size(), full.size() - firstLength + records[5].size() + UndoLengthSize);
  EXPECT_TRUE(std::equal(full.begin() + static_cast<std::ptrdiff_t>(firstLength), full.end(), journal.Bytes().begin()));
  EXPECT_EQ(journal.Newest().Header.Position, 5);
  EXPECT_EQ(journal.Newest().Payload.size(), static_cast<std::size_t>(5 * 37));

  // Dropping one more record removes record 1, so the oldest record left has Position 2.
  journal.DropOldestUndo();
  EXPECT_EQ(journal.Count(), TUndoJournal::MaxRecords - 1);
  EXPECT_EQ(DecodeUndoHeader(journal.Bytes().data()).Position, 2);
}

}  // namespace
