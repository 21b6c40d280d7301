// The control's initial state, its property writes and its life cycle.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "hexeditor/hexeditor.h"
#include "platform/system/filesystem.h"
#include "platform/headless/headless_host.h"
#include "expect_error.h"

namespace {

// Each test gets a fresh host and an editor built on it, with no window handle; tests that need
// posted notifications call host.CreateHandle themselves.
class HexEditorState : public ::testing::Test {
 protected:
  THeadlessHost host;
  // Declared after host, so the editor is constructed after the host it takes and destroyed before
  // it.
  THexEditor hex{host};
};

// CharWidth at -1 means the grid has not been laid out yet; the write tests below rely on that to
// tell whether a property write ran a layout pass.
TEST_F(HexEditorState, ConstructorGivesEveryFieldItsInitialValue) {
  EXPECT_EQ(hex.CharWidth(), -1);
  EXPECT_EQ(hex.RowHeight(), 0);
  EXPECT_FALSE(hex.InsertMode());
  EXPECT_EQ(hex.OffsetChars(), -1);
  EXPECT_EQ(hex.HexColumns(), 32);
  EXPECT_EQ(hex.Document().CachedSize(), -1);
  EXPECT_FALSE(hex.Document().HasWorkingFile());
  EXPECT_FALSE(hex.SwapNibbles()) << "the first hex column shows the high nibble";
  EXPECT_EQ(hex.UndoJournal(), nullptr);
  EXPECT_TRUE(hex.ReadOnlyFile());
  EXPECT_EQ(hex.HexGroupColumns(), 4);
  EXPECT_FALSE(hex.CharField());
  EXPECT_NE(hex.Document().ReadWindow(), nullptr);
  EXPECT_EQ(hex.Document().WindowStart(), -1);
  EXPECT_EQ(hex.FileName(), "---");
  EXPECT_TRUE(hex.ChangedBytes().empty());
  for (int marker : hex.Markers()) EXPECT_EQ(marker, -1);
  EXPECT_EQ(hex.SelStart(), -1);
  EXPECT_EQ(hex.SelAnchor(), -1);
  EXPECT_EQ(hex.SelEnd(), -1);
  EXPECT_FALSE(hex.Selecting());
  EXPECT_FALSE(hex.CanUndo());
  EXPECT_EQ(hex.UndoDescription(), "No Undo");
  EXPECT_EQ(hex.UndoCount(), 0);
  EXPECT_FALSE(hex.Modified());
  EXPECT_FALSE(hex.AltCodeInput());
  EXPECT_FALSE(hex.VariableLineLength());
  EXPECT_TRUE(hex.LineMap().empty());

  EXPECT_TRUE(hex.ShowMarkerColumn());
  EXPECT_EQ(hex.BytesPerColumn(), 2);
  EXPECT_EQ(hex.Translation(), ttAnsi);
  EXPECT_TRUE(hex.CreateBackup);
  EXPECT_EQ(hex.BackupExtension, ".bak");
  EXPECT_EQ(hex.OffsetDisplay(), odHex);
  EXPECT_EQ(hex.BytesPerLine(), 16);
  EXPECT_EQ(hex.CaretStyle(), csFull);
  EXPECT_TRUE(hex.FocusFrame());
  EXPECT_EQ(hex.OffsetSeparator(), ':');
  EXPECT_FALSE(hex.SwapNibbles());
  EXPECT_TRUE(hex.MaskWhiteSpaces());
  EXPECT_EQ(hex.MaskChar(), '.');
  EXPECT_FALSE(hex.NoSizeChange());
  EXPECT_FALSE(hex.AllowInsertMode());
  EXPECT_TRUE(hex.AutoCaretMode());
  EXPECT_FALSE(hex.InsertModeActive());

  // 51 columns for 16 bytes per line: offset column 0, marker column 1, 32 hex columns (one per
  // nibble, 2 to 33), a gap at 34 and 16 character columns (35 to 50), so 1 + 1 + 32 + 1 + 16 =
  // 51.
  EXPECT_EQ(hex.ColCount(), 51);
  EXPECT_EQ(hex.RowCount(), 1);
  EXPECT_EQ(hex.DefaultColWidth(), 0);
  EXPECT_EQ(hex.DefaultRowHeight(), 0);
  EXPECT_EQ(hex.GridLineWidth(), 0);
  EXPECT_EQ(hex.Options(), 18444u);
  EXPECT_FALSE(hex.DefaultDrawing);
  EXPECT_FALSE(hex.Ctl3D);
  EXPECT_FALSE(hex.ParentColor);
  EXPECT_EQ(hex.Color(), clWindow);
  EXPECT_EQ(hex.Cursor(), crIBeam);
  EXPECT_EQ(hex.Font.Name, "Courier");
  EXPECT_EQ(hex.Font.Size(), 12);

  const auto& colors = hex.Colors();
  EXPECT_EQ(colors.Offset(), clBlack);
  EXPECT_EQ(colors.OddColumn(), 0xFF0000u);
  // Each inverted colour is the complement of its colour's low three bytes: 0xFF0000 gives
  // 0x00FFFF, and 0x800000 gives 0x7FFFFF.
  EXPECT_EQ(colors.InvertedOddColumn(), 0x00FFFFu);
  EXPECT_EQ(colors.EvenColumn(), 0x800000u);
  EXPECT_EQ(colors.InvertedEvenColumn(), 0x7FFFFFu);
  EXPECT_EQ(colors.PositionBackground(), 0x000080u);
  EXPECT_EQ(colors.CursorFrame(), 0x800000u);
  EXPECT_EQ(colors.Background(), 0x80000005u);
  EXPECT_EQ(colors.ChangedText(), 0x000080u);
  EXPECT_EQ(colors.PositionText(), 0xFFFFFFu);
  EXPECT_EQ(colors.ChangedBackground(), 11075583u);
}

// One row per property write: the write, and whether it must repaint.
struct PropertyWrite {
  const char* name;
  void (*write)(THexEditor&);
  bool repaints;
};

// Every entry writes the value the constructor test shows as the default, so a write that only
// compares and returns does no work.
constexpr PropertyWrite kUnchangedWrites[] = {
    {"Translation", [](THexEditor& h) { h.SetTranslation(ttAnsi); }, false},
    {"FocusFrame", [](THexEditor& h) { h.SetFocusFrame(true); }, false},
    {"OffsetSeparator", [](THexEditor& h) { h.SetOffsetSeparator(':'); }, false},
    {"SwapNibbles", [](THexEditor& h) { h.SetSwapNibbles(false); }, false},
    {"MaskWhiteSpaces", [](THexEditor& h) { h.SetMaskWhiteSpaces(true); }, false},
    {"MaskChar", [](THexEditor& h) { h.SetMaskChar('.'); }, false},
    {"BytesPerColumn", [](THexEditor& h) { h.SetBytesPerColumn(2); }, false},
    {"OffsetDisplay", [](THexEditor& h) { h.SetOffsetDisplay(odHex); }, false},
    {"ShowMarkerColumn", [](THexEditor& h) { h.SetShowMarkerColumn(true); }, false},
    {"BytesPerLine", [](THexEditor& h) { h.SetBytesPerLine(16); }, false},
    {"Colors.OddColumn", [](THexEditor& h) { h.Colors().SetOddColumn(clBlue); }, false},
    {"Colors.Background", [](THexEditor& h) { h.Colors().SetBackground(clWindow); }, false},
};

// Entries touch distinct properties, so each still changes a value even though the editor is not
// reset between rows.
constexpr PropertyWrite kChangingWrites[] = {
    {"Translation", [](THexEditor& h) { h.SetTranslation(ttEBCDIC); }, true},
    {"FocusFrame", [](THexEditor& h) { h.SetFocusFrame(false); }, true},
    {"OffsetSeparator", [](THexEditor& h) { h.SetOffsetSeparator('|'); }, true},
    {"SwapNibbles", [](THexEditor& h) { h.SetSwapNibbles(true); }, true},
    {"MaskWhiteSpaces", [](THexEditor& h) { h.SetMaskWhiteSpaces(false); }, true},
    {"MaskChar", [](THexEditor& h) { h.SetMaskChar('*'); }, true},
    {"BytesPerColumn", [](THexEditor& h) { h.SetBytesPerColumn(4); }, true},
    {"OffsetDisplay", [](THexEditor& h) { h.SetOffsetDisplay(odDec); }, true},
    {"Colors.PositionBackground", [](THexEditor& h) { h.Colors().SetPositionBackground(clRed); }, true},
    {"Colors.PositionText", [](THexEditor& h) { h.Colors().SetPositionText(clRed); }, true},
    {"Colors.ChangedBackground", [](THexEditor& h) { h.Colors().SetChangedBackground(clRed); }, true},
    {"Colors.ChangedText", [](THexEditor& h) { h.Colors().SetChangedText(clRed); }, true},
    {"Colors.CursorFrame", [](THexEditor& h) { h.Colors().SetCursorFrame(clRed); }, true},
    {"Colors.Offset", [](THexEditor& h) { h.Colors().SetOffset(clRed); }, true},
    {"Colors.EvenColumn", [](THexEditor& h) { h.Colors().SetEvenColumn(clRed); }, true},
    // Plain stores: no repaint of their own.
    {"CaretStyle", [](THexEditor& h) { h.SetCaretStyle(csBottomLine); }, false},
};

TEST_F(HexEditorState, WritingTheCurrentValueDoesNothing) {
  for (const auto& write : kUnchangedWrites) {
    // Cleared before each write so the counters reflect that write alone.
    host.ClearRecords();
    write.write(hex);
    EXPECT_EQ(host.WholeInvalidations, 0) << write.name;
    EXPECT_EQ(host.Updates, 0) << write.name;
    // CharWidth still -1 proves no layout pass ran, not only that nothing repainted.
    EXPECT_EQ(hex.CharWidth(), -1) << write.name << " laid the grid out";
  }
}

TEST_F(HexEditorState, WritingANewValueRepaints) {
  for (const auto& write : kChangingWrites) {
    host.ClearRecords();
    write.write(hex);
    // Only whole invalidations count; CaretStyle is the one entry expected to raise none.
    EXPECT_EQ(host.WholeInvalidations > 0, write.repaints) << write.name;
  }
}

// Hiding the marker column lays the grid out: CharWidth becomes 9 and the marker column's width
// drops to 0.
TEST_F(HexEditorState, LayoutPropertiesRecomputeColumnWidths) {
  hex.SetShowMarkerColumn(false);
  EXPECT_EQ(hex.CharWidth(), 9);
  EXPECT_EQ(hex.ColWidths(1), 0);
  hex.SetBytesPerColumn(1);
  // With one byte per column, column 3 is the second nibble of byte 0 and ends its column, so it
  // is two characters wide (18 = 2 × 9), while column 4 starts the next byte at one character.
  EXPECT_EQ(hex.ColWidths(3), 18);
  EXPECT_EQ(hex.ColWidths(4), 9);
}

// 257 is refused while 256 is accepted below. A refused value throws and leaves the old value in
// place.
TEST_F(HexEditorState, BytesPerLineAndBytesPerColumnRefuseBadValues) {
  ExpectError([&] { hex.SetBytesPerLine(257); }, "Invalid BytesPerLine argument");
  EXPECT_EQ(hex.BytesPerLine(), 16);
  // Twice the value is kept, so more than half the largest int cannot be.
  constexpr int kMax = std::numeric_limits<int>::max();
  for (int bad : {0, -1, kMax / 2 + 1, kMax}) {
    ExpectError([&] { hex.SetBytesPerColumn(bad); }, "Invalid BytesPerColumn argument", std::to_string(bad));
    EXPECT_EQ(hex.BytesPerColumn(), 2) << bad;
  }
  // The largest value that still doubles without overflow is accepted.
  hex.SetBytesPerColumn(kMax / 2);
  EXPECT_EQ(hex.BytesPerColumn(), kMax / 2);
  hex.SetBytesPerColumn(2);
  hex.SetBytesPerLine(256);
  // With 256 bytes per line the same layout rule gives 1 + 1 + 512 + 1 + 256 = 771 columns.
  EXPECT_EQ(hex.ColCount(), 771);
}

// Unlike the other colours, the background updates at once (Updates, not just an invalidation) and
// is mirrored into the control's Color.
TEST_F(HexEditorState, BackgroundRepaintsAtOnceAndSetsTheControlColour) {
  host.ClearRecords();
  hex.Colors().SetBackground(clRed);
  EXPECT_EQ(hex.Color(), clRed);
  EXPECT_GT(host.Updates, 0);
}

// The inverse is recomputed on each write, not only at construction.
TEST_F(HexEditorState, OddColumnKeepsItsInverseInStep) {
  hex.Colors().SetOddColumn(clRed);
  EXPECT_EQ(hex.Colors().InvertedOddColumn(), 0xFFFF00u);
}

TEST(InvertColor, ComplementsTheColourBytesOnly) {
  EXPECT_EQ(InvertColor(0x000000), 0xFFFFFFu);
  // Each byte is 0xFF minus itself: 0x12 becomes 0xED, 0x34 becomes 0xCB, 0x56 becomes 0xA9.
  EXPECT_EQ(InvertColor(0x123456), 0xEDCBA9u);
  // A system colour is not resolved: its index bytes are complemented.
  EXPECT_EQ(InvertColor(clWindow), 0xFFFFFAu);
}

// InsertModeActive needs both InsertMode and AllowInsertMode; NoSizeChange clears AllowInsertMode
// and keeps later attempts to set it from taking effect.
TEST_F(HexEditorState, InsertModeNeedsPermissionAndSizeChanges) {
  hex.SetInsertMode(true);
  EXPECT_FALSE(hex.InsertModeActive());
  hex.SetAllowInsertMode(true);
  EXPECT_TRUE(hex.InsertModeActive());
  hex.SetNoSizeChange(true);
  EXPECT_FALSE(hex.AllowInsertMode());
  EXPECT_FALSE(hex.InsertModeActive());
  hex.SetAllowInsertMode(true);
  EXPECT_FALSE(hex.AllowInsertMode());
}

// The caret style is checked after each SetAutoCaretMode call: a left line while insert mode is
// active, the full cell otherwise.
TEST_F(HexEditorState, AutoCaretModeFollowsInsertMode) {
  hex.SetInsertMode(true);
  hex.SetAllowInsertMode(true);
  hex.SetAutoCaretMode(true);
  EXPECT_EQ(hex.CaretStyle(), csLeftLine);
  hex.SetInsertMode(false);
  hex.SetAutoCaretMode(true);
  EXPECT_EQ(hex.CaretStyle(), csFull);
}

TEST_F(HexEditorState, ResetUndoNotifiesAtOnce) {
  int calls = 0;
  TObject* sender = nullptr;
  hex.OnStateChanged = [&](TObject* s) {
    ++calls;
    sender = s;
  };
  // Creating the handle may post notifications of its own; they are processed and the count zeroed
  // so only ResetUndo's call is counted.
  host.CreateHandle(hex);
  host.ProcessMessages();
  calls = 0;
  hex.ResetUndo();
  // ResetUndo calls the handler synchronously, with the editor as sender, rather than posting like
  // other state changes.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, &hex);
  EXPECT_EQ(hex.UndoJournal(), nullptr);
  EXPECT_FALSE(hex.CanUndo());
  EXPECT_EQ(hex.UndoCount(), 0);
  EXPECT_EQ(hex.UndoDescription(), "No Undo");
  EXPECT_EQ(host.PendingMessages(), 0u) << "not posted";
  hex.ResetUndo();  // without a journal: no error, still notifies
  EXPECT_EQ(calls, 2);
}

TEST_F(HexEditorState, MarkersHoldRowsAndRepaintWhenTheyChange) {
  host.ClearRecords();
  // A marker's value is the row it marks; only a change of row invalidates the whole control.
  hex.SetMarker(9, 4);
  EXPECT_EQ(hex.Markers()[9], 4);
  EXPECT_EQ(host.WholeInvalidations, 1);
  hex.SetMarker(9, 4);
  EXPECT_EQ(host.WholeInvalidations, 1) << "the same row again repaints nothing";
  hex.SetMarker(9, -1);
  EXPECT_EQ(hex.Markers()[9], -1);
  // Valid indices run from 0 below MarkerCount; an out-of-range index throws and leaves every
  // marker at -1.
  for (int bad : {10, -1}) {
    ExpectError([&] { hex.SetMarker(bad, 0); }, "SetMarker : Invalid marker index", std::to_string(bad));
  }
  for (int marker = 0; marker < MarkerCount; ++marker) EXPECT_EQ(hex.Markers()[marker], -1) << marker;
}

TEST_F(HexEditorState, NotificationIsPostedOnlyWithAWindow) {
  int calls = 0;
  hex.OnStateChanged = [&](TObject*) { ++calls; };
  hex.SetAllowInsertMode(false);  // notifies, as every state change does
  // Without a window handle nothing is posted, even though the change notifies.
  EXPECT_EQ(host.PendingMessages(), 0u);

  host.CreateHandle(hex);
  // AllowInsertMode posts even when NoSizeChange keeps it False.
  hex.SetNoSizeChange(true);
  host.ProcessMessages();
  calls = 0;
  hex.SetAllowInsertMode(true);
  EXPECT_EQ(calls, 0) << "raised before the operation returned";
  // The handler runs only when the queue is processed, and exactly one message is handled.
  EXPECT_EQ(host.ProcessMessages(), 1);
  EXPECT_EQ(calls, 1);
}

TEST_F(HexEditorState, OnlyTheTaggedNotificationRaisesTheEvent) {
  int calls = 0;
  hex.OnStateChanged = [&](TObject*) { ++calls; };
  host.CreateHandle(hex);
  host.ProcessMessages();
  calls = 0;
  // The tag travels in wParam: 0, 6 and 8 raise nothing even with lParam 7, while wParam 7 with
  // lParam 0 raises the event once.
  for (std::uintptr_t wParam : {0u, 6u, 8u}) host.PostToSelf(HexEditorNotifyState, wParam, 7);
  host.ProcessMessages();
  EXPECT_EQ(calls, 0);
  host.PostToSelf(HexEditorNotifyState, 7, 0);
  host.ProcessMessages();
  EXPECT_EQ(calls, 1);
}

}  // namespace
