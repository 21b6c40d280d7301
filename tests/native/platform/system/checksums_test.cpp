// The checksum service against published digests. The same table runs on
// Windows, where the system's CryptoAPI and ntdll compute them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/checksums.h"
#include "platform/types.h"

namespace {

// Expected[k] belongs to AllChecksumKinds[k], as lowercase hex, so reordering that array means
// reordering every row here.
struct TKnownDigests {
  const char* Name;
  std::vector<std::uint8_t> Input;
  std::array<std::string_view, 4> Expected;  // in the order of AllChecksumKinds
};

// Copies the characters alone, with no terminating zero, so "abc" is three bytes.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

const std::vector<TKnownDigests>& KnownDigests() {
  // Static, so the million-byte input is built once and shared by every test; row 1 must stay
  // "abc", as EmptyUpdatesChangeNothing reads it by index.
  static const std::vector<TKnownDigests> table = {
      {"empty",
       {},
       {"00000000", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"}},
      {"abc",
       Bytes("abc"),
       {"352441c2", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}},
      {"fox",
       Bytes("The quick brown fox jumps over the lazy dog"),
       {"414fa339", "9e107d9d372bb6826bd81d3542a419d6", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12",
        "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"}},
      {"million a",
       std::vector<std::uint8_t>(1000000, 'a'),
       {"dc25bfbc", "7707d6ae4e027c70eea2a935c2296f21", "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
        "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}},
  };
  return table;
}

// Cycles through pieceSizes and clamps the last piece to what is left: 67 bytes with {1, 63, 64,
// ...} go as 1, 63, then 3. Empty input never calls Update. pieceSizes must not be empty, or the
// modulo divides by zero.
std::string DigestInPieces(TChecksumKind kind, const std::vector<std::uint8_t>& input,
                           std::span<const std::size_t> pieceSizes) {
  TChecksum checksum(kind);
  std::span<const std::uint8_t> rest(input);
  for (std::size_t i = 0; !rest.empty(); ++i) {
    const std::size_t piece = std::min(rest.size(), pieceSizes[i % pieceSizes.size()]);
    checksum.Update(rest.first(piece));
    rest = rest.subspan(piece);
  }
  return checksum.Final();
}

}  // namespace

TEST(Checksums, KnownDigestsInOnePiece) {
  for (const auto& known : KnownDigests()) {
    for (std::size_t k = 0; k < std::size(AllChecksumKinds); ++k) {
      const TChecksumKind kind = AllChecksumKinds[k];
      TChecksum checksum(kind);
      checksum.Update(known.Input);
      EXPECT_EQ(checksum.Final(), known.Expected[k]) << ChecksumName(kind) << " of " << known.Name;
    }
  }
}

// Pieces of odd sizes, so the borders fall inside every block of every
// algorithm: the running state must carry across them.
TEST(Checksums, KnownDigestsFedInPieces) {
  // One full cycle is 69825 bytes, so the million-byte input goes through the list about 14 times
  // and then stops partway through one.
  constexpr std::size_t Pieces[] = {1, 63, 64, 65, 4093, 65536, 3};
  for (const auto& known : KnownDigests()) {
    for (std::size_t k = 0; k < std::size(AllChecksumKinds); ++k) {
      const TChecksumKind kind = AllChecksumKinds[k];
      EXPECT_EQ(DigestInPieces(kind, known.Input, Pieces), known.Expected[k])
          << ChecksumName(kind) << " of " << known.Name;
    }
  }
}

// Empty updates before, between and after the real bytes must leave the same digest as "abc" fed
// in one piece.
TEST(Checksums, EmptyUpdatesChangeNothing) {
  for (std::size_t k = 0; k < std::size(AllChecksumKinds); ++k) {
    TChecksum checksum(AllChecksumKinds[k]);
    const std::vector<std::uint8_t> abc = Bytes("abc");
    checksum.Update({});
    checksum.Update(std::span(abc).first(2));
    checksum.Update({});
    checksum.Update(std::span(abc).subspan(2));
    EXPECT_EQ(checksum.Final(), KnownDigests()[1].Expected[k]) << ChecksumName(AllChecksumKinds[k]);
  }
}

// Final ends the checksum: a later Update or a second Final must throw instead of returning a
// digest.
TEST(Checksums, FinishedChecksumTakesNoMoreBytes) {
  for (const TChecksumKind kind : AllChecksumKinds) {
    TChecksum checksum(kind);
    checksum.Update(Bytes("abc"));
    checksum.Final();
    EXPECT_THROW(checksum.Update(Bytes("d")), Exception) << ChecksumName(kind);
    EXPECT_THROW(checksum.Final(), Exception) << ChecksumName(kind);
  }
}

TEST(Checksums, NamesAndTexts) {
  EXPECT_EQ(ChecksumName(TChecksumKind::Crc32), "CRC-32");
  EXPECT_EQ(ChecksumName(TChecksumKind::Md5), "MD5");
  EXPECT_EQ(ChecksumName(TChecksumKind::Sha1), "SHA-1");
  EXPECT_EQ(ChecksumName(TChecksumKind::Sha256), "SHA-256");
  // Eight digits, zero-padded and lowercase: 0x0000ABCD gives "0000abcd", not "abcd".
  EXPECT_EQ(Crc32Text(0x0000ABCDu), "0000abcd");
  EXPECT_EQ(Crc32Text(0xCBF43926u), "cbf43926");
  const std::uint8_t digest[] = {0x00, 0x0F, 0xF0, 0xFF};
  // Two lowercase digits per byte, leading zeros kept: 0x00 gives "00" and 0x0F gives "0f".
  EXPECT_EQ(HexDigest(digest), "000ff0ff");
}
