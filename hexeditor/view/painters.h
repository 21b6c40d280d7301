// One painter per kind of column: offset, marker, gap and bytes (the hex
// and the character pane), plus an empty document's row and the frame on
// the caret's twin cell. Each draws one cell with one text output over its
// whole rectangle, from the layout, the colours and what it is given to
// show; none of them knows the control, so each can be checked on a
// recording canvas alone.
#pragma once

#include <cstdint>
#include <string_view>

#include "hexeditor/document/translation.h"
#include "hexeditor/layout/hex_layout.h"
#include "hexeditor/layout/offset_column.h"
#include "hexeditor/view/colors.h"
#include "platform/types.h"
#include "platform/ui/host.h"

// What the byte painter reads: the bytes and whether each is changed or
// selected. Nothing reached through it changes the document.
class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual int DataSize() const = 0;
  // The bytes from lineStart on, at least count of them or up to the end of
  // the data; valid until the next call. A painted line asks for its own
  // start each time, so that reading a line costs one load.
  virtual const std::uint8_t* Line(int lineStart, int count) = 0;
  virtual bool IsChanged(int position) const = 0;
  virtual bool IsSelected(int position) const = 0;
};

// What the painters draw with, for one paint.
struct TPaintContext {
  TCanvas& Canvas;
  const THexLayout& Layout;
  const TColors& Colors;
  // The text colour of characters and of the blank cells.
  TColor FontColor = clWindowText;
};

// How bytes show: which nibble comes first and how a byte reads as a character.
struct TByteLook {
  bool SwapNibbles = false;
  TTranslationType Translation = ttAnsi;
  char MaskChar = '.';
  bool MaskWhiteSpaces = true;
};

// One cell's text from its top-left corner, over the background of the
// whole rectangle and clipped to it; system colours are resolved first.
void PaintCellText(TCanvas& canvas, const TRect& rect, std::string_view text, TColor textColor, TColor backColor);

// ---- The painters.
// An empty document's one row: the offset of its start in column 0, blank
// cells elsewhere, all on the background.
void PaintEmptyDocumentCell(const TPaintContext& paint, const TOffsetColumn& offsets, char separator, int col,
                            const TRect& rect);
void PaintOffsetCell(const TPaintContext& paint, const TOffsetColumn& offsets, char separator, int row,
                     const TRect& rect);
// marker: the lowest marker set to the row, or -1 for a blank cell.
void PaintMarkerCell(const TPaintContext& paint, int marker, const TRect& rect);
void PaintGapCell(const TPaintContext& paint, const TRect& rect);
// A cell of either pane: its digit or character in the byte's colours, or
// blank past the data and past a short line's end. True when it shows a byte.
bool PaintByteCell(const TPaintContext& paint, TByteSource& bytes, const TByteLook& look, int col, int row,
                   const TRect& rect);
// The frame that marks the caret's twin cell, one character wide: the
// focus rectangle, or an outline in the cursor frame colour.
void PaintTwinFrame(const TPaintContext& paint, const TRect& rect, int charWidth, bool focusFrame);

// ---- The rules behind them.
// The digit that a hex column shows of its byte.
char HexDigitOfCell(std::uint8_t value, int col, bool swapNibbles);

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
