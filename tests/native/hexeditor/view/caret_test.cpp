// The caret: its bitmap in each style, made when the focus arrives and gone
// when it leaves, and on its cell or parked while the view scrolls.
#include <gtest/gtest.h>

#include "hexeditor_fixture.h"

namespace {

// Which pixels of a 9 x 16 bitmap (9-pixel characters, 18-pixel rows) each
// style colours.
struct ShapeCase {
  const char* name;
  TCaretStyle style;
  bool (*coloured)(int x, int y);
};

// The predicates describe a full bitmap, the two left columns, and the last two of 16 rows. An
// ordinal beyond the named styles colours nothing.
constexpr ShapeCase kShapes[] = {
    {"csFull", csFull, [](int, int) { return true; }},
    {"csLeftLine", csLeftLine, [](int x, int) { return x < 2; }},
    {"csBottomLine", csBottomLine, [](int, int y) { return y >= 14; }},
    {"ordinal 3", static_cast<TCaretStyle>(3), [](int, int) { return false; }},
};

class Caret : public HexEditorWindow {
 protected:
  Caret() { Load(1024); }

  TPoint CornerOf(int col, int row) const {
    const TRect cell = hex.CellRect(col, row);
    return {cell.Left, cell.Top};
  }
};

TEST_F(Caret, FocusMakesTheCaretOfEachStylePixelByPixel) {
  ASSERT_EQ(hex.CharWidth(), 9);
  ASSERT_EQ(hex.RowHeight(), 18);
  for (const ShapeCase& shape : kShapes) {
    // The focus leaves and returns, so each style gets a newly made caret.
    host.RemoveFocus();
    hex.SetCaretStyle(shape.style);
    host.SetFocus();
    const TCaretBitmap& caret = host.CaretShape;
    ASSERT_EQ(caret.Width, 9) << shape.name;
    ASSERT_EQ(caret.Height, 16) << shape.name;
    EXPECT_EQ(caret, hex.CaretBitmap()) << shape.name;
    // Navy is 0x800000, and xor with white gives 0x7FFFFF. Uncoloured pixels stay black, which
    // leaves the screen untouched under xor.
    for (int y = 0; y < caret.Height; ++y)
      for (int x = 0; x < caret.Width; ++x)
        // Navy through exclusive-or with white, to show navy over white.
        EXPECT_EQ(caret.Pixel(x, y), shape.coloured(x, y) ? 0x7FFFFFu : clBlack)
            << shape.name << " at (" << x << ", " << y << ")";
  }
}

TEST_F(Caret, CaretPartFollowsTheCursorFrameColour) {
  hex.Colors().SetCursorFrame(clRed);
  host.SetFocus();
  // clRed is 0x0000FF, which xor white turns into 0xFFFF00. Pixel (4, 8) lies inside the default
  // full caret.
  EXPECT_EQ(host.CaretShape.Pixel(4, 8), 0xFFFF00u);
  // A system colour is shown as the colour it stands for.
  host.RemoveFocus();
  hex.Colors().SetCursorFrame(clWindow);
  host.SetFocus();
  // A system colour is first resolved to the window colour, then xored.
  EXPECT_EQ(host.CaretShape.Pixel(4, 8), THeadlessCanvas::WindowColor ^ 0xFFFFFFu);
}

TEST_F(Caret, ExistsOnlyWhileFocusedAndWaitsParkedForThePaint) {
  hex.SetSelStart(100);
  EXPECT_FALSE(host.CaretExists);
  host.ClearRecords();
  host.SetFocus();
  EXPECT_TRUE(host.CaretExists);
  EXPECT_TRUE(host.CaretVisible);
  // The caret is made at the parking point and reaches the corner of the current cell only when
  // the paint runs.
  EXPECT_EQ(host.CaretPos, CaretParking);
  EXPECT_GT(host.WholeInvalidations, 0);
  host.Paint();
  EXPECT_EQ(host.CaretPos, CornerOf(hex.Col(), hex.Row()));

  host.ClearRecords();
  host.RemoveFocus();
  EXPECT_FALSE(host.CaretExists);
  EXPECT_FALSE(host.CaretVisible);
  EXPECT_GT(host.WholeInvalidations, 0) << "the twin frame goes";
}

TEST_F(Caret, LosingTheFocusEndsASelectionDrag) {
  // Columns 12 and 16 are the first digits of bytes 5 and 7 on row 0.
  const TPoint from = CenterOf(hex, 12, 0);
  host.PressMouse(TMouseButton::mbLeft, from);
  host.MoveMouse(CenterOf(hex, 16, 0));
  ASSERT_TRUE(hex.Selecting());
  host.RemoveFocus();
  EXPECT_FALSE(hex.Selecting());
  EXPECT_EQ(hex.SelStart(), 5) << "what was selected stays";
  EXPECT_EQ(hex.SelEnd(), 7);
}

TEST_F(Caret, StyleWriteRemakesTheCaretOnlyWhenFocusedAndChanged) {
  host.SetFocus();
  const int made = host.CaretsCreated;
  host.Paint();
  host.ClearRecords();
  hex.SetCaretStyle(csFull);
  // Writing the style it already has neither rebuilds the caret nor repaints.
  EXPECT_EQ(host.CaretsCreated, made) << "the same style again";
  EXPECT_EQ(host.WholeInvalidations, 0);

  hex.SetCaretStyle(csBottomLine);
  EXPECT_EQ(host.CaretsCreated, made + 1);
  EXPECT_EQ(host.CaretShape.Pixel(0, 0), clBlack);
  // A rebuilt caret starts parked again, and the whole view is invalidated so that the paint can
  // place it.
  EXPECT_EQ(host.CaretPos, CaretParking);
  EXPECT_TRUE(host.CaretVisible);
  EXPECT_GT(host.WholeInvalidations, 0);

  host.RemoveFocus();
  // Without the focus, the write only stores the style.
  hex.SetCaretStyle(csLeftLine);
  EXPECT_EQ(host.CaretsCreated, made + 1) << "no caret without the focus";
  EXPECT_EQ(hex.CaretStyle(), csLeftLine);
  host.SetFocus();
  EXPECT_NE(host.CaretShape.Pixel(0, 0), clBlack) << "the stored style at the next focus";
  EXPECT_EQ(host.CaretShape.Pixel(5, 0), clBlack);
}

// Scrolling by the bar or by the wheel: the caret stays on its cell while
// the cell is in view, and is parked while it is not.
TEST_F(Caret, FollowsItsCellWhileScrollingAndParksOutOfView) {
  host.SetFocus();
  hex.MoveColRow(12, 12, true, true);  // twenty rows in view
  const auto scroll = [&](int code, int position = 0) {
    // The scroll code goes in the first message parameter, and the thumb position in the second.
    TMessage message{msg::VScroll, static_cast<std::uintptr_t>(code), position, 0};
    hex.WndProc(message);
  };
  struct Step {
    const char* name;
    std::function<void()> act;
    bool inView;
  };
  // The bar steps move the top by one row, to row 40, and back to 0. Three wheel notches move 9
  // rows, from 0 to 9. A half notch is held back. One and a half more complete two notches, or 6
  // rows, so the top reaches 15, past row 12.
  const Step kSteps[] = {
      {"bar one line down", [&] { scroll(sb::LineDown); }, true},
      {"bar far down", [&] { scroll(sb::ThumbPosition, 40); }, false},
      {"bar back to the top", [&] { scroll(sb::Top); }, true},
      {"wheel three notches towards the user", [&] { host.TurnWheel(-3 * WheelDelta); }, true},
      {"wheel a half notch more scrolls nothing yet", [&] { host.TurnWheel(-WheelDelta / 2); }, true},
      {"wheel two halves more", [&] { host.TurnWheel(-3 * WheelDelta / 2); }, false},
  };
  int lastTop = hex.TopRow();
  for (const Step& step : kSteps) {
    step.act();
    EXPECT_EQ(hex.CellRect(12, 12).IsEmpty(), !step.inView) << step.name;
    EXPECT_EQ(host.CaretPos, step.inView ? CornerOf(12, 12) : CaretParking) << step.name;
    // Scrolling moves only the view, never the current cell.
    EXPECT_EQ(hex.Row(), 12) << step.name << ": scrolling leaves the current cell";
    if (std::string_view(step.name).starts_with("wheel three")) {
      EXPECT_EQ(hex.TopRow(), lastTop + 9) << "three rows a notch";
    }
    lastTop = hex.TopRow();
  }
}

}  // namespace
