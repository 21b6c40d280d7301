// Inserting, appending and removing bytes of a document, and the journal's
// trimming, below the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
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
  constexpr Case cases[] = {
      {0, 0, "XY", "XYabcdef"},  {3, 0, "XY", "abcXYdef"}, {6, 0, "XY", "abcdefXY"},
      {1, 2, "", "adef"},        {4, 2, "", "abcd"},       {0, 6, "", ""},
      {2, 1, "XYZ", "abXYZdef"}, {2, 3, "X", "abXf"},      {0, 6, "XYZ", "XYZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result));
    Load("abcdef");
    raw.MarkChanged(1);
    raw.MarkChanged(5);
    const auto insert = Bytes(c.insert);
    raw.Splice(c.position, c.remove, insert.data(), static_cast<int>(insert.size()));
    EXPECT_EQ(Content(), Bytes(c.result));
    EXPECT_EQ(doc.DataSize(), static_cast<int>(Bytes(c.result).size()));
    EXPECT_EQ(doc.WindowStart(), -1);
    EXPECT_LE(doc.ChangedBytes().size(), Bytes(c.result).size()) << "no marks past the end";
  }
}

TEST_F(ByteEdits, AnEmptyDocumentGetsItsWorkingFileWithTheFirstBytes) {
  doc.CreateEmptyFile("Untitled");
  ASSERT_FALSE(doc.HasWorkingFile());
  const auto bytes = Bytes("ab");
  raw.Splice(0, 0, bytes.data(), 2);
  raw.Splice(0, 0, bytes.data() + 1, 1);
  EXPECT_TRUE(doc.HasWorkingFile());
  EXPECT_EQ(Content(), Bytes("bab"));
}

// A sparse working copy one byte short of 2 GiB: one more byte fits, the next does not.
TEST_F(ByteEdits, TheDocumentStopsShortOf2GiB) {
  Load("a");
  raw.SetSize(INT_MAX - 1);
  const auto byte = Bytes("z");
  raw.Splice(INT_MAX - 1, 0, byte.data(), 1);
  EXPECT_EQ(doc.DataSize(), INT_MAX);
  ExpectError([&] { raw.Splice(INT_MAX, 0, byte.data(), 1); }, "The document cannot grow to 2 GiB or more");
  ExpectError([&] { raw.Splice(0, 1, Bytes("xy").data(), 2); }, "The document cannot grow to 2 GiB or more");
  EXPECT_EQ(doc.DataSize(), INT_MAX);
  EXPECT_EQ(doc.GetMemory(INT_MAX - 1), 'z');
  EXPECT_EQ(doc.GetMemory(0), 'a');
  raw.SetSize(0);
}

// Bytes that do not repeat within any shift a splice makes, so a byte put
// back at the wrong place shows.
std::vector<std::uint8_t> UnrepeatingBytes(int count) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
  std::uint32_t state = 2463534242u;
  for (auto& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<std::uint8_t>(state);
  }
  return bytes;
}

// The side files a document keeps beside its working copy.
std::vector<std::string> SideFiles(const THexDocument& doc) {
  std::vector<std::string> names;
  const std::string prefix = doc.WorkingFileName() + ".";
  for (int n = 1; n <= 64; ++n)
    if (FileExists(prefix + std::to_string(n))) names.push_back(prefix + std::to_string(n));
  return names;
}

// A tail of several chunks, so that a failure can strike midway through a
// move; every write and every size change in turn fails.
TEST_F(ByteEdits, ASpliceThatFailsAnywherePutsEveryByteBack) {
  constexpr int MiB = 1 << 20;
  const auto original = UnrepeatingBytes(3 * MiB + 12345);
  const auto insert = UnrepeatingBytes(2 * MiB + 3);
  struct Case {
    const char* name;
    int position;
    int remove;
    int insert;
  };
  const Case cases[] = {
      {"insert a few bytes near the start", 7, 0, 5},
      {"insert more than a chunk", 100, 0, 2 * MiB + 3},
      {"remove a few bytes near the start", 7, 5, 0},
      {"remove more than a chunk", 1000, 2 * MiB, 0},
      {"replace by fewer", 50, 10, 3},
      {"replace by more", 50, 3, 10},
      {"remove up to the end", MiB, 2 * MiB + 12345, 0},
  };
  for (const Case& c : cases) {
    for (const bool resize : {false, true}) {
      for (int failing = 1;; ++failing) {
        SCOPED_TRACE(std::string(c.name) + (resize ? ", size change " : ", write ") + std::to_string(failing));
        Load(original);
        (resize ? InjectResizeFailure : InjectWriteFailure)(failing);
        bool failed = false;
        try {
          raw.Splice(c.position, c.remove, insert.data(), c.insert);
        } catch (const Exception& error) {
          failed = true;
          if (!resize || c.insert > c.remove) {
            EXPECT_NE(error.Message().find("The temporary folder is full"), std::string::npos) << error.Message();
          }
        }
        InjectWriteFailure(0);
        InjectResizeFailure(0);
        EXPECT_TRUE(SideFiles(doc).empty());
        if (!failed) break;
        ASSERT_EQ(doc.DataSize(), static_cast<int>(original.size()));
        ASSERT_TRUE(Content() == original) << "the bytes differ after the failed splice";
        ASSERT_LT(failing, 64) << "a splice that never gets through";
      }
    }
  }
}

// A payload above the threshold lives in a side file of the working copy;
// the journal still reads as header, payload and length, and the side file
// goes with its record, with the journal and with the document.
TEST_F(ByteEdits, LargePayloadsLiveInSideFilesThatGoWithTheirRecords) {
  const int removed = TUndoJournal::SideFileThreshold + 1;
  const auto original = UnrepeatingBytes(3 * removed);
  Load(original);
  const TEditMode mode;
  ASSERT_TRUE(doc.MakeChange({ukBytesRemoved, 10, removed, 0}, mode, {}, {}));
  ASSERT_EQ(SideFiles(doc).size(), 1u);

  const std::vector<std::uint8_t>& journal = doc.UndoJournal()->Bytes();
  ASSERT_EQ(journal.size(), static_cast<std::size_t>(UndoHeaderSize + removed + UndoLengthSize));
  EXPECT_EQ(DecodeUndoHeader(journal.data()).Count, removed);
  EXPECT_TRUE(std::equal(journal.begin() + UndoHeaderSize, journal.end() - UndoLengthSize, original.begin() + 10));
  const int length = journal[journal.size() - 4] | journal[journal.size() - 3] << 8 | journal[journal.size() - 2] << 16;
  EXPECT_EQ(length, static_cast<int>(journal.size()));

  ASSERT_TRUE(doc.Undo(mode));
  EXPECT_TRUE(Content() == original);
  EXPECT_TRUE(SideFiles(doc).empty()) << "a removal's redo keeps nothing";

  const TChange replacement{ukReplaceSelection, 10, 1, removed};
  const auto x = Bytes("x");
  ASSERT_TRUE(doc.MakeChange(replacement, mode, {}, TBytesIn(x.data(), 1)));
  ASSERT_TRUE(doc.Undo(mode));
  EXPECT_TRUE(Content() == original);
  EXPECT_EQ(SideFiles(doc).size(), 0u) << "one byte written, kept in memory for the redo";

  ASSERT_TRUE(doc.CreateUndo(replacement, mode, {}));
  ASSERT_TRUE(doc.CreateUndo(replacement, mode, {}));
  EXPECT_EQ(SideFiles(doc).size(), 2u);
  doc.ResetUndo();
  EXPECT_TRUE(SideFiles(doc).empty());
}

// A side file's name that another file holds is passed over, and that file stays.
TEST_F(ByteEdits, ASideFileNameTakenByAnotherFileIsPassedOver) {
  const int removed = TUndoJournal::SideFileThreshold + 1;
  Load(UnrepeatingBytes(3 * removed));
  const std::string taken = doc.WorkingFileName() + ".1";
  WriteFileBytes(taken, Bytes("not ours"));
  ASSERT_TRUE(doc.MakeChange({ukBytesRemoved, 0, removed, 0}, {}, {}, {}));
  EXPECT_EQ(SideFiles(doc).size(), 2u);
  ASSERT_TRUE(doc.Undo({}));
  EXPECT_EQ(ReadFileBytes(taken), Bytes("not ours"));
  RemoveFile(taken);
}

// An undo of bytes overwritten in place that fails midway through writing
// the old ones back leaves the change as it was, still to be undone.
TEST_F(ByteEdits, AnUndoInPlaceThatFailsMidwayLeavesTheChange) {
  const int count = 3 << 20;  // kept in a side file and written back in several pieces
  const auto original = UnrepeatingBytes(count + 16);
  Load(original);
  const std::vector<std::uint8_t> written(static_cast<std::size_t>(count), 0x5A);
  ASSERT_TRUE(doc.MakeChange({ukConvert, 8, count, 0}, {}, {}, TBytesIn(written.data(), count)));
  const auto changed = Content();
  for (int failing = 1;; ++failing) {
    SCOPED_TRACE("write " + std::to_string(failing));
    InjectWriteFailure(failing);
    bool failed = false;
    try {
      doc.Undo({});
    } catch (const Exception&) {
      failed = true;
    }
    InjectWriteFailure(0);
    if (!failed) break;
    ASSERT_TRUE(Content() == changed) << "the bytes differ after the failed undo";
    ASSERT_EQ(doc.UndoCount(), 1);
    ASSERT_LT(failing, 64) << "an undo that never gets through";
  }
  EXPECT_TRUE(Content() == original);
}

// A payload of exactly the threshold stays in memory; one byte more goes to a side file.
TEST_F(ByteEdits, PayloadsUpToTheThresholdStayInMemory) {
  const int threshold = TUndoJournal::SideFileThreshold;
  Load(UnrepeatingBytes(3 * threshold));
  ASSERT_TRUE(doc.MakeChange({ukBytesRemoved, 0, threshold, 0}, {}, {}, {}));
  EXPECT_TRUE(SideFiles(doc).empty());
  ASSERT_TRUE(doc.MakeChange({ukBytesRemoved, 0, threshold + 1, 0}, {}, {}, {}));
  EXPECT_EQ(SideFiles(doc).size(), 1u);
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
    header.Count = (i * 37) % 300;
    std::vector<std::uint8_t> record(static_cast<std::size_t>(UndoHeaderSize + header.Count),
                                     static_cast<std::uint8_t>(i));
    EncodeUndoHeader(header, record.data());
    journal.Append(record);
    records.push_back(record);
  }
  const std::vector<std::uint8_t> full = journal.Bytes();
  const std::size_t firstLength = records[0].size() + UndoLengthSize;

  journal.Append(records[5]);
  EXPECT_EQ(journal.Count(), TUndoJournal::MaxRecords);
  ASSERT_EQ(journal.Bytes().size(), full.size() - firstLength + records[5].size() + UndoLengthSize);
  EXPECT_TRUE(std::equal(full.begin() + static_cast<std::ptrdiff_t>(firstLength), full.end(), journal.Bytes().begin()));
  EXPECT_EQ(journal.Newest().Header.Position, 5);
  EXPECT_EQ(journal.Newest().Payload.Size(), 5 * 37);

  journal.DropOldestUndo();
  EXPECT_EQ(journal.Count(), TUndoJournal::MaxRecords - 1);
  EXPECT_EQ(DecodeUndoHeader(journal.Bytes().data()).Position, 2);
}

}  // namespace
