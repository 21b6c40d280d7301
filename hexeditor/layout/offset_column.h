// The offset column: how wide it is and what each line's offset reads, from
// one rule per style, so that the width always holds the longest text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TOffsetDisplayStyle : std::uint8_t { odHex, odDec, odOctal, odNone };
using enum TOffsetDisplayStyle;

// Octal digits with one leading "0": 0 gives "00", 8 gives "010".
std::string IntToOctal(int value);

// text with fill put in front until it is width characters long; a longer
// text comes back as it is.
std::string PadLeft(char fill, std::string_view text, int width);

class TOffsetColumn {
 public:
  // Not laid out yet: -1 characters.
  TOffsetColumn() = default;
  // The column of a document whose last line starts at lastLineStart.
  TOffsetColumn(TOffsetDisplayStyle style, int lastLineStart);

  TOffsetDisplayStyle Style() const { return FStyle; }
  // The prefix ("0x", "o " or none), the last line start's digits and the
  // one-character separator; 0 for odNone. Unknown styles count as octal.
  int Chars() const { return FChars; }
  // A line's offset cell: "0x" and zero-padded upper-case hex digits,
  // space-padded decimal or "o " and zero-padded octal, each Chars long
  // with the separator last; a single space for odNone, nothing for any
  // other style.
  std::string Text(int lineStart, char separator) const;
  // The offset cell of an empty document's one row; three spaces where
  // there is no offset to show.
  std::string EmptyDocumentText(char separator) const;

 private:
  TOffsetDisplayStyle FStyle = odHex;
  int FChars = -1;
};
