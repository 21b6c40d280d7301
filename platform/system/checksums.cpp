/*
 * Names the checksum kinds and spells digests as lowercase hex, high nibble first, so byte 0xA5
 * gives "a5"; a CRC-32 value is split into four bytes, most significant first, and spelt the same
 * way.
 */
#include "platform/system/checksums.h"

std::string_view ChecksumName(TChecksumKind kind) {
  switch (kind) {
    case TChecksumKind::Crc32:
      return "CRC-32";
    case TChecksumKind::Md5:
      return "MD5";
    case TChecksumKind::Sha1:
      return "SHA-1";
    case TChecksumKind::Sha256:
      return "SHA-256";
  }
  // Reached only for a value outside the enumerators, which gets an empty name.
  return {};
}

std::string HexDigest(std::span<const std::uint8_t> digest) {
  constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (const std::uint8_t byte : digest) {
    text += Digits[byte >> 4];
    text += Digits[byte & 0x0F];
  }
  return text;
}

std::string Crc32Text(std::uint32_t crc) {
  const std::uint8_t bytes[] = {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                                static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)};
  return HexDigest(bytes);
}
