// What a cell shows, as pure functions of the values it is drawn from: the
// texts of the offset, marker and byte cells, and the colours of a byte cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "hexeditor/view/colors.h"
#include "hexeditor/layout/hex_layout.h"
#include "platform/types.h"

// text with fill put in front until it is width characters long; a longer
// text comes back as it is.
std::string PadLeft(char fill, std::string_view text, int width);

// The offset cell of a line: "0x" and zero-padded upper-case hex digits,
// space-padded decimal or "o " and zero-padded octal, each filling
// offsetChars with the separator last; a single space for odNone, nothing
// for any other style.
std::string OffsetText(TOffsetDisplayStyle style, int lineStart, int offsetChars, char separator);
// The offset cell of an empty document's one row; three spaces where there
// is no offset to show.
std::string EmptyDocumentOffsetText(TOffsetDisplayStyle style, char separator);

// The digit that a hex column shows of its byte: the high nibble where the
// column's place in its pair (0 the first) equals highNibbleOffset.
char HexDigitOfCell(std::uint8_t value, int col, int highNibbleOffset);

// The point size of a marker digit's font: three quarters of the control's,
// ties rounded to the even size (12 gives 9, 10 gives 8, 14 gives 10).
int MarkerFontSize(int size);

struct TByteCellState {
  bool InCharPane = false;
  // In the 1st, 3rd, 5th ... group of BytesPerColumn bytes of its line.
  bool InOddColumnGroup = false;
  bool Changed = false;
  bool Selected = false;
};

struct TCellColors {
  TColor Text = 0;
  TColor Back = 0;
  bool operator==(const TCellColors&) const = default;
};

// A byte cell's colours, by precedence: a changed byte in the changed
// colours, a hex digit in its column group's colour, a character in the
// font's; selection exchanges text and background, and an unchanged hex
// digit then takes its group colour's inverse as text.
TCellColors ByteCellColors(const TColors& colors, TColor fontColor, const TByteCellState& state);
