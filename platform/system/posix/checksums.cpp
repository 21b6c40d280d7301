// Digests from libcrypto, CRC-32 from zlib.
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>

#include "platform/system/checksums.h"
#include "platform/types.h"

// Crc holds the running CRC for Crc32 and Context the libcrypto digest for the other kinds;
// Finished makes Update and Final throw once Final has run.
struct TChecksum::TState {
  uLong Crc = 0;
  EVP_MD_CTX* Context = nullptr;
  bool Finished = false;

  // EVP_MD_CTX_free does nothing with null, so a CRC state frees nothing.
  ~TState() { EVP_MD_CTX_free(Context); }
};

namespace {

const EVP_MD* DigestOf(TChecksumKind kind) {
  switch (kind) {
    case TChecksumKind::Md5:
      return EVP_md5();
    case TChecksumKind::Sha1:
      return EVP_sha1();
    case TChecksumKind::Sha256:
      return EVP_sha256();
    case TChecksumKind::Crc32:
      break;
  }
  // Crc32 yields null, but the constructor returns before asking for it.
  return nullptr;
}

[[noreturn]] void Fail(TChecksumKind kind) { throw Exception("Cannot compute " + std::string(ChecksumName(kind))); }

}  // namespace

TChecksum::TChecksum(TChecksumKind kind) : FKind(kind), FState(std::make_unique<TState>()) {
  if (kind == TChecksumKind::Crc32) {
    // crc32 with a null buffer returns zlib's starting value for a new CRC.
    FState->Crc = crc32(0L, Z_NULL, 0);
    return;
  }
  FState->Context = EVP_MD_CTX_new();
  // If allocation or initialisation fails, the throw destroys the already built FState, whose
  // destructor frees any context.
  if (!FState->Context || EVP_DigestInit_ex(FState->Context, DigestOf(kind), nullptr) != 1) Fail(kind);
}

TChecksum::~TChecksum() = default;

void TChecksum::Update(std::span<const std::uint8_t> bytes) {
  if (FState->Finished) throw Exception("Checksum already finished");
  if (FKind != TChecksumKind::Crc32) {
    if (EVP_DigestUpdate(FState->Context, bytes.data(), bytes.size()) != 1) Fail(FKind);
    return;
  }
  // zlib counts in unsigned int.
  while (!bytes.empty()) {
    // A span longer than UINT_MAX, such as 5 GiB with a 32-bit unsigned int, is fed in pieces of
    // UINT_MAX bytes, so the uInt cast never truncates.
    const std::size_t piece = std::min<std::size_t>(bytes.size(), UINT_MAX);
    FState->Crc = crc32(FState->Crc, bytes.data(), static_cast<uInt>(piece));
    bytes = bytes.subspan(piece);
  }
}

std::string TChecksum::Final() {
  if (FState->Finished) throw Exception("Checksum already finished");
  FState->Finished = true;
  if (FKind == TChecksumKind::Crc32) return Crc32Text(static_cast<std::uint32_t>(FState->Crc));
  std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(FState->Context, digest.data(), &length) != 1) Fail(FKind);
  // length is the digest's real size, 16, 20 or 32 bytes for MD5, SHA-1 or SHA-256, so only those
  // bytes of the EVP_MAX_MD_SIZE buffer are hex-encoded.
  return HexDigest(std::span(digest).first(length));
}
