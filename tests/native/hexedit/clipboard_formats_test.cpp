/*
 * Checks the clipboard text formats against fixed tables of bytes and text. The first table drives
 * three checks: each format's text is exact, the length is known before encoding, and the hex and
 * Base64 text decode back to the same bytes. The piece test splits 1000 bytes several ways and
 * feeds the pieces to one TTextEncoder, writing straight into a buffer sized by EncodedLength. The
 * error tests pin the exact message for each kind of bad input and require that a failed read
 * returns no bytes. The character-set table checks each translation both ways, where shown and
 * stored bytes can differ.
 */
#include "hexedit/clipboard_formats.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

// One row of kTextCases; Text is both the expected encoding of Bytes and, for hex and Base64, the
// input that must decode back to Bytes.
struct TTextCase {
  TTextFormat Format;
  TBytes Bytes;
  std::string Text;
};

// The lengths follow from the rows. Hex is three characters a byte less the last space, so 3 bytes
// give 8. A C array is 6 characters a byte, or 2 for "{}" alone. Base64 is 4 characters for each
// started group of three: 4 zero bytes give 8 with two '='. The {0xFB, 0xFF, 0xBF} row splits into
// the 6-bit values 62, 63, 62, 63, covering both ends of the alphabet.
const TTextCase kTextCases[] = {
    {tfHex, {}, ""},
    {tfHex, {0x41}, "41"},
    {tfHex, {0x41, 0x42, 0x0A}, "41 42 0A"},
    {tfHex, {0x00, 0xFF, 0xab}, "00 FF AB"},
    {tfCArray, {}, "{}"},
    {tfCArray, {0x41}, "{0x41}"},
    {tfCArray, {0x41, 0x42}, "{0x41, 0x42}"},
    {tfCArray, {0x00, 0xFE, 0x0A}, "{0x00, 0xFE, 0x0A}"},
    {tfBase64, {}, ""},
    {tfBase64, {'f'}, "Zg=="},
    {tfBase64, {'f', 'o'}, "Zm8="},
    {tfBase64, {'f', 'o', 'o'}, "Zm9v"},
    {tfBase64, {'f', 'o', 'o', 'b', 'a', 'r'}, "Zm9vYmFy"},
    {tfBase64, {0xFB, 0xFF, 0xBF}, "+/+/"},
    {tfBase64, {0x00, 0x00, 0x00, 0x00}, "AAAAAA=="},
};

TEST(ClipboardText, EachFormatMakesItsTextAndSaysItsLengthFirst) {
  for (const TTextCase& c : kTextCases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(EncodeText(c.Format, c.Bytes), c.Text);
    // EncodedLength takes only a count, so the caller can size a buffer before any byte is
    // encoded.
    EXPECT_EQ(EncodedLength(c.Format, c.Bytes.size()), c.Text.size());
  }
}

TEST(ClipboardText, HexAndBase64ReadBackToTheirBytes) {
  for (const TTextCase& c : kTextCases) {
    // Empty rows are skipped because decoding empty text is an error, as the error table shows for
    // both "" in Base64 and blank hex.
    if (c.Bytes.empty()) continue;
    SCOPED_TRACE(c.Text);
    // The C-array rows go through DecodeHexText, so one reader must accept braces, "0x" and commas
    // as well as plain hex.
    const TDecodedBytes decoded = c.Format == tfBase64 ? DecodeBase64(c.Text) : DecodeHexText(c.Text);
    EXPECT_EQ(decoded.Error, "");
    EXPECT_EQ(decoded.Bytes, c.Bytes);
  }
}

// A large copy is encoded piece by piece straight into the clipboard's
// block: the pieces must join into exactly the text of the whole.
TEST(ClipboardText, PiecesJoinIntoTheTextOfTheWhole) {
  TBytes bytes(1000);
  // std::iota over uint8_t wraps at 256, so the 1000 bytes are 0 to 255 repeated.
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  for (const TTextFormat format : {tfHex, tfCArray, tfBase64, tfCharacters}) {
    // All three sizes are multiples of three, so Base64 groups never straddle pieces; 999 leaves a
    // last piece of one byte, and 3 makes hundreds of joins where separators must land exactly
    // once.
    for (const std::size_t piece : {std::size_t{3}, std::size_t{99}, std::size_t{999}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(format)) + " in pieces of " + std::to_string(piece));
      // The buffer is sized by EncodedLength alone, so the encoder must never write past the total
      // it announced.
      std::string joined(EncodedLength(format, bytes.size()), '\0');
      TTextEncoder encoder(format, bytes.size());
      std::size_t written = 0;
      for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t count = std::min(piece, bytes.size() - at);
        // Encode returns the characters it wrote, which moves the write position for the next
        // piece.
        written += encoder.Encode(std::span(bytes).subspan(at, count), joined.data() + written);
      }
      EXPECT_EQ(written, joined.size());
      EXPECT_EQ(joined, EncodeText(format, bytes));
    }
  }
}

TEST(ClipboardText, HexTextIsReadInTheFormsPeopleWriteIt) {
  const struct {
    const char* Text;
    TBytes Bytes;
  } cases[] = {
      {"41 42 0a", {0x41, 0x42, 0x0A}}, {"41420A", {0x41, 0x42, 0x0A}}, {"  41\r\n42\t0A\r\n", {0x41, 0x42, 0x0A}},
      {"{0x41, 0x42}", {0x41, 0x42}},   {"0X41,0x42", {0x41, 0x42}},    {"00 0x00", {0x00, 0x00}},
  };
  // Cases cover lower-case digits, no separators, CR/LF and tabs as spaces, the C-array form, an
  // upper-case 0X prefix, and a mix of bare and prefixed zero bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const TDecodedBytes decoded = DecodeHexText(c.Text);
    EXPECT_EQ(decoded.Error, "");
    EXPECT_EQ(decoded.Bytes, c.Bytes);
  }
}

TEST(ClipboardText, ReadingSaysWhatIsWrong) {
  const struct {
    TDecodedBytes Decoded;
    const char* Error;
  } cases[] = {
      {DecodeHexText("41 4G"), "'G' at character 5 is not a hex digit."},
      {DecodeHexText("41 4 2"), "The hex digit at character 4 stands alone; each byte takes two."},
      {DecodeHexText("41 4"), "The last hex digit stands alone; each byte takes two."},
      // Braces only as a pair around the whole; "0x" only where a byte begins.
      {DecodeHexText("{41 42"), "'{' at character 1 is not a hex digit."},
      {DecodeHexText("A0x1"), "'x' at character 3 is not a hex digit."},
      {DecodeHexText(" \r\n"), "There are no hex digits."},
      {DecodeHexText("Hello"), "'H' at character 1 is not a hex digit."},
      {DecodeBase64("Zm9v!"), "'!' at character 5 does not belong in Base64 here."},
      {DecodeBase64("Zg==Zg=="), "'Z' at character 5 does not belong in Base64 here."},
      {DecodeBase64("Zm9"), "The Base64 text ends within a group of four characters."},
      {DecodeBase64("="), "'=' at character 1 does not belong in Base64 here."},
      {DecodeBase64("A==="), "'=' at character 2 does not belong in Base64 here."},
      {DecodeBase64(""), "There is no Base64 text."},
      // A character the set cannot hold is named, not replaced.
      {DecodeCharacters("ab\xE9", ttASCII), "Character 3 of the text has no byte in 7-bit ASCII."},
      {DecodeCharacters("A\xE9", ttEBCDIC), "Character 2 of the text has no byte in EBCDIC."},
      {DecodeCharacters("[", ttEBCDIC), "Character 1 of the text has no byte in EBCDIC."},
      {DecodeCharacters("\x80", ttDos8), "Character 1 of the text has no byte in OEM (DOS)."},
  };
  // Each failure must leave Bytes empty, so a caller never gets part of the input.
  for (const auto& c : cases) {
    EXPECT_EQ(c.Decoded.Error, c.Error);
    EXPECT_TRUE(c.Decoded.Bytes.empty());
  }
}

// Characters through each character set, with the process's Western pages
// (ANSI 1252, OEM 437): the text shows what the character pane shows, and
// text reads back into the bytes the set stores for its characters.
struct TCharacterCase {
  // The set used in both directions.
  TTranslationType Translation;
  TBytes Bytes;
  // Shown is what EncodeText gives with '.' as the substitute, so NUL and bytes the set cannot
  // show become dots.
  std::string Shown;
  // Typed is text decoded back; it carries no substitute dots, which is why Stored can be shorter
  // than Bytes.
  std::string Typed;
  TBytes Stored;
};

// In the ASCII row, 0x82 is outside 7 bits and shows as '.', while a typed tab is stored as 0x09.
// In the EBCDIC row, 0x00 and 0xFF both show as dots and are left out of the typed text.
const TCharacterCase kCharacterCases[] = {
    {ttAnsi, {0x41, 0xE9, 0x00, 0x0D, 0x0A}, "A\xE9.\r\n", "A\xE9\r\n", {0x41, 0xE9, 0x0D, 0x0A}},
    {ttDos8, {0x41, 0x82, 0x00, 0x0A}, "A\xE9.\n", "A\xE9\n", {0x41, 0x82, 0x0A}},
    {ttASCII, {0x41, 0x82, 0x7A}, "A.z", "Az\t", {0x41, 0x7A, 0x09}},
    {ttMac, {0x41, 0x8E, 0x7A}, "A\xE9z", "A\xE9z", {0x41, 0x8E, 0x7A}},
    {ttEBCDIC, {0xC1, 0x81, 0xF0, 0x40, 0x00, 0xFF}, "Aa0 ..", "Aa0 ", {0xC1, 0x81, 0xF0, 0x40}},
};

TEST(ClipboardText, CharactersGoThroughEachCharacterSetBothWays) {
  for (const TCharacterCase& c : kCharacterCases) {
    SCOPED_TRACE(std::string(CharacterSetName(c.Translation)));
    // The fourth argument is the substitute character written for bytes the set cannot show.
    EXPECT_EQ(EncodeText(tfCharacters, c.Bytes, c.Translation, '.'), c.Shown);
    const TDecodedBytes decoded = DecodeCharacters(c.Typed, c.Translation);
    EXPECT_EQ(decoded.Error, "");
    EXPECT_EQ(decoded.Bytes, c.Stored);
  }
}

}  // namespace
