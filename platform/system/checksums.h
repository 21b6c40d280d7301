// Checksums and digests of a stream of bytes, fed in pieces. The hashing
// itself is the system's (CryptoAPI and ntdll on Windows) or a maintained
// library's (libcrypto and zlib elsewhere); this is only the common face.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

enum class TChecksumKind : std::uint8_t { Crc32, Md5, Sha1, Sha256 };

inline constexpr TChecksumKind AllChecksumKinds[] = {TChecksumKind::Crc32, TChecksumKind::Md5, TChecksumKind::Sha1,
                                                     TChecksumKind::Sha256};

// "CRC-32", "MD5", "SHA-1", "SHA-256".
std::string_view ChecksumName(TChecksumKind kind);

// One running checksum. Raises Exception when the system cannot provide the
// algorithm, and from Update or Final when hashing fails.
class TChecksum {
 public:
  explicit TChecksum(TChecksumKind kind);
  ~TChecksum();
  TChecksum(const TChecksum&) = delete;
  TChecksum& operator=(const TChecksum&) = delete;

  TChecksumKind Kind() const { return FKind; }
  void Update(std::span<const std::uint8_t> bytes);
  // The result as lowercase hex digits (CRC-32 as its 8 digits, most
  // significant first). Once asked, the checksum takes no more bytes.
  std::string Final();

 private:
  struct TState;  // per system
  TChecksumKind FKind;
  std::unique_ptr<TState> FState;
};

// Lowercase hex digits of a digest's bytes, in order.
std::string HexDigest(std::span<const std::uint8_t> digest);
// A CRC-32 value as its 8 hex digits, most significant first.
std::string Crc32Text(std::uint32_t crc);
