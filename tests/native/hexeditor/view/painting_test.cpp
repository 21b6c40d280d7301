// Cell painting through a recording canvas: the texts of each kind of cell,
// the colours by byte state, the marker digit's font, and the caret's marks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hexeditor/view/painters.h"
#include "hexeditor_fixture.h"

namespace {

using TTextCall = THeadlessCanvas::TTextCall;

TEST(MarkerFontSize, IsThreeQuartersWithTiesToEven) {
  constexpr std::pair<int, int> kSizes[] = {{12, 9}, {10, 8}, {14, 10}, {11, 8}, {6, 4}, {2, 2}, {13, 10}, {8, 6}};
  for (const auto& [size, marker] : kSizes) EXPECT_EQ(MarkerFontSize(size), marker) << size;
}

TEST(HexDigitOfCell, FirstColumnShowsTheHighNibbleUnlessSwapped) {
  EXPECT_EQ(HexDigitOfCell(0x4F, 2, false), '4');
  EXPECT_EQ(HexDigitOfCell(0x4F, 3, false), 'F');
  EXPECT_EQ(HexDigitOfCell(0x4F, 2, true), 'F');
  EXPECT_EQ(HexDigitOfCell(0x4F, 3, true), '4');
  // Every value, in both columns of any byte of a line.
  for (int value = 0; value < 256; ++value) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", value);
    const auto byte = static_cast<std::uint8_t>(value);
    EXPECT_EQ((std::string{HexDigitOfCell(byte, 30, false), HexDigitOfCell(byte, 31, false)}), hex);
    EXPECT_EQ((std::string{HexDigitOfCell(byte, 31, true), HexDigitOfCell(byte, 30, true)}), hex);
  }
}

// The colours of a byte cell for every state, with the control's initial colour set.
TEST(ByteCellColors, FollowChangedThenGroupThenSelection) {
  const TColors colors;
  const TColor font = 0x123456;
  struct Case {
    const char* name;
    TByteCellState state;
    TCellColors expected;
  };
  const Case kCases[] = {
      {"hex, odd group", {false, true, false, false}, {colors.OddColumn(), colors.Background()}},
      {"hex, even group", {false, false, false, false}, {colors.EvenColumn(), colors.Background()}},
      {"character", {true, true, false, false}, {font, colors.Background()}},
      {"changed hex", {false, true, true, false}, {colors.ChangedText(), colors.ChangedBackground()}},
      {"changed character", {true, false, true, false}, {colors.ChangedText(), colors.ChangedBackground()}},
      {"selected hex, odd group", {false, true, false, true}, {colors.InvertedOddColumn(), colors.OddColumn()}},
      {"selected hex, even group", {false, false, false, true}, {colors.InvertedEvenColumn(), colors.EvenColumn()}},
      {"selected character", {true, true, false, true}, {colors.Background(), font}},
      {"selected changed hex", {false, false, true, true}, {colors.ChangedBackground(), colors.ChangedText()}},
      {"selected changed character", {true, true, true, true}, {colors.ChangedBackground(), colors.ChangedText()}},
  };
  for (const Case& c : kCases) EXPECT_EQ(ByteCellColors(colors, font, c.state), c.expected) << c.name;
  // With the initial colours a selected digit of the first group is yellow on blue.
  EXPECT_EQ(ByteCellColors(colors, font, {false, true, false, true}), (TCellColors{0x00FFFF, 0xFF0000}));
}

// A focused control in a roomy window; Paint records every text drawn.
class Painting : public HexEditorWindow {
 protected:
  // The text calls whose rectangle is the cell's.
  std::vector<TTextCall> CallsAt(int col, int row) const {
    std::vector<TTextCall> calls;
    for (const TTextCall& call : host.Canvas.Texts)
      if (call.Rect == hex.CellRect(col, row)) calls.push_back(call);
    return calls;
  }
  // The one text painted in a cell.
  TTextCall CallAt(int col, int row) const {
    const auto calls = CallsAt(col, row);
    EXPECT_EQ(calls.size(), 1u) << "cell (" << col << ", " << row << ")";
    return calls.empty() ? TTextCall{} : calls.front();
  }
  std::string TextAt(int col, int row) const { return CallAt(col, row).Text; }

  void Repaint() {
    host.ClearRecords();
    host.Paint();
  }

  TColor Rgb(TColor color) const { return host.Canvas.ColorToRGB(color); }
};

TEST_F(Painting, OffsetsOfAThreeHundredByteDocumentInEveryStyle) {
  Load(300);
  struct Case {
    TOffsetDisplayStyle style;
    int offsetChars;
    const char* first;
    const char* second;
    const char* last;
  };
  constexpr Case kCases[] = {
      {odHex, 6, "0x000:", "0x010:", "0x120:"},
      {odDec, 4, "  0:", " 16:", "288:"},
      {odOctal, 7, "o 0000:", "o 0020:", "o 0440:"},
      {odNone, 0, " ", " ", " "},
  };
  for (const Case& c : kCases) {
    hex.SetOffsetDisplay(c.style);
    ASSERT_EQ(hex.OffsetChars(), c.offsetChars);
    ASSERT_EQ(hex.RowCount(), 19);
    if (c.style == odNone) {
      // The column has no width, so nothing of it is in view.
      Repaint();
      EXPECT_TRUE(CallsAt(0, 0).empty());
      continue;
    }
    Repaint();
    EXPECT_EQ(TextAt(0, 0), c.first);
    EXPECT_EQ(TextAt(0, 1), c.second);
    EXPECT_EQ(TextAt(0, 18), c.last);
    for (int row = 0; row < hex.RowCount(); ++row) {
      const TTextCall call = CallAt(0, row);
      EXPECT_EQ(static_cast<int>(call.Text.size()), c.offsetChars) << row;
      EXPECT_EQ(call.TextColor, Rgb(hex.Colors().Offset()));
      EXPECT_EQ(call.BackColor, Rgb(hex.Colors().Background()));
    }
  }
  hex.SetOffsetDisplay(odHex);
  hex.SetOffsetSeparator(' ');
  Repaint();
  EXPECT_EQ(TextAt(0, 0), "0x000 ");
}

TEST_F(Painting, EmptyDocumentShowsItsOneOffsetAndPutsTheCaretOnTheFirstDigit) {
  hex.CreateEmptyFile("Untitled");
  host.SetFocus();
  constexpr std::pair<TOffsetDisplayStyle, const char*> kOffsets[] = {
      {odHex, "0x0:"}, {odDec, "0:"}, {odOctal, "o 0:"}};
  for (const auto& [style, text] : kOffsets) {
    hex.SetOffsetDisplay(style);
    Repaint();
    EXPECT_EQ(TextAt(0, 0), text);
    for (int col = 1; col < hex.ColCount(); ++col) {
      const TTextCall call = CallAt(col, 0);
      EXPECT_EQ(call.Text, "   ") << col;
      EXPECT_EQ(call.BackColor, Rgb(hex.Colors().Background())) << col;
    }
    EXPECT_EQ(host.CaretPos, (TPoint{hex.CellRect(2, 0).Left, hex.CellRect(2, 0).Top}));
  }
}

TEST_F(Painting, DigitsAndCharactersOfEachByte) {
  LoadDocument(hex, std::string_view("\x4F" "A\x00 z", 5));
  Repaint();
  EXPECT_EQ(TextAt(2, 0) + TextAt(3, 0), "4F");
  EXPECT_EQ(TextAt(4, 0) + TextAt(5, 0), "41");
  EXPECT_EQ(TextAt(35, 0), "O");
  EXPECT_EQ(TextAt(36, 0), "A");
  EXPECT_EQ(TextAt(37, 0), ".") << "a white space shows the mask character";
  EXPECT_EQ(TextAt(39, 0), "z");
  // Past the data, and the gap: blank in the background colour.
  for (const int col : {12, 13, 34, 40, 50}) {
    EXPECT_EQ(TextAt(col, 0), " ") << col;
    EXPECT_EQ(CallAt(col, 0).BackColor, Rgb(hex.Colors().Background())) << col;
  }

  hex.SetSwapNibbles(true);
  hex.SetMaskChar('~');
  Repaint();
  EXPECT_EQ(TextAt(2, 0) + TextAt(3, 0), "F4");
  EXPECT_EQ(TextAt(37, 0), "~");
}

TEST_F(Painting, EveryCellIsOneTextOverItsWholeRectangle) {
  Load(64);
  Repaint();
  for (int row = 0; row < hex.RowCount(); ++row)
    for (int col = 0; col < hex.ColCount(); ++col) {
      const TTextCall call = CallAt(col, row);
      EXPECT_EQ(call.X, call.Rect.Left);
      EXPECT_EQ(call.Y, call.Rect.Top);
    }
  // A double-width column's empty half is the cell's background too.
  EXPECT_EQ(CallAt(5, 0).Rect.Width(), 2 * hex.CharWidth());
}

TEST_F(Painting, ColoursFollowTheColumnGroupAndTheSelection) {
  Load(64);
  hex.SetSelStart(2);
  hex.SetSelEnd(3);
  Repaint();
  const TColors& colors = hex.Colors();
  struct Case {
    int col;
    TColor text;
    TColor back;
  };
  const Case kCases[] = {
      {2, colors.OddColumn(), colors.Background()},            // byte 0: first group
      {5, colors.OddColumn(), colors.Background()},            // byte 1: first group
      {6, colors.InvertedEvenColumn(), colors.EvenColumn()},   // byte 2: second group, selected
      {9, colors.InvertedEvenColumn(), colors.EvenColumn()},   // byte 3
      {10, colors.OddColumn(), colors.Background()},           // byte 4: third group
      {14, colors.EvenColumn(), colors.Background()},          // byte 6: fourth group
      {35, hex.Font.Color, colors.Background()},               // character of byte 0
      {37, colors.Background(), hex.Font.Color},               // character of byte 2, selected
  };
  for (const Case& c : kCases) {
    const TTextCall call = CallAt(c.col, 0);
    EXPECT_EQ(call.TextColor, Rgb(c.text)) << c.col;
    EXPECT_EQ(call.BackColor, Rgb(c.back)) << c.col;
  }
  // Another group size moves the colours with it.
  hex.SetBytesPerColumn(1);
  Repaint();
  EXPECT_EQ(CallAt(4, 0).TextColor, Rgb(colors.EvenColumn()));
}

TEST_F(Painting, MarkerDigitIsTheLowestInASmallerArialAndTheFontComesBack) {
  Load(64);
  hex.SetMarker(7, 1);
  hex.SetMarker(3, 1);
  hex.SetMarker(5, 2);
  Repaint();
  const TTextCall marker = CallAt(1, 1);
  EXPECT_EQ(marker.Text, "3");
  EXPECT_EQ(marker.Font.Name, "Arial");
  EXPECT_EQ(marker.Font.Size(), 9);
  EXPECT_EQ(marker.TextColor, Rgb(hex.Colors().PositionText()));
  EXPECT_EQ(marker.BackColor, Rgb(hex.Colors().PositionBackground()));
  EXPECT_EQ(TextAt(1, 2), "5");
  EXPECT_EQ(TextAt(1, 0), " ");
  // Every other text is in the control's own font again.
  for (const TTextCall& call : host.Canvas.Texts) {
    if (call.Rect == hex.CellRect(1, 1) || call.Rect == hex.CellRect(1, 2)) continue;
    EXPECT_EQ(call.Font.Name, "Courier") << call.Text;
    EXPECT_EQ(call.Font.Size(), 12) << call.Text;
  }
  EXPECT_EQ(host.Canvas.Font(), hex.Font);
}

TEST_F(Painting, CaretAndTwinFrameOnlyWhileFocused) {
  Load(64);
  hex.MoveColRow(13, 1, true, true);  // byte 21, second column; its character is column 40
  host.SetFocused(false);
  host.CaretPos = {-7, -7};
  Repaint();
  EXPECT_TRUE(host.Canvas.FocusRects.empty());
  EXPECT_TRUE(host.Canvas.Frames.empty());
  EXPECT_EQ(host.CaretPos, (TPoint{-7, -7})) << "another window's caret";

  host.SetFocused(true);
  Repaint();
  const TRect twin = hex.CellRect(40, 1);
  ASSERT_EQ(host.Canvas.FocusRects.size(), 1u);
  EXPECT_EQ(host.Canvas.FocusRects[0], (TRect{twin.Left, twin.Top, twin.Left + hex.CharWidth(), twin.Bottom}));
  EXPECT_EQ(host.CaretPos, (TPoint{hex.CellRect(13, 1).Left, hex.CellRect(13, 1).Top}));

  // Without the focus frame, an outline in the caret's colour; from the
  // character pane, on the byte's first digit, one character wide.
  hex.SetFocusFrame(false);
  hex.MoveColRow(40, 1, true, true);
  Repaint();
  EXPECT_TRUE(host.Canvas.FocusRects.empty());
  const TRect digit = hex.CellRect(12, 1);
  ASSERT_EQ(host.Canvas.Frames.size(), 1u);
  EXPECT_EQ(host.Canvas.Frames[0].first, (TRect{digit.Left, digit.Top, digit.Left + hex.CharWidth(), digit.Bottom}));
  EXPECT_EQ(host.Canvas.Frames[0].second, hex.Colors().CursorFrame());
}

TEST_F(Painting, CellsPastAShortLineAreBlank) {
  Load(40);
  hex.SetVariableLineLength(true);
  hex.SetLineLength(0, 8);
  Repaint();
  EXPECT_EQ(TextAt(17, 0), "7") << "byte 7, the line's last";
  EXPECT_EQ(TextAt(18, 0), " ");
  EXPECT_EQ(TextAt(43, 0), " ");
  EXPECT_EQ(TextAt(2, 1) + TextAt(3, 1), "08") << "the next line starts at byte 8";
}

}  // namespace
