// Digests from CryptoAPI's AES provider (SHA-256 needs it; Windows XP SP3
// has it), CRC-32 from ntdll.
#include <windows.h>
#include <wincrypt.h>

#include <algorithm>
#include <array>

#include "platform/system/checksums.h"
#include "platform/types.h"

// Exported by ntdll since Windows XP; the SDK headers do not declare it. It
// takes the running CRC and does the pre- and post-inversion itself.
extern "C" __declspec(dllimport) DWORD WINAPI RtlComputeCrc32(DWORD crc, const BYTE* data, INT count);

struct TChecksum::TState {
  DWORD Crc = 0;
  HCRYPTPROV Provider = 0;
  HCRYPTHASH Hash = 0;
  bool Finished = false;

  ~TState() {
    if (Hash) ::CryptDestroyHash(Hash);
    if (Provider) ::CryptReleaseContext(Provider, 0);
  }
};

namespace {

ALG_ID AlgorithmOf(TChecksumKind kind) {
  switch (kind) {
    case TChecksumKind::Md5:
      return CALG_MD5;
    case TChecksumKind::Sha1:
      return CALG_SHA1;
    case TChecksumKind::Sha256:
      return CALG_SHA_256;
    case TChecksumKind::Crc32:
      break;
  }
  return 0;
}

[[noreturn]] void Fail(TChecksumKind kind) {
  throw Exception("Cannot compute " + std::string(ChecksumName(kind)) + " (error " +
                  std::to_string(::GetLastError()) + ")");
}

}  // namespace

TChecksum::TChecksum(TChecksumKind kind) : FKind(kind), FState(std::make_unique<TState>()) {
  if (kind == TChecksumKind::Crc32) return;
  // No keys are used: a verify-only context needs no key container.
  if (!::CryptAcquireContextW(&FState->Provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) ||
      !::CryptCreateHash(FState->Provider, AlgorithmOf(kind), 0, 0, &FState->Hash))
    Fail(kind);
}

TChecksum::~TChecksum() = default;

void TChecksum::Update(std::span<const std::uint8_t> bytes) {
  if (FState->Finished) throw Exception("Checksum already finished");
  // Both calls count in 32-bit lengths.
  constexpr std::size_t MaxPiece = 0x40000000;
  while (!bytes.empty()) {
    const std::size_t piece = std::min(bytes.size(), MaxPiece);
    if (FKind == TChecksumKind::Crc32)
      FState->Crc = RtlComputeCrc32(FState->Crc, bytes.data(), static_cast<INT>(piece));
    else if (!::CryptHashData(FState->Hash, bytes.data(), static_cast<DWORD>(piece), 0))
      Fail(FKind);
    bytes = bytes.subspan(piece);
  }
}

std::string TChecksum::Final() {
  if (FState->Finished) throw Exception("Checksum already finished");
  FState->Finished = true;
  if (FKind == TChecksumKind::Crc32) return Crc32Text(FState->Crc);
  std::array<BYTE, 64> digest{};
  auto length = static_cast<DWORD>(digest.size());
  if (!::CryptGetHashParam(FState->Hash, HP_HASHVAL, digest.data(), &length, 0)) Fail(FKind);
  return HexDigest(std::span(digest).first(length));
}
