/*
 * Turns bytes into the clipboard's text formats and reads text back into bytes. EncodedLength
 * sizes the output before any byte is read, and TTextEncoder writes the text piece by piece,
 * counting bytes done against the run's total to place separators and the C array's braces as a
 * one-piece encode would. EncodeText is that encoder fed the whole run at once. The decoders
 * return a TDecodedBytes whose Error names the first problem, with character positions counted
 * from 1.
 */
#include "hexedit/clipboard_formats.h"

#include <array>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";
constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Values follow the order of Base64Digits: 'A' is 0, 'a' is 26, '0' is 52.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// The only separators the decoders skip; hex also allows commas besides these.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// "at character 5": counted from 1, as a user counts.
std::string AtCharacter(std::size_t index) { return "at character " + std::to_string(index + 1); }

// Control characters and bytes from 0x7F up are named by their code, so a tab shows as "the
// character 0x09".
std::string Shown(char c) {
  const auto code = static_cast<unsigned char>(c);
  if (code < 0x20 || code >= 0x7F) return std::string("the character 0x") + HexDigits[code >> 4] + HexDigits[code & 15];
  return std::string("'") + c + "'";
}

TDecodedBytes Failure(std::string error) { return {{}, std::move(error)}; }

char* PutHex(std::uint8_t byte, char* out) {
  *out++ = HexDigits[byte >> 4];
  *out++ = HexDigits[byte & 15];
  return out;
}

}  // namespace

// Hex has two digits per byte and a space between, so 3 bytes give 8; the C array has "0x", two
// digits and ", " per byte, with the braces filling the last separator's place, so 3 bytes give 18
// and none give "{}"; Base64 has four characters per started group of three.
std::size_t EncodedLength(TTextFormat format, std::size_t count) {
  switch (format) {
    case tfHex:
      return count == 0 ? 0 : 3 * count - 1;
    case tfCArray:
      return count == 0 ? 2 : 6 * count;
    case tfBase64:
      return (count + 2) / 3 * 4;
    case tfCharacters:
      return count;
  }
  return 0;
}

TTextEncoder::TTextEncoder(TTextFormat format, std::size_t total, TTranslationType translation, char mask)
    : FFormat(format), FTotal(total), FTranslation(translation), FMask(mask) {}

std::size_t TTextEncoder::Encode(std::span<const std::uint8_t> piece, char* out) {
  char* const start = out;
  // first and last are judged over the whole run, not the piece, so separators and braces land
  // exactly where a one-piece encode puts them.
  const bool first = FDone == 0;
  FDone += piece.size();
  const bool last = FDone >= FTotal;
  switch (FFormat) {
    case tfHex:
      for (std::size_t i = 0; i < piece.size(); ++i) {
        // Every byte but the run's very first gets a leading space, so pieces join without a
        // doubled or missing separator.
        if (i > 0 || !first) *out++ = ' ';
        out = PutHex(piece[i], out);
      }
      break;
    case tfCArray:
      if (first) *out++ = '{';
      for (std::size_t i = 0; i < piece.size(); ++i) {
        if (i > 0 || !first) {
          *out++ = ',';
          *out++ = ' ';
        }
        *out++ = '0';
        *out++ = 'x';
        out = PutHex(piece[i], out);
      }
      // An empty run is both first and last, giving "{}".
      if (last) *out++ = '}';
      break;
    case tfBase64:
      for (std::size_t i = 0; i < piece.size(); i += 3) {
        const std::size_t left = piece.size() - i;
        // A short final group is zero-filled and padded: 41 42 gives 0x414200 and the text "QUI=".
        const std::uint32_t group = (std::uint32_t{piece[i]} << 16) |
                                    (left > 1 ? std::uint32_t{piece[i + 1]} << 8 : 0) | (left > 2 ? piece[i + 2] : 0);
        *out++ = Base64Digits[(group >> 18) & 63];
        *out++ = Base64Digits[(group >> 12) & 63];
        *out++ = left > 1 ? Base64Digits[(group >> 6) & 63] : '=';
        *out++ = left > 2 ? Base64Digits[group & 63] : '=';
      }
      break;
    case tfCharacters:
      for (const std::uint8_t byte : piece) {
        // A 0 from the translation becomes the mask, so the text never holds a 0 that would end
        // it.
        const char shown = TranslateToDisplay(FTranslation, FMask, false, byte);
        *out++ = shown == '\0' ? FMask : shown;
      }
      break;
  }
  return static_cast<std::size_t>(out - start);
}

std::string EncodeText(TTextFormat format, std::span<const std::uint8_t> bytes, TTranslationType translation,
                       char mask) {
  // Sized by EncodedLength first, then cut to the count Encode reports.
  std::string text(EncodedLength(format, bytes.size()), '\0');
  TTextEncoder encoder(format, bytes.size(), translation, mask);
  text.resize(encoder.Encode(bytes, text.data()));
  return text;
}

TDecodedBytes DecodeHexText(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  // Only one pair of braces around the whole trimmed text is removed.
  if (begin < end && text[begin] == '{' && text[end - 1] == '}') {
    ++begin;
    --end;
  }
  TDecodedBytes decoded;
  int high = -1;  // the first digit of a pair, until its second comes
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    // "0x" counts as a prefix only where a pair begins: "0x41" gives 0x41, but in "40x1" the '0'
    // completes the pair 0x40 and the 'x' is refused.
    const bool prefix = c == '0' && i + 1 < end && (text[i + 1] == 'x' || text[i + 1] == 'X') && high < 0;
    if (prefix) {
      ++i;
      continue;
    }
    if (const int value = HexValue(c); value >= 0) {
      if (high < 0) {
        high = value;
      } else {
        decoded.Bytes.push_back(static_cast<std::uint8_t>(high << 4 | value));
        high = -1;
      }
      continue;
    }
    // Positions count from the start of the untrimmed text, leading blanks included.
    if (!IsBlank(c) && c != ',') return Failure(Shown(c) + " " + AtCharacter(i) + " is not a hex digit.");
    // A separator between the two digits of a pair, as in "4 1", is refused.
    if (high >= 0) return Failure("The hex digit " + AtCharacter(i - 1) + " stands alone; each byte takes two.");
  }
  if (high >= 0) return Failure("The last hex digit stands alone; each byte takes two.");
  // Text of only blanks, commas or prefixes gives no bytes and counts as not hex.
  if (decoded.Bytes.empty()) return Failure("There are no hex digits.");
  return decoded;
}

TDecodedBytes DecodeBase64(std::string_view text) {
  TDecodedBytes decoded;
  std::array<int, 4> group{};
  std::size_t filled = 0;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsBlank(c)) continue;
    // '=' is accepted only after two digits of a group; once padding has begun, any further digit
    // is refused.
    if (c == '=' && filled >= 2) {
      group[filled++] = 0;
      ++padding;
    } else if (const int value = Base64Value(c); value >= 0 && padding == 0) {
      group[filled++] = value;
    } else {
      return Failure(Shown(c) + " " + AtCharacter(i) + " does not belong in Base64 here.");
    }
    if (filled < 4) continue;
    const std::uint32_t bits = std::uint32_t(group[0]) << 18 | std::uint32_t(group[1]) << 12 |
                               std::uint32_t(group[2]) << 6 | std::uint32_t(group[3]);
    decoded.Bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
    // One '=' drops the group's last byte and two drop its last two: "QQ==" gives the single byte
    // 0x41.
    if (padding < 2) decoded.Bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    if (padding < 1) decoded.Bytes.push_back(static_cast<std::uint8_t>(bits));
    filled = 0;
    // Padding ends the text; only blanks may follow it.
    if (padding > 0) padding = 4;
  }
  // A group takes four characters, so "QUI" without its '=' ends mid-group.
  if (filled != 0) return Failure("The Base64 text ends within a group of four characters.");
  if (decoded.Bytes.empty()) return Failure("There is no Base64 text.");
  return decoded;
}

TDecodedBytes DecodeCharacters(std::string_view ansi, TTranslationType translation) {
  TDecodedBytes decoded;
  decoded.Bytes.resize(ansi.size());
  // The whole text is translated in one call; the loop then shows each byte back through the set
  // and compares it with its source character.
  TranslateBuffer(translation, reinterpret_cast<const std::uint8_t*>(ansi.data()), decoded.Bytes.data(),
                  static_cast<std::int32_t>(ansi.size()));
  // A character the set cannot hold comes back as some other one.
  for (std::size_t i = 0; i < ansi.size(); ++i)
    if (TranslateToDisplay(translation, '\0', false, decoded.Bytes[i]) != ansi[i])
      return Failure("Character " + std::to_string(i + 1) + " of the text has no byte in " +
                     std::string(CharacterSetName(translation)) + ".");
  return decoded;
}

// The names match the Character Set menu captions without their '&'.
std::string_view CharacterSetName(TTranslationType translation) {
  switch (translation) {
    case ttAnsi:
      return "ANSI (Windows)";
    case ttDos8:
      return "OEM (DOS)";
    case ttASCII:
      return "7-bit ASCII";
    case ttMac:
      return "Macintosh";
    case ttEBCDIC:
      return "EBCDIC";
  }
  // A value outside the five sets gives an empty name.
  return {};
}
