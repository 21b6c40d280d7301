// Changing the bytes per line rebuilds the grid under a caret that stays on
// its byte and pane, and a selection that stays as it was.
#include <gtest/gtest.h>

#include "hexeditor_fixture.h"
#include "expect_error.h"

namespace {

class BytesPerLine : public HexEditorWindow {
 protected:
  // 100 bytes at 16 per line give 7 rows. The cases use byte 53, which is index 5 of row 3.
  BytesPerLine() { Load(100); }
};

TEST_F(BytesPerLine, CaretKeepsItsByteAndPaneAndTheSelectionStays) {
  struct Case {
    TGridCoord clicked;  // on byte 53
    int bytesPerLine;
    TGridCoord landed;
  };
  // A character column is 2 + 2 × bytesPerLine + 1 + k: 35 + k at 16 per line, 19 + k at 8. So
  // byte 53 = 6 × 8 + 5 lands at column 24 on row 6. At 256 per line it sits at hex column 2 × 53
  // + 2 = 108 on row 0, and at 1 per line at column 5 on row 53.
  constexpr Case cases[] = {
      {{40, 3}, 8, {24, 6}},  // character pane
      {{13, 3}, 8, {12, 6}},  // second hex column: the byte's first column
      {{12, 3}, 256, {108, 0}},
      {{40, 3}, 1, {5, 53}},
  };
  for (const auto& c : cases) {
    hex.SetBytesPerLine(16);
    // Starting 3 character columns or 6 hex columns to the left begins the drag on byte 50.
    Drag({{c.clicked.X - (c.clicked.X > 34 ? 3 : 6), c.clicked.Y}, c.clicked});  // bytes 50 to 53
    ASSERT_EQ(hex.SelStart(), 50);
    ASSERT_EQ(hex.SelEnd(), 53);
    host.ClearRecords();
    hex.SetBytesPerLine(c.bytesPerLine);
    EXPECT_EQ(Caret(), c.landed) << c.bytesPerLine;
    EXPECT_EQ(hex.CaretPosition(), 53);
    EXPECT_EQ(hex.SelStart(), 50);
    EXPECT_EQ(hex.SelEnd(), 53);
    EXPECT_EQ(hex.SelAnchor(), 50);
    EXPECT_EQ(host.WindowUpdateLocks, 1);
    EXPECT_FALSE(host.WindowUpdateLocked) << "painting released again";
  }
}

TEST_F(BytesPerLine, TheCaretKeepsItsByteWhenLinesHadLengthsOfTheirOwn) {
  Load(41);
  hex.SetVariableLineLength(true);
  hex.SetLineLength(0, 8);
  hex.SetSelStart(10);
  ASSERT_EQ(Caret(), (TGridCoord{6, 1})) << "byte 10, the third of line 1";
  hex.SetBytesPerLine(8);
  EXPECT_EQ(hex.CaretPosition(), 10);
}

TEST_F(BytesPerLine, TheCurrentValueDoesNothing) {
  Click(40, 3);
  host.ClearRecords();
  hex.SetBytesPerLine(16);
  EXPECT_EQ(host.WindowUpdateLocks, 0);
  EXPECT_EQ(host.WholeInvalidations, 0);
  EXPECT_TRUE(host.InvalidatedRects.empty());
  EXPECT_EQ(Caret(), (TGridCoord{40, 3}));
}

TEST_F(BytesPerLine, BadValuesAreRefusedBeforeAnythingChanges) {
  host.ClearRecords();
  for (int bad : {0, -1, 257}) {
    // Only 1 to 256 bytes per line are accepted. The error names the rejected value.
    ExpectError([&] { hex.SetBytesPerLine(bad); }, "Invalid BytesPerLine argument", std::to_string(bad));
  }
  EXPECT_EQ(host.WindowUpdateLocks, 0);
  EXPECT_EQ(hex.BytesPerLine(), 16);
}

TEST_F(BytesPerLine, IndividualLineLengthsAreDropped) {
  hex.SetVariableLineLength(true);
  hex.SetLineLength(0, 5);
  hex.SetBytesPerLine(10);
  EXPECT_FALSE(hex.VariableLineLength());
  EXPECT_EQ(hex.LineStart(1), 10);
  EXPECT_EQ(hex.RowCount(), 10);
  // At 10 per line, 100 bytes fill 10 rows across 2 + 20 + 1 + 10 = 33 columns.
  EXPECT_EQ(hex.ColCount(), 33);
  EXPECT_EQ(hex.HexColumns(), 20);
}

}  // namespace
