/*
 * These tests check the checksum command. ChecksumRangeOf picks the selection, or the whole
 * document when nothing is selected. ComputeChecksums reads that range in pieces of a given length
 * and gives CRC-32, MD5, SHA-1 and SHA-256 as hex text in a fixed order. Its callback receives the
 * share done between pieces and stops the run by returning false. ChecksumReport and
 * ChecksumRangeText turn the outcome into text. The expected digests are the well-known values for
 * fixed inputs, so every piece length must reproduce them exactly.
 */
#include "hexedit/checksums.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexeditor_fixture.h"

namespace {

// Published digests of "abc" and of a million 'a', in the order of AllChecksumKinds.
const std::array<std::string, 4> AbcDigests = {"352441c2", "900150983cd24fb0d6963f7d28e17f72",
                                               "a9993e364706816aba3e25717850c26c9cd0d89d",
                                               "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"};
const std::array<std::string, 4> MillionADigests = {
    "dc25bfbc", "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
    "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"};

class Checksums : public HexEditorWindow {
 protected:
  TChecksumOutcome Compute(int pieceSize) {
    // The callback always answers true, so these runs are never stopped.
    return ComputeChecksums(hex, ChecksumRangeOf(hex), pieceSize, [](double) { return true; });
  }
  // Setting the start before the end lets the end lie below the start, which makes a backward
  // selection.
  void Select(int start, int end) {
    hex.SetSelStart(start);
    hex.SetSelEnd(end);
  }
};

TEST_F(Checksums, WholeDocumentWhenNothingIsSelected) {
  LoadDocument(hex, "abc");
  const TChecksumOutcome outcome = Compute(DefaultChecksumPiece);
  EXPECT_EQ(outcome.Status, TChecksumStatus::Done);
  EXPECT_TRUE(outcome.Range.WholeDocument);
  EXPECT_EQ(outcome.Range.Count, 3);
  EXPECT_EQ(outcome.Digests, AbcDigests);
}

TEST_F(Checksums, OnlyTheSelectedBytes) {
  LoadDocument(hex, "xyzabcxyz");
  // Offsets 3 through 5 hold "abc", so the selection end is inclusive.
  Select(3, 5);
  const TChecksumOutcome outcome = Compute(DefaultChecksumPiece);
  EXPECT_FALSE(outcome.Range.WholeDocument);
  EXPECT_EQ(outcome.Range.Start, 3);
  EXPECT_EQ(outcome.Range.Count, 3);
  EXPECT_EQ(outcome.Digests, AbcDigests);
  // Selected backwards, the same bytes.
  Select(5, 3);
  EXPECT_EQ(Compute(DefaultChecksumPiece).Digests, AbcDigests);
}

// A selection that starts and ends off the piece borders, read in pieces of
// several odd lengths, the last one shorter.
TEST_F(Checksums, PiecesJoinWhateverTheirLength) {
  // A million 'a' framed by one 'b' at each end. Selecting offsets 1 to 1000000 takes exactly the
  // 'a's, so a piece border off by one would pull a 'b' into the digest.
  std::vector<std::uint8_t> bytes(1000000 + 2, 'a');
  bytes.front() = 'b';
  bytes.back() = 'b';
  LoadDocument(hex, bytes);
  Select(1, 1000000);
  // 65521 and 4093 do not divide a million, so the last piece is shorter than the others.
  for (const int piece : {1000000, 65521, 4093, DefaultChecksumPiece})
    EXPECT_EQ(Compute(piece).Digests, MillionADigests) << "pieces of " << piece;
}

TEST_F(Checksums, EmptyDocumentHasTheDigestsOfNoBytes) {
  LoadDocument(hex, "");
  const TChecksumOutcome outcome = Compute(DefaultChecksumPiece);
  EXPECT_EQ(outcome.Status, TChecksumStatus::Done);
  // The CRC-32 of no bytes is zero, and SHA-256 has a fixed digest for empty input.
  EXPECT_EQ(outcome.Digests[0], "00000000");
  EXPECT_EQ(outcome.Digests[3], "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST_F(Checksums, ProgressBetweenPiecesAndStopping) {
  LoadDocument(hex, 1000);
  std::vector<double> shares;
  const TChecksumOutcome all = ComputeChecksums(hex, ChecksumRangeOf(hex), 250, [&](double done) {
    shares.push_back(done);
    return true;
  });
  EXPECT_EQ(all.Status, TChecksumStatus::Done);
  // 1000 bytes in pieces of 250 make four pieces. Progress comes only between pieces, so there are
  // three values and none is reported after the last piece.
  EXPECT_EQ(shares, (std::vector<double>{0.25, 0.5, 0.75}));

  int asked = 0;
  const TChecksumOutcome stopped =
      ComputeChecksums(hex, ChecksumRangeOf(hex), 250, [&](double) { return ++asked < 2; });
  EXPECT_EQ(stopped.Status, TChecksumStatus::Cancelled);
  EXPECT_EQ(asked, 2);
  // A stopped run gives no partial digests: every digest is empty.
  for (const std::string& digest : stopped.Digests) EXPECT_EQ(digest, "");
}

TEST_F(Checksums, ReportNamesTheRangeAndEveryDigest) {
  LoadDocument(hex, "xyzabcxyz");
  Select(3, 5);
  EXPECT_EQ(ChecksumReport(Compute(DefaultChecksumPiece)),
            "Selection: 0x3 (3) - 0x5 (5), 3 bytes\r\n"
            "CRC-32: 352441c2\r\n"
            "MD5: 900150983cd24fb0d6963f7d28e17f72\r\n"
            "SHA-1: a9993e364706816aba3e25717850c26c9cd0d89d\r\n"
            "SHA-256: ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\r\n");
  hex.ClearSelection(false);
  // With the selection cleared the range is the whole file, and a one-byte file uses the singular
  // "byte".
  EXPECT_EQ(ChecksumRangeText(ChecksumRangeOf(hex)), "Whole file: 9 bytes");
  LoadDocument(hex, "a");
  EXPECT_EQ(ChecksumRangeText(ChecksumRangeOf(hex)), "Whole file: 1 byte");
}

}  // namespace
