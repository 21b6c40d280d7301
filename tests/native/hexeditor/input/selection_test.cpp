// Selection by mouse and by code, Seek, and the repaint a selection change
// asks for. A 64-byte document: four full rows of 16.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hexeditor_fixture.h"
#include "expect_error.h"

namespace {


// Fixture over a fresh 64-byte document, 16 bytes per row, so byte k of a row has hex columns 2k +
// 2 and 2k + 3 and character column 35 + k.
class Selection : public HexEditorWindow {
 protected:
  Selection() { Load(64); }

  // Cell of a byte's first hex column; CharCell gives its single character column.
  TGridCoord HexCell(int position) { return hex.CellOfPosition(position, false); }
  TGridCoord CharCell(int position) { return hex.CellOfPosition(position, true); }

  // Every cell the mouse crosses going from one byte to another along a pane.
  std::vector<TGridCoord> Path(int from, int to, bool charPane) {
    std::vector<TGridCoord> cells;
    const int step = to >= from ? 1 : -1;
    // Example, Path(5, 7, false): byte 5 gives (12,0), byte 6 gives (14,0) and (15,0), byte 7 only
    // (16,0) because it is the target, then (13,0) is inserted after the start, so the cells run
    // 12 through 16.
    for (int position = from;; position += step) {
      const TGridCoord first = hex.CellOfPosition(position, charPane);
      // The character pane has one column per byte, and the starting byte is where the button goes
      // down, so either case yields one cell per byte.
      if (charPane || position == from) {
        cells.push_back(first);
      } else if (step > 0) {
        cells.push_back(first);
        if (position != to) cells.push_back({first.X + 1, first.Y});
      } else {
        cells.push_back({first.X + 1, first.Y});
        cells.push_back(first);
      }
      if (position == to) break;
    }
    // Only forwards in the hex pane: going backwards leaves the start's first column straight for
    // the previous byte, crossing nothing of the start byte.
    if (!charPane && step > 0 && from != to) {
      // Leaving the first byte forwards crosses its second column.
      const TGridCoord first = hex.CellOfPosition(from, false);
      cells.insert(cells.begin() + 1, TGridCoord{first.X + 1, first.Y});
    }
    return cells;
  }

  // The press on the first cell drops any earlier selection and arms selecting; each later cell is
  // one move, in order, and the release lands on the last.
  void DragAlong(const std::vector<TGridCoord>& cells) {
    host.PressMouse(TMouseButton::mbLeft, CenterOf(hex, cells.front().X, cells.front().Y));
    for (std::size_t i = 1; i < cells.size(); ++i) host.MoveMouse(CenterOf(hex, cells[i].X, cells[i].Y));
    host.ReleaseMouse(TMouseButton::mbLeft, CenterOf(hex, cells.back().X, cells.back().Y));
  }

  // All three are -1 when nothing is selected.
  void ExpectSelection(int start, int end, int anchor) {
    EXPECT_EQ(hex.SelStart(), start);
    EXPECT_EQ(hex.SelEnd(), end);
    EXPECT_EQ(hex.SelAnchor(), anchor);
  }

  // The rows that the recorded repaints touch.
  std::vector<int> RepaintedRows() {
    // A rectangle counts for a row when their vertical spans overlap, bottoms exclusive; each row
    // is listed once and the list is sorted so tests can compare it with a literal.
    std::vector<int> rows;
    for (const TRect& rect : host.InvalidatedRects)
      for (int row = 0; row < hex.RowCount(); ++row) {
        const TRect cells = hex.BoxRect(0, row, hex.ColCount() - 1, row);
        if (rect.Top < cells.Bottom && cells.Top < rect.Bottom &&
            std::find(rows.begin(), rows.end(), row) == rows.end())
          rows.push_back(row);
      }
    std::sort(rows.begin(), rows.end());
    return rows;
  }
};

TEST_F(Selection, PathCrossesEveryColumn) {
  // Forwards the drag crosses both columns of bytes 5 and 6 and stops on byte 7's first column;
  // backwards mirrors that; the character pane has one column per byte.
  EXPECT_EQ(Path(5, 7, false), (std::vector<TGridCoord>{{12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}}));
  EXPECT_EQ(Path(5, 3, false), (std::vector<TGridCoord>{{12, 0}, {11, 0}, {10, 0}, {9, 0}, {8, 0}}));
  EXPECT_EQ(Path(5, 7, true), (std::vector<TGridCoord>{{40, 0}, {41, 0}, {42, 0}}));
}

TEST_F(Selection, ClickClearsTheSelectionAndArmsSelecting) {
  hex.SetSelStart(3);
  hex.SetSelEnd(6);
  ASSERT_EQ(hex.SelLength(), 4);
  // Column 20 of row 1 is byte 16 + 9 = 25; a plain left click there drops the 3..6 selection but
  // leaves Selecting set for a drag that may follow.
  Click(20, 1);
  EXPECT_EQ(Caret(), (TGridCoord{20, 1}));
  ExpectSelection(-1, -1, -1);
  EXPECT_TRUE(hex.Selecting());
  EXPECT_EQ(hex.SelLength(), 0);
}

struct DragCase {
  const char* name;
  bool insertMode;
  bool charPane;
  int from, to;
  int start, end, anchor;
};

// In insert mode the byte under the caret is left out: forwards 5 to 8 ends at 7, backwards 5 to 2
// moves the anchor down to 4. Overwrite mode selects both ends.
constexpr DragCase kDrags[] = {
    {"overwrite, hex, forward", false, false, 5, 8, 5, 8, 5},
    {"insert, hex, forward", true, false, 5, 8, 5, 7, 5},
    {"overwrite, hex, backward", false, false, 5, 2, 2, 5, 5},
    {"insert, hex, backward", true, false, 5, 2, 2, 4, 4},
    {"overwrite, chars, forward", false, true, 5, 8, 5, 8, 5},
    {"insert, chars, forward", true, true, 5, 8, 5, 7, 5},
    {"overwrite, chars, backward", false, true, 5, 2, 2, 5, 5},
    {"insert, chars, backward", true, true, 5, 2, 2, 4, 4},
    {"overwrite, across rows", false, false, 14, 35, 14, 35, 14},
};

TEST_F(Selection, DragSelectsFromTheClickedByteToTheByteUnderTheMouse) {
  // Every drag begins with a fresh press, so no case inherits the previous case's selection.
  for (const DragCase& drag : kDrags) {
    SCOPED_TRACE(drag.name);
    hex.SetInsertMode(drag.insertMode);
    hex.SetAllowInsertMode(drag.insertMode);
    DragAlong(Path(drag.from, drag.to, drag.charPane));
    ExpectSelection(drag.start, drag.end, drag.anchor);
    EXPECT_EQ(hex.CaretPosition(), drag.to);
    EXPECT_EQ(hex.CharField(), drag.charPane);
    // Both ends count: 5..8 is 4 bytes.
    EXPECT_EQ(hex.SelLength(), drag.end - drag.start + 1);
    for (int position = 0; position < 64; ++position)
      EXPECT_EQ(hex.IsSelected(position), drag.start <= position && position <= drag.end) << position;
  }
}

TEST_F(Selection, InsertModeBackwardJumpMovesTheAnchorBeforeTheCaret) {
  UseInsertMode();
  // Two cells only: the mouse jumps from byte 5 to byte 2 without crossing the bytes between, and
  // the result matches the full path's.
  DragAlong({CharCell(5), CharCell(2)});
  ExpectSelection(2, 4, 4);
}

TEST_F(Selection, DraggingBackOverTheAnchorReversesTheSelection) {
  // Out to byte 8, then back to byte 2; the return path begins on byte 8's cell, already reached,
  // so its first cell is skipped.
  auto path = Path(5, 8, true);
  const auto back = Path(8, 2, true);
  path.insert(path.end(), back.begin() + 1, back.end());
  DragAlong(path);
  ExpectSelection(2, 5, 5);
  EXPECT_EQ(hex.SelAnchor(), hex.SelEnd()) << "the anchor is now the end";
  EXPECT_EQ(hex.Selection().AnchorOr(hex.CaretPosition()), 5);
  EXPECT_EQ(hex.Selection().ActiveEndOr(hex.CaretPosition()), 2);
}

TEST_F(Selection, InsertModeReturnToTheAnchorByteSelectsNothing) {
  UseInsertMode();
  // Start 5 and end 4 give an empty range that still keeps its anchor, so the ends are not -1.
  DragAlong({CharCell(5), CharCell(7), CharCell(5)});
  ExpectSelection(5, 4, 5);
  EXPECT_EQ(hex.SelLength(), 0) << "no byte is selected";
  for (int position = 0; position < 64; ++position) EXPECT_FALSE(hex.IsSelected(position)) << position;
}

TEST_F(Selection, AnchorAndActiveEndWithoutASelectionAreTheCaret) {
  // Character column 40 of row 2 is byte 32 + 5 = 37; with nothing selected, both the anchor and
  // the active end come from the caret.
  Click(40, 2);
  EXPECT_EQ(hex.Selection().AnchorOr(hex.CaretPosition()), 37);
  EXPECT_EQ(hex.Selection().ActiveEndOr(hex.CaretPosition()), 37);
  DragAlong({CharCell(10), CharCell(12)});
  EXPECT_EQ(hex.Selection().AnchorOr(hex.CaretPosition()), 10);
  EXPECT_EQ(hex.Selection().ActiveEndOr(hex.CaretPosition()), 12);
}

TEST_F(Selection, RightClickLeavesTheSelection) {
  DragAlong(Path(5, 8, false));
  const TGridCoord caret = Caret();
  // The right button moves neither the caret nor the 5..8 selection.
  host.PressMouse(TMouseButton::mbRight, CenterOf(hex, 30, 2));
  host.ReleaseMouse(TMouseButton::mbRight, CenterOf(hex, 30, 2));
  ExpectSelection(5, 8, 5);
  EXPECT_EQ(Caret(), caret);
}

TEST_F(Selection, DoubleClickSelectsNothingAndDoesNotArm) {
  DragAlong(Path(5, 8, false));
  const TPoint at = CenterOf(hex, 20, 1);
  // The first click of the pair clears 5..8 and arms selecting; the double click that follows must
  // disarm it and leave the caret where the clicks were.
  host.PressMouse(TMouseButton::mbLeft, at);
  host.ReleaseMouse(TMouseButton::mbLeft, at);
  host.PressMouse(TMouseButton::mbLeft, at, /*doubleClick=*/true);
  host.ReleaseMouse(TMouseButton::mbLeft, at);
  ExpectSelection(-1, -1, -1);
  EXPECT_FALSE(hex.Selecting());
  EXPECT_EQ(Caret(), (TGridCoord{20, 1}));
}

TEST_F(Selection, SelectingOutlivesTheButtonUntilAPlainMove) {
  DragAlong(Path(5, 7, false));
  ASSERT_TRUE(hex.Selecting());
  // Shift held: the next moves extend from the anchor.
  host.PressKey(vk::Shift);
  // The first Right moves to byte 7's second column (17,0), the second onto byte 8 at (18,0), so
  // the selection grows by exactly one byte.
  host.PressKey(vk::Right);
  host.PressKey(vk::Right);
  host.ReleaseKey(vk::Shift);
  ExpectSelection(5, 8, 5);
  EXPECT_EQ(Caret(), (TGridCoord{18, 0}));
  // Neither Shift nor the button: the move clears.
  host.PressKey(vk::Right);
  ExpectSelection(-1, -1, -1);
  EXPECT_FALSE(hex.Selecting());
}

struct SelStartEndCase {
  bool insertMode;
  int selStart, selEnd;
  int start, end;
};

// Fields: mode, SelStart, SelEnd, then the expected start and end. Backwards in insert mode, 3
// then 1 selects 1..2, leaving out the caret's byte 3.
constexpr SelStartEndCase kSelStartEnd[] = {
    {false, 3, 6, 3, 6},
    {false, 3, 1, 1, 3},
    {true, 3, 6, 3, 5},
    {true, 3, 1, 1, 2},
    {false, 20, 20, 20, 20},
};

TEST_F(Selection, SelStartThenSelEndSelectsBetweenThem) {
  for (const auto& c : kSelStartEnd) {
    SCOPED_TRACE(testing::Message() << (c.insertMode ? "insert " : "overwrite ") << c.selStart << " " << c.selEnd);
    hex.SetInsertMode(c.insertMode);
    hex.SetAllowInsertMode(c.insertMode);
    // SelStart only places the caret and clears; the selection appears with SelEnd.
    hex.SetSelStart(c.selStart);
    EXPECT_EQ(hex.CaretPosition(), c.selStart);
    ExpectSelection(-1, -1, -1);
    hex.SetSelEnd(c.selEnd);
    EXPECT_EQ(hex.SelStart(), c.start);
    EXPECT_EQ(hex.SelEnd(), c.end);
    EXPECT_EQ(hex.CaretPosition(), c.selStart) << "the caret stays";
  }
}

TEST_F(Selection, SelStartKeepsTheCaretsPane) {
  // Column 45 of row 0 lies in the character pane; SelStart then moves the caret to byte 33
  // without leaving the pane the last click chose.
  Click(45, 0);  // character pane
  hex.SetSelStart(33);
  EXPECT_EQ(Caret(), CharCell(33));
  Click(4, 0);  // hex pane
  hex.SetSelStart(33);
  EXPECT_EQ(Caret(), HexCell(33));
}

TEST_F(Selection, SelStartAndSelEndOutsideTheDocumentAreRefused) {
  hex.SetSelStart(3);
  hex.SetSelEnd(6);
  struct Case {
    void (THexEditor::*write)(int);
    int value;
    const char* message;
  };
  // 64 is one past the last byte and -1 is before the first; each write fails with its message and
  // the value as context, and leaves 3..6 and the caret untouched.
  const Case cases[] = {
      {&THexEditor::SetSelStart, 64, "Invalid SelStart"}, {&THexEditor::SetSelStart, -1, "Invalid SelStart"},
      {&THexEditor::SetSelEnd, 64, "Invalid SelEnd"},     {&THexEditor::SetSelEnd, -1, "Invalid SelEnd"},
  };
  for (const auto& c : cases) {
    ExpectError([&] { (hex.*c.write)(c.value); }, c.message, std::to_string(c.value));
    ExpectSelection(3, 6, 3);
    EXPECT_EQ(hex.CaretPosition(), 3);
  }
}

TEST_F(Selection, SeekPlacesTheCaretByOffsetAndOrigin) {
  struct Case {
    int offset, origin;
    bool strict;
    bool result;
    int caret;  // from a caret on byte 10
  };
  // Origin 0 counts from byte 0, 1 from the caret, 2 from the last byte 63. Without strict an
  // out-of-range target is clamped (10 + 100 becomes 63); with strict it is refused and the caret
  // stays on 10, also for 0x7FFFFFFF whose sum lies past int's range. Origin 9 returns true and
  // leaves the caret where it was.
  constexpr Case cases[] = {
      {0, 2, false, true, 63},   {-1, 0, false, true, 0},   {-1, 0, true, false, 10},
      {5, 1, false, true, 15},   {-11, 1, false, true, 0},  {100, 1, false, true, 63},
      {100, 1, true, false, 10}, {-3, 2, true, true, 60},   {1, 2, true, false, 10},
      {40, 9, false, true, 10},  {0x7FFFFFFF, 1, true, false, 10},
  };
  for (const auto& c : cases) {
    // Each case starts again from byte 10, so results do not chain.
    hex.SetSelStart(10);
    EXPECT_EQ(hex.Seek(c.offset, c.origin, c.strict), c.result) << c.offset << " from " << c.origin;
    EXPECT_EQ(hex.CaretPosition(), c.caret) << c.offset << " from " << c.origin;
  }
}

TEST_F(Selection, SeekLeavesAnEmptyDocumentAlone) {
  Load(0);
  // With no bytes there is nowhere to seek; the caret stays on the first hex column.
  EXPECT_FALSE(hex.Seek(0, 0, false));
  EXPECT_EQ(Caret(), (TGridCoord{2, 0}));
}

TEST_F(Selection, ClearSelectionWithoutRepaintStillNotifies) {
  hex.SetSelStart(3);
  hex.SetSelEnd(40);
  // Drain the notices queued by the two writes and forget their repaints, so only the clear's own
  // effects are counted.
  host.ProcessMessages();
  host.ClearRecords();
  hex.ClearSelection(false);
  ExpectSelection(-1, -1, -1);
  EXPECT_TRUE(host.InvalidatedRects.empty());
  // The change notice is queued even though nothing is repainted.
  EXPECT_EQ(host.PendingMessages(), 1u);
}

TEST_F(Selection, StateChangesAreAnnouncedAfterTheMove) {
  int notices = 0;
  hex.OnStateChanged = [&](TObject*) { ++notices; };
  // Draining the queue and resetting the count first keeps setup notices out of the drag's count.
  host.ProcessMessages();
  notices = 0;
  DragAlong({HexCell(5), HexCell(9)});
  EXPECT_EQ(notices, 0) << "raised only from the message queue";
  EXPECT_GT(host.ProcessMessages(), 0);
  EXPECT_GT(notices, 0);
}

TEST_F(Selection, ExtendingRepaintsOnlyTheRowsWhereTheSelectionChanged) {
  host.PressMouse(TMouseButton::mbLeft, CenterOf(hex, 40, 0));  // byte 5
  host.MoveMouse(CenterOf(hex, 39, 1));                          // byte 20
  ExpectSelection(5, 20, 5);
  host.ClearRecords();
  host.MoveMouse(CenterOf(hex, 41, 2));  // byte 38
  ExpectSelection(5, 38, 5);
  EXPECT_EQ(RepaintedRows(), (std::vector<int>{1, 2})) << "the start on row 0 did not move";
  EXPECT_EQ(host.WholeInvalidations, 0);
  // The selection's repaint covers both panes of those rows, not the offset
  // and marker columns.
  EXPECT_NE(std::find(host.InvalidatedRects.begin(), host.InvalidatedRects.end(), hex.BoxRect(2, 1, 50, 2)),
            host.InvalidatedRects.end());
  // Columns 0 and 1, the offset and marker columns, lie left of column 2, so no repaint reaches
  // them.
  for (const TRect& rect : host.InvalidatedRects) EXPECT_GE(rect.Left, hex.CellRect(2, 0).Left);

  host.ClearRecords();
  // Byte 1 lies before the anchor 5, so the selection turns around to 1..5 and rows 0 to 2 all
  // change.
  host.MoveMouse(CenterOf(hex, 36, 0));  // byte 1: back over the anchor
  ExpectSelection(1, 5, 5);
  EXPECT_EQ(RepaintedRows(), (std::vector<int>{0, 1, 2}));
  host.ReleaseMouse(TMouseButton::mbLeft, CenterOf(hex, 36, 0));

  host.ClearRecords();
  // The cleared selection 1..5 lies in row 0, so one rectangle over both panes of that row is all
  // that is repainted.
  hex.ClearSelection(true);
  EXPECT_EQ(host.InvalidatedRects, (std::vector<TRect>{hex.BoxRect(2, 0, 50, 0)}));
}

TEST_F(Selection, MovingTheCaretWithNothingSelectedRepaintsNoRows) {
  // (20,1) is byte 25; Down moves the caret to byte 41 on row 2.
  Click(20, 1);
  host.ClearRecords();
  host.PressKey(vk::Down);
  // The old and new caret cells and their mirrors, nothing more.
  EXPECT_EQ(RepaintedRows(), (std::vector<int>{1, 2}));
  EXPECT_EQ(host.InvalidatedRects.size(), 4u);
}

}  // namespace
