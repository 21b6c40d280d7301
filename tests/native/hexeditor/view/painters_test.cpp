// The painters on a recording canvas, without a control: a layout, a colour
// set and bytes held in memory are all they need.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hexeditor/view/painters.h"
#include "platform/headless/headless_host.h"

namespace {

using TTextCall = THeadlessCanvas::TTextCall;

// Bytes in memory; records which lines were asked for.
class TMemoryBytes final : public TByteSource {
 public:
  explicit TMemoryBytes(std::vector<std::uint8_t> bytes) : FBytes(std::move(bytes)) {}
  int DataSize() const override { return static_cast<int>(FBytes.size()); }
  // Rebuilds a copy of the bytes with count zero bytes appended, so a whole line read from any
  // start up to the data's end stays inside the buffer. Because FPadded is rebuilt on every call,
  // the pointer returned by an earlier call may no longer be usable. Each request is logged in
  // Lines so tests can check which line starts were read.
  const std::uint8_t* Line(int lineStart, int count) override {
    Lines.emplace_back(lineStart, count);
    // Room for a whole line past the data, as a read window has.
    FPadded = FBytes;
    FPadded.resize(FBytes.size() + static_cast<std::size_t>(count));
    return FPadded.data() + lineStart;
  }
  // Byte state comes only from the Changed and Selected sets that a test fills in.
  bool IsChanged(int position) const override { return Changed.contains(position); }
  bool IsSelected(int position) const override { return Selected.contains(position); }

  std::set<int> Changed;
  std::set<int> Selected;
  std::vector<std::pair<int, int>> Lines;

 private:
  std::vector<std::uint8_t> FBytes;
  std::vector<std::uint8_t> FPadded;
};

// Byte i holds the value i, so a painted digit reveals which byte position was read, as long as
// the position is below 256.
std::vector<std::uint8_t> Counting(int size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return bytes;
}

class Painters : public ::testing::Test {
 protected:
  // Paints one byte cell and gives what was drawn.
  TTextCall PaintByte(TByteSource& bytes, int col, int row, bool* shown = nullptr) {
    canvas.Texts.clear();
    const bool painted = PaintByteCell(Context(), bytes, look, col, row, Rect);
    if (shown) *shown = painted;
    EXPECT_EQ(canvas.Texts.size(), 1u) << "one text per cell";
    return canvas.Texts.empty() ? TTextCall{} : canvas.Texts.back();
  }
  TPaintContext Context() { return TPaintContext{canvas, layout, colors, FontColor}; }
  // Painted colours are recorded after the canvas resolves them, so expected colours go through
  // the same resolution.
  TColor Rgb(TColor color) const { return canvas.ColorToRGB(color); }

  // A cell rectangle 18 pixels wide and 18 pixels tall.
  static constexpr TRect Rect{18, 36, 36, 54};
  static constexpr TColor FontColor = 0x123456;
  THeadlessCanvas canvas;
  THexLayout layout{16, 2, false, {}, 40};
  TColors colors;
  TByteLook look;
};

TEST_F(Painters, ByteCellsShowTheirDigitOrCharacterAndNothingPastTheData) {
  TMemoryBytes bytes({0x4F, 'A', 0x00, ' ', 'z'});
  layout = layout.WithDataSize(5);
  struct Case {
    int col;
    bool swap;
    const char* text;
    bool shown;
  };
  // Byte 0 is 0x4F, so columns 2 and 3 give "4" and "F", reversed when nibbles are swapped.
  // Characters start at column 35 (2 + 32 digits + gap). Byte 2 is 0x00 and shows the mask.
  // Columns 12 and 13 (byte 5) and 40 (character of byte 5) lie past the 5 bytes of data.
  constexpr Case cases[] = {
      {2, false, "4", true}, {3, false, "F", true}, {2, true, "F", true},  {3, true, "4", true},
      {4, false, "4", true}, {5, false, "1", true}, {35, false, "O", true}, {36, false, "A", true},
      {37, false, ".", true},  // a control character shows the mask
      {38, false, " ", true},  // a space shows as itself
      {39, false, "z", true},  {12, false, " ", false}, {13, false, " ", false}, {40, false, " ", false},
  };
  for (const Case& c : cases) {
    look.SwapNibbles = c.swap;
    // Starting shown at the opposite of the expected value proves that PaintByteCell really set
    // it.
    bool shown = !c.shown;
    const TTextCall call = PaintByte(bytes, c.col, 0, &shown);
    EXPECT_EQ(call.Text, c.text) << c.col;
    EXPECT_EQ(shown, c.shown) << c.col;
    EXPECT_EQ(call.Rect, Rect);
    EXPECT_EQ(call.X, Rect.Left);
    EXPECT_EQ(call.Y, Rect.Top);
    // Cells that are not shown are blank text in the font colour on the plain background.
    if (!c.shown) {
      EXPECT_EQ(call.TextColor, FontColor) << c.col;
      EXPECT_EQ(call.BackColor, Rgb(colors.Background())) << c.col;
    }
  }
  // A new mask character replaces the dot for the same zero byte.
  look.MaskChar = '~';
  EXPECT_EQ(PaintByte(bytes, 37, 0).Text, "~");
}

// Each byte cell reads its line from the line's start, a line's worth at a
// time, so a read window covers the line with one load.
TEST_F(Painters, ByteCellsReadTheirWholeLineFromItsStart) {
  TMemoryBytes bytes(Counting(40));
  layout = layout.WithVariableLineLength(true).WithLineLength(0, 8);  // lines start at 0, 8, 24
  EXPECT_EQ(PaintByte(bytes, 2, 1).Text, "0");
  EXPECT_EQ(PaintByte(bytes, 3, 1).Text, "8") << "byte 8 opens line 1";
  EXPECT_EQ(PaintByte(bytes, 50, 1).Text, ".") << "byte 23 closes it";
  EXPECT_EQ(PaintByte(bytes, 4, 2).Text + PaintByte(bytes, 5, 2).Text, "19") << "byte 25";
  // All five reads ask for 16 bytes from the line's start, never from the painted byte itself.
  const std::vector<std::pair<int, int>> lines{{8, 16}, {8, 16}, {8, 16}, {24, 16}, {24, 16}};
  EXPECT_EQ(bytes.Lines, lines);
}

TEST_F(Painters, CellsPastAShortLineAreBlankThoughTheBytesExist) {
  TMemoryBytes bytes(Counting(40));
  layout = layout.WithVariableLineLength(true).WithLineLength(0, 8);
  bool shown = false;
  // Column 17 is byte 7's low digit, the last one inside the 8-byte line. Columns 18, 33, 43 and
  // 50 lie past it, and their bytes are blank and not shown.
  EXPECT_EQ(PaintByte(bytes, 17, 0, &shown).Text, "7");
  EXPECT_TRUE(shown);
  for (const int col : {18, 33, 43, 50}) {
    EXPECT_EQ(PaintByte(bytes, col, 0, &shown).Text, " ") << col;
    EXPECT_FALSE(shown) << col;
  }
}

TEST_F(Painters, ByteColoursFollowTheGroupTheChangeMarksAndTheSelection) {
  TMemoryBytes bytes(Counting(40));
  bytes.Changed = {1, 5};
  bytes.Selected = {2, 5, 6};
  struct Case {
    int bytesPerColumn;
    int col;
    TColor text;
    TColor back;
  };
  // In groups of two, a digit column c belongs to byte (c − 2) / 2, and groups alternate odd,
  // even, and so on starting from the first. A change outranks the group colours. A selection
  // swaps text and background, including the changed pair. Characters use the font colour, and a
  // selected character has it inverted.
  const Case cases[] = {
      {2, 2, colors.OddColumn(), colors.Background()},             // byte 0, first group
      {2, 5, colors.ChangedText(), colors.ChangedBackground()},    // byte 1, changed
      {2, 6, colors.InvertedEvenColumn(), colors.EvenColumn()},    // byte 2, second group, selected
      {2, 12, colors.ChangedBackground(), colors.ChangedText()},   // byte 5, changed and selected
      {2, 14, colors.InvertedEvenColumn(), colors.EvenColumn()},   // byte 6, fourth group, selected
      {2, 18, colors.OddColumn(), colors.Background()},            // byte 8, fifth group
      {1, 8, colors.EvenColumn(), colors.Background()},            // byte 3 alone in the fourth group
      {1, 6, colors.InvertedOddColumn(), colors.OddColumn()},      // byte 2, third group, selected
      {2, 35, FontColor, colors.Background()},                     // character of byte 0
      {2, 37, colors.Background(), FontColor},                     // character of byte 2, selected
      {2, 36, colors.ChangedText(), colors.ChangedBackground()},   // character of byte 1, changed
  };
  for (const Case& c : cases) {
    // The layout is replaced in each case, because the group size differs between cases.
    layout = layout.WithBytesPerColumn(c.bytesPerColumn);
    const TTextCall call = PaintByte(bytes, c.col, 0);
    EXPECT_EQ(call.TextColor, Rgb(c.text)) << c.col << " in groups of " << c.bytesPerColumn;
    EXPECT_EQ(call.BackColor, Rgb(c.back)) << c.col << " in groups of " << c.bytesPerColumn;
  }
}

TEST_F(Painters, OffsetCellsWriteTheirLinesStartPaddedToTheColumn) {
  // Lines start at 0, 8, 24, and so on. With 300 bytes the last of 20 rows starts at 8 + 18 × 16 =
  // 296 = 0x128, so the offsets take three hex digits.
  layout = THexLayout(16, 2, false, {}, 300).WithVariableLineLength(true).WithLineLength(0, 8);
  const TOffsetColumn offsets(odHex, layout.LineStart(layout.RowCount() - 1));
  for (const auto& [row, text] : {std::pair{0, "0x000:"}, std::pair{1, "0x008:"}, std::pair{2, "0x018:"}}) {
    canvas.Texts.clear();
    PaintOffsetCell(Context(), offsets, ':', row, Rect);
    ASSERT_EQ(canvas.Texts.size(), 1u);
    EXPECT_EQ(canvas.Texts[0].Text, text);
    EXPECT_EQ(canvas.Texts[0].TextColor, Rgb(colors.Offset()));
    EXPECT_EQ(canvas.Texts[0].BackColor, Rgb(colors.Background()));
  }
}

TEST_F(Painters, AnEmptyDocumentRowShowsOnlyItsOffset) {
  // An empty document's single row draws its offset "0:" only in the offset column. Every other
  // column gets three blank characters on the background.
  const TOffsetColumn offsets(odDec, 0);
  for (int col = 0; col < layout.ColCount(); ++col) {
    canvas.Texts.clear();
    PaintEmptyDocumentCell(Context(), offsets, ':', col, Rect);
    ASSERT_EQ(canvas.Texts.size(), 1u);
    EXPECT_EQ(canvas.Texts[0].Text, col == THexLayout::OffsetColumn ? "0:" : "   ") << col;
    EXPECT_EQ(canvas.Texts[0].BackColor, Rgb(colors.Background())) << col;
  }
}

TEST_F(Painters, MarkerDigitTakesASmallerArialAndGivesTheFontBack) {
  TFont font;
  font.Name = "Courier";
  font.SetSize(12);
  canvas.SetFont(font);
  // The Courier 12 font gives an Arial 9 marker digit. A marker value of -1 and a gap cell both
  // draw a blank in the original font, and the canvas font is restored afterwards.
  PaintMarkerCell(Context(), 3, Rect);
  PaintMarkerCell(Context(), -1, Rect);
  PaintGapCell(Context(), Rect);
  ASSERT_EQ(canvas.Texts.size(), 3u);
  EXPECT_EQ(canvas.Texts[0].Text, "3");
  EXPECT_EQ(canvas.Texts[0].Font.Name, "Arial");
  EXPECT_EQ(canvas.Texts[0].Font.Size(), 9);
  EXPECT_EQ(canvas.Texts[0].TextColor, Rgb(colors.PositionText()));
  EXPECT_EQ(canvas.Texts[0].BackColor, Rgb(colors.PositionBackground()));
  for (const std::size_t blank : {1u, 2u}) {
    EXPECT_EQ(canvas.Texts[blank].Text, " ");
    EXPECT_EQ(canvas.Texts[blank].Font, font);
    EXPECT_EQ(canvas.Texts[blank].TextColor, FontColor);
    EXPECT_EQ(canvas.Texts[blank].BackColor, Rgb(colors.Background()));
  }
  EXPECT_EQ(canvas.Font(), font);
}

TEST_F(Painters, SystemColoursAreResolvedBeforeDrawing) {
  TMemoryBytes bytes(Counting(40));
  // A system colour set for odd groups is resolved by the canvas to its window text colour. The
  // default background resolves to the window colour.
  colors.SetOddColumn(clWindowText);
  EXPECT_EQ(PaintByte(bytes, 2, 0).TextColor, THeadlessCanvas::WindowTextColor);
  EXPECT_EQ(PaintByte(bytes, 2, 0).BackColor, THeadlessCanvas::WindowColor);
}

TEST_F(Painters, TwinFrameIsOneCharacterWide) {
  const TRect wide{10, 20, 28, 38};  // a double-width cell
  // Focused, the frame is a focus rectangle over the first 9 pixels of the 18-pixel cell.
  // Unfocused, it is a frame in the cursor colour of the same size, and no further focus rectangle
  // is added.
  PaintTwinFrame(Context(), wide, 9, true);
  ASSERT_EQ(canvas.FocusRects.size(), 1u);
  EXPECT_EQ(canvas.FocusRects[0], (TRect{10, 20, 19, 38}));
  EXPECT_TRUE(canvas.Frames.empty());
  PaintTwinFrame(Context(), wide, 9, false);
  ASSERT_EQ(canvas.Frames.size(), 1u);
  EXPECT_EQ(canvas.Frames[0], (std::pair{TRect{10, 20, 19, 38}, colors.CursorFrame()}));
  EXPECT_EQ(canvas.FocusRects.size(), 1u);
}

}  // namespace
