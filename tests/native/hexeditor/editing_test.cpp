// The editing operations: what they do to the bytes, the change marks, the
// caret and the selection, and what a refused change leaves alone.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editing_fixture.h"
#include "editing_modes.h"
#include "expect_error.h"

namespace {

using Editing = EditingWindow;

TEST_F(Editing, ARefusedChangeLeavesEverythingButTheNotification) {
  struct Case {
    const char* name;
    bool empty;
    bool noSizeChange;
    std::function<void()> change;
  };
  // Each case is refused: there is no byte to change or delete in an empty document, and with
  // NoSizeChange on, any change that would alter the size is refused. The rewrite asks for 3 bytes
  // in place of the selected 4.
  const Case cases[] = {
      {"change a byte of an empty document", true, false, [&] { hex.ChangeByte(0, 1, 0, 0); }},
      {"delete in an empty document", true, false, [&] { hex.DeleteSelection(); }},
      {"delete a selection without size changes", false, true, [&] { hex.DeleteSelection(); }},
      {"insert without size changes", false, true, [&] { hex.InsertBuffer(data.data(), 2, 3); }},
      {"append without size changes", false, true, [&] { hex.AppendBuffer(data.data(), 2); }},
      {"replace by another count without size changes", false, true,
       [&] { ASSERT_FALSE(hex.CreateUndo(ukReplaceSelection, 2, 3, 2)); }},
      {"rewrite to another count without size changes", false, true,
       [&] { ASSERT_FALSE(hex.RewriteSelection(3, [](Bytes8& stretch) { stretch.pop_back(); })); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.empty) {
      // CreateEmptyFile gives the empty cases a document with no bytes to act on.
      hex.CreateEmptyFile("Untitled");
    } else {
      // A journal, a change mark, a modified document, a redo and a selection to keep.
      Load(40);
      // Column 12 of row 0 is the first cell of byte 5 in the hex pane, because byte i of a row
      // starts at column 2 + 2i.
      Click(12, 0);
      hex.ChangeByte(5, 0x50, 5, 0);
      hex.ChangeByte(9, 0x90, 9, 0);
      ASSERT_TRUE(hex.Undo());
      SelectRange(4, 7);
    }
    // NoSizeChange is set for each case and cleared at the end of the round, so the next Load
    // starts with size changes allowed.
    hex.SetNoSizeChange(c.noSizeChange);
    // The queue is emptied so that the one message pending afterwards is the refused change's
    // notification.
    host.ProcessMessages();
    const TState before = State();
    c.change();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(host.PendingMessages(), 1u);
    hex.SetNoSizeChange(false);
  }
}

TEST_F(Editing, NoBytesToAddChangeNothingAndNotifyNoOne) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // A count of zero or less is dropped before anything else happens, so unlike a refused change it
  // leaves not even a notification.
  const Case cases[] = {
      {"insert 0 bytes", [&] { hex.InsertBuffer(data.data(), 0, 3); }},
      {"insert -1 bytes", [&] { hex.InsertBuffer(data.data(), -1, 3); }},
      {"append 0 bytes", [&] { hex.AppendBuffer(data.data(), 0); }},
      {"replace by 0 bytes", [&] { hex.ReplaceSelection(data.data(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(40);
    Click(12, 0);
    hex.ChangeByte(5, 0x50, 5, 0);
    SelectRange(4, 7);
    host.ProcessMessages();
    const TState before = State();
    c.change();
    EXPECT_EQ(State(), before) << "no undo step that undoes nothing, Modified as it was";
    EXPECT_EQ(host.PendingMessages(), 0u);
  }
}

// Every write and every size change of the working copy fails in turn:
// until the change gets through, it leaves no trace at all.
TEST_F(Editing, AFailedChangeLeavesNoTrace) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> change;
    bool restoresCaret = false;  // Redo puts the caret back before it changes anything
  };
  const Case cases[] = {
      {"insert at the start", [] {}, [&] { hex.InsertBuffer(data.data(), 6, 0); }},
      {"append", [] {}, [&] { hex.AppendBuffer(data.data(), 6); }},
      {"replace by more bytes", [&] { SelectRange(4, 7); }, [&] { hex.ReplaceSelection(data.data(), 6); }},
      {"replace by fewer bytes", [&] { SelectRange(4, 9); }, [&] { hex.ReplaceSelection(data.data(), 2); }},
      {"delete a selection", [&] { SelectRange(4, 9); }, [&] { hex.DeleteSelection(); }},
      {"change a byte", [] {}, [&] { hex.ChangeByte(hex.GetMemory(7), 0x77, 7, 0); }},
      {"insert with a full journal",
       [&] {
         // A hundred undoable changes of byte 20, to the values 1 to 100, are made before the
         // insert, so it runs with that many steps already in the journal.
         for (int i = 0; i < 100; ++i) hex.ChangeByte(hex.GetMemory(20), static_cast<std::uint8_t>(i + 1), 20, 1);
       },
       [&] { hex.InsertBuffer(data.data(), 6, 0); }},
      {"undo a deletion",
       [&] {
         SelectRange(4, 9);
         hex.DeleteSelection();
       },
       [&] { hex.Undo(); }},
      {"undo an insertion", [&] { hex.InsertBuffer(data.data(), 6, 3); }, [&] { hex.Undo(); }},
      {"undo a replacement",
       [&] {
         SelectRange(4, 5);
         hex.ReplaceSelection(data.data(), 6);
       },
       [&] { hex.Undo(); }},
      {"redo an insertion",
       [&] {
         hex.InsertBuffer(data.data(), 6, 3);
         hex.Undo();
       },
       [&] { hex.Redo(); }, true},
  };
  for (const Case& c : cases) {
    for (const bool resize : {false, true}) {
      // The failure moves to the 1st, 2nd, 3rd and later write or size change in turn, until the
      // change gets past its last one.
      for (int failing = 1;; ++failing) {
        SCOPED_TRACE(std::string(c.name) + (resize ? ", size change " : ", write ") + std::to_string(failing));
        // A journal, a change mark, a modified document and a redo to keep.
        Load(40);
        Click(12, 0);
        hex.ChangeByte(5, 0x50, 5, 0);
        hex.ChangeByte(9, 0x90, 9, 0);
        ASSERT_TRUE(hex.Undo());
        c.prepare();
        const TState before = State();
        (resize ? InjectResizeFailure : InjectWriteFailure)(failing);
        bool failed = false;
        try {
          c.change();
        } catch (const Exception& error) {
          failed = true;
          if (!resize) {
            // Only failed writes are expected to carry the full-folder message; a failed size
            // change may raise any Exception.
            EXPECT_NE(error.Message().find("The temporary folder is full"), std::string::npos) << error.Message();
          }
        }
        // Both failures are cleared so that State() and the next round's Load run normally.
        InjectWriteFailure(0);
        InjectResizeFailure(0);
        // No exception means the failure count was past the change's last operation, so the change
        // went through and the loop for this kind ends.
        if (!failed) {
          EXPECT_NE(State(), before) << "the change was made in the end";
          break;
        }
        TState after = State();
        // Redo moves the caret and selection back before it can fail, so those four are taken from
        // before and only the rest is compared.
        if (c.restoresCaret) {
          after.caret = before.caret;
          after.selAnchor = before.selAnchor;
          after.selStart = before.selStart;
          after.selEnd = before.selEnd;
        }
        EXPECT_EQ(after, before);
        ASSERT_LT(failing, 20) << "a change that never gets through";
      }
    }
  }
}

TEST_F(Editing, ChangeByteWritesMarksAndRepaintsOnlyTheByteCells) {
  // Row 1 starts at byte 16, and character-pane column 35 + i holds the row's byte i, so column 40
  // is byte 21.
  Click(40, 1);  // byte 21, character pane
  host.ProcessMessages();
  host.ClearRecords();
  // Load gives byte i the value i, so 21 is the old value being replaced by 0xAB.
  hex.ChangeByte(21, 0xAB, 21, 1);
  EXPECT_EQ(hex.GetMemory(21), 0xAB);
  EXPECT_TRUE(hex.IsByteChanged(21));
  // The change marks run up to the highest changed byte, so a mark on byte 21 makes the vector 22
  // long.
  EXPECT_EQ(hex.ChangedBytes().size(), 22u);
  EXPECT_EQ(host.WholeInvalidations, 0);
  // Byte 21 has two hex cells, columns 12 and 13 (2 + 2 × 5), and one character cell, column 40;
  // only these are repainted.
  const std::vector<TRect> cells{hex.BoxRect(12, 1, 13, 1), hex.BoxRect(40, 1, 40, 1)};
  EXPECT_EQ(host.InvalidatedRects, cells);
  EXPECT_EQ(host.PendingMessages(), 1u);

  host.ProcessMessages();
  host.ClearRecords();
  // The old value equals the new one, so nothing happens and the undo count stays at 1.
  hex.ChangeByte(0xAB, 0xAB, 21, 1);
  EXPECT_EQ(hex.UndoCount(), 1);
  EXPECT_TRUE(host.InvalidatedRects.empty());
  EXPECT_EQ(host.PendingMessages(), 0u) << "the same value: nothing at all";
}

TEST_F(Editing, ChangeByteInInsertModeLeavesNoMark) {
  UseInsertMode();
  hex.ChangeByte(3, 0x30, 3, 0);
  EXPECT_EQ(hex.GetMemory(3), 0x30);
  EXPECT_TRUE(hex.ChangedBytes().empty());
}

TEST_F(Editing, InsertSelectsOnlyAtTheCaret) {
  struct Case {
    int caretCol;  // row 0
    int position;
    int count;
    int selStart, selEnd;
  };
  // Column 10 is byte 4 in the hex pane, and column 41 is byte 6 in the character pane (35 + 6).
  // Adding 2 or 3 bytes to 40 makes 42 or 43, which is 3 rows.
  constexpr Case cases[] = {
      {10, 4, 2, 4, 5},     // at the caret's byte 4: selected, the caret stays
      {41, 6, 3, 6, 8},     // the same from the character pane
      {10, 9, 2, -1, -1},   // elsewhere: the selection stays as it was
      {10, 40, 2, -1, -1},  // at the end: appended without moving anything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "insert at " << c.position);
    Load(40);
    Click(c.caretCol, 0);
    const Bytes8 before = Content();
    hex.InsertBuffer(data.data(), c.count, c.position);
    EXPECT_EQ(Content(), Spliced(before, c.position, 0, Bytes8(data.begin(), data.begin() + c.count)));
    EXPECT_EQ(Caret(), (TGridCoord{c.caretCol, 0}));
    EXPECT_EQ(hex.SelStart(), c.selStart);
    EXPECT_EQ(hex.SelEnd(), c.selEnd);
    EXPECT_EQ(hex.SelAnchor(), c.selStart);
    EXPECT_EQ(hex.RowCount(), 3);
  }
}

TEST_F(Editing, AppendSelectsAndTakesTheCaretToTheFirstNewByteInItsPane) {
  struct Case {
    TGridCoord caret;
    TGridCoord landed;
  };
  // Appending 3 bytes to 40 puts byte 40 at row 2, index 8: hex column 2 + 16 = 18, character
  // column 35 + 8 = 43.
  constexpr Case cases[] = {{{13, 1}, {18, 2}}, {{40, 1}, {43, 2}}};
  for (const Case& c : cases) {
    Load(40);
    Click(c.caret.X, c.caret.Y);
    hex.AppendBuffer(data.data(), 3);
    EXPECT_EQ(hex.DataSize(), 43);
    EXPECT_EQ(hex.GetBytes(40, 3), Bytes8(data.begin(), data.begin() + 3));
    EXPECT_EQ(Caret(), c.landed);
    EXPECT_EQ(hex.SelStart(), 40);
    EXPECT_EQ(hex.SelEnd(), 42);
    EXPECT_EQ(hex.SelAnchor(), 40);
  }
}

TEST_F(Editing, InsertAndAppendWorkOnAnEmptyDocument) {
  hex.CreateEmptyFile("Untitled");
  hex.AppendBuffer(data.data(), 2);
  hex.InsertBuffer(data.data() + 4, 1, 0);
  // data begins 0xE1, 0xE2 and holds 0xE5 at index 4; the append and the insert each add one undo
  // step.
  EXPECT_EQ(Content(), (Bytes8{0xE5, 0xE1, 0xE2}));
  EXPECT_EQ(hex.UndoCount(), 2);
}

TEST_F(Editing, DeleteTakesTheSelectionOrTheCaretByteAndKeepsTheCaretOnTheData) {
  struct Case {
    const char* name;
    std::function<void()> place;
    int start, count;
    TGridCoord caret;
  };
  // Cases, as worked out: column 13 of row 1 is byte 21. Bytes 18 to 25 leave the caret on byte
  // 18's first cell, (6, 1). Character columns 45 to 37 span bytes 26 back to 18, 9 bytes. Column
  // 42 of row 2 (byte 39) to column 39 of row 1 (byte 20) is 20 bytes, leaving bytes 0 to 19, so
  // the caret lands on byte 19 at (38, 1). Column 16 of row 2 is byte 39, and the caret then goes
  // to byte 38 at (14, 2).
  const Case cases[] = {
      {"the caret's byte", [&] { Click(13, 1); }, 21, 1, {13, 1}},
      {"a selection, caret in the hex pane", [&] { SelectRange(18, 25); }, 18, 8, {6, 1}},
      {"a selection dragged backwards in the character pane",
       [&] {
         Drag({{45, 1}, {37, 1}});
       },
       18,
       9,
       {37, 1}},
      {"up to the end: the caret goes to the last byte left",
       [&] {
         Drag({{42, 2}, {39, 1}});
       },
       20,
       20,
       {38, 1}},
      {"the last byte under the caret", [&] { Click(16, 2); }, 39, 1, {14, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(40);
    c.place();
    const Bytes8 before = Content();
    hex.DeleteSelection();
    EXPECT_EQ(Content(), Spliced(before, c.start, c.count, {}));
    EXPECT_EQ(Caret(), c.caret);
    EXPECT_EQ(hex.SelAnchor(), -1);
    // 16 bytes to a row, rounded up.
    EXPECT_EQ(hex.RowCount(), (hex.DataSize() + 15) / 16);
  }
}

TEST_F(Editing, DeletingEverythingLeavesTheCaretOnTheFirstCell) {
  // From byte 39, the last one (column 16, row 2), back to byte 0: the whole 40 bytes.
  Drag({{16, 2}, {2, 0}});
  ASSERT_EQ(hex.SelLength(), 40);
  hex.DeleteSelection();
  EXPECT_EQ(hex.DataSize(), 0);
  EXPECT_EQ(Caret(), (TGridCoord{2, 0}));
  EXPECT_EQ(hex.RowCount(), 1);
}

TEST_F(Editing, ReplaceSelection) {
  struct Case {
    const char* name;
    bool noSizeChange;
    int count;
    int start, removed, inserted;
    int selStart, selEnd;
  };
  // Bytes 10 to 13 are 4 bytes. When the size may change, all of data goes in. When it may not, 6
  // bytes are cut to the first 4, and 2 bytes shrink the selection to 10 to 11 so that only those
  // are replaced.
  constexpr Case cases[] = {
      {"longer", false, 6, 10, 4, 6, 10, 15},
      {"shorter", false, 2, 10, 4, 2, 10, 11},
      {"no size change, longer data: its first four bytes", true, 6, 10, 4, 4, 10, 13},
      {"no size change, shorter data: the selection first shrinks", true, 2, 10, 2, 2, 10, 11},
  };
  for (const bool insertMode : Modes) {
    for (const Case& c : cases) {
      // A document of fixed size has no insert mode.
      if (insertMode && c.noSizeChange) continue;
      SCOPED_TRACE(::testing::Message() << c.name << ", " << ModeName(insertMode));
      Load(40);
      hex.SetAllowInsertMode(true);
      hex.SetInsertMode(insertMode);
      hex.SetNoSizeChange(c.noSizeChange);
      // Exactly bytes 10-13, the caret on 10: an extension in insert mode
      // would stop a byte short.
      hex.SelectRange(10, 13);
      const Bytes8 before = Content();
      hex.ReplaceSelection(data.data(), c.count);
      const Bytes8 after = Spliced(before, c.start, c.removed, Bytes8(data.begin(), data.begin() + c.inserted));
      EXPECT_EQ(Content(), after);
      EXPECT_EQ(hex.SelStart(), c.selStart);
      EXPECT_EQ(hex.SelEnd(), c.selEnd);
      EXPECT_EQ(hex.CaretPosition(), 10);
      EXPECT_EQ(hex.UndoCount(), 1);
      ASSERT_TRUE(hex.Undo());
      EXPECT_EQ(Content(), before);
      ASSERT_TRUE(hex.Redo());
      EXPECT_EQ(Content(), after);
      hex.SetNoSizeChange(false);
    }
  }
}

// A selection of a few megabytes: the rewrite gets it in several stretches,
// and its undo record keeps it in a side file.
constexpr int LargeDocument = 3 * 1024 * 1024 + 123;
constexpr int LargeFirst = 1000;
constexpr int LargeLast = 2 * 1024 * 1024 + 4567;

// Rewrites made byte by byte, so that what the whole selection becomes is
// known whatever the stretches.
struct TByteRewrite {
  const char* name;
  std::function<void(std::uint8_t byte, Bytes8& made)> rewrite;
};
// The three rewrites are: invert each byte, keeping the length; double each byte; and drop each
// byte divisible by 3.
const TByteRewrite ByteRewrites[] = {
    {"as long", [](std::uint8_t byte, Bytes8& made) { made.push_back(static_cast<std::uint8_t>(byte ^ 0xFF)); }},
    {"longer",
     [](std::uint8_t byte, Bytes8& made) {
       made.insert(made.end(), {byte, byte});
     }},
    {"shorter",
     [](std::uint8_t byte, Bytes8& made) {
       if (byte % 3 != 0) made.push_back(byte);
     }},
};

// Each byte's output depends only on that byte, so applying the rule to the whole old selection at
// once gives the expected result wherever the stretches are cut.
Bytes8 RewrittenWhole(const TByteRewrite& rewrite, const Bytes8& old) {
  Bytes8 made;
  for (const std::uint8_t byte : old) rewrite.rewrite(byte, made);
  return made;
}

// The TRewrite for a byte rewrite; seen collects the old bytes as handed over.
TRewrite RewriteOf(const TByteRewrite& rewrite, std::vector<Bytes8>* seen = nullptr) {
  // The byte rule is captured by reference, so it must outlive the TRewrite; the global
  // ByteRewrites array does.
  return [&rewrite, seen](Bytes8& stretch) {
    if (seen) seen->push_back(stretch);
    Bytes8 made;
    for (const std::uint8_t byte : stretch) rewrite.rewrite(byte, made);
    // The stretch is both input and output: after the swap it holds the new bytes.
    stretch.swap(made);
  };
}

class RewriteSelection : public EditingWindow {
 protected:
  void LoadLarge(bool insertMode) {
    Load(LargeDocument);
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(insertMode);
  }
};

TEST_F(RewriteSelection, MakesTheNewBytesFromTheOldStretchByStretch) {
  for (const bool insertMode : Modes) {
    for (const TByteRewrite& rewrite : ByteRewrites) {
      SCOPED_TRACE(::testing::Message() << rewrite.name << ", " << ModeName(insertMode));
      LoadLarge(insertMode);
      hex.SelectRange(LargeFirst, LargeLast);
      const Bytes8 before = Content();
      const Bytes8 old(before.begin() + LargeFirst, before.begin() + LargeLast + 1);
      const Bytes8 made = RewrittenWhole(rewrite, old);
      std::vector<Bytes8> seen;
      // The count given is exactly the size of the whole rewritten selection, so the change is
      // accepted.
      ASSERT_TRUE(hex.RewriteSelection(static_cast<int>(made.size()), RewriteOf(rewrite, &seen)));
      const Bytes8 after = Spliced(before, LargeFirst, static_cast<int>(old.size()), made);
      EXPECT_EQ(Content(), after);
      // In order, each stretch bounded, together exactly the old selection.
      EXPECT_GT(seen.size(), 1u);
      Bytes8 joined;
      for (const Bytes8& stretch : seen) {
        EXPECT_LE(stretch.size(), static_cast<std::size_t>(CopyChunkSize));
        joined.insert(joined.end(), stretch.begin(), stretch.end());
      }
      EXPECT_EQ(joined, old);
      EXPECT_EQ(hex.UndoCount(), 1);
      EXPECT_EQ(hex.UndoDescription(), "Replace selection");
      ASSERT_TRUE(hex.Undo());
      EXPECT_EQ(Content(), before);
      ASSERT_TRUE(hex.Redo());
      EXPECT_EQ(Content(), after);
    }
  }
}

TEST_F(RewriteSelection, AFailureOrAnotherCountLeavesTheDocumentAsBefore) {
  const std::string wrongCount = "A rewrite made another number of bytes than its change said";
  struct Case {
    const char* name;
    const TByteRewrite& rewrite;
    // -1 declares one byte fewer than the rewrite makes, and +1 one byte more.
    int extraCount;        // added to the right count
    bool failsSecondTime;  // the rewrite raises on its second stretch
    std::string error;
  };
  const Case cases[] = {
      {"as long, raising midway", ByteRewrites[0], 0, true, "no more"},
      {"longer, raising midway", ByteRewrites[1], 0, true, "no more"},
      {"shorter, raising midway", ByteRewrites[2], 0, true, "no more"},
      {"as long, one byte too many made", ByteRewrites[0], -1, false, wrongCount},
      {"longer, one byte too few made", ByteRewrites[1], 1, false, wrongCount},
      {"shorter, one byte too many made", ByteRewrites[2], -1, false, wrongCount},
  };
  for (const bool insertMode : Modes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << ", " << ModeName(insertMode));
      LoadLarge(insertMode);
      // A journal, a change mark, a modified document and a redo to keep.
      hex.ChangeByte(5, 0x50, 5, 0);
      hex.ChangeByte(9, 0x90, 9, 0);
      ASSERT_TRUE(hex.Undo());
      hex.SelectRange(LargeFirst, LargeLast);
      const TState before = State();
      const Bytes8 old(before.content.begin() + LargeFirst, before.content.begin() + LargeLast + 1);
      const auto count = static_cast<int>(RewrittenWhole(c.rewrite, old).size()) + c.extraCount;
      int calls = 0;
      // Wraps the byte rewrite and counts its calls, so it can throw on the second stretch after
      // the first has already been made.
      const TRewrite rewrite = [&, inner = RewriteOf(c.rewrite)](Bytes8& stretch) {
        if (c.failsSecondTime && ++calls == 2) throw Exception("no more");
        inner(stretch);
      };
      ExpectError([&] { hex.RewriteSelection(count, rewrite); }, c.error);
      EXPECT_EQ(State(), before);
    }
  }
}

TEST_F(Editing, ReplaceWithNothingSelectedInsertsAtTheCaret) {
  Click(10, 0);
  hex.ReplaceSelection(data.data(), 2);
  // Column 10 is byte 4, so the 2 bytes go in before it, between bytes 3 and 4.
  EXPECT_EQ(hex.GetBytes(3, 4), (Bytes8{3, 0xE1, 0xE2, 4}));
  EXPECT_EQ(hex.UndoDescription(), "Insert buffer");
  EXPECT_EQ(hex.SelStart(), 4);
  EXPECT_EQ(hex.SelEnd(), 5);
}

TEST_F(Editing, ReplaceFromTheSelectionsFarEndSelectsNothing) {
  // Column 14 is byte 6 and column 20 is byte 9, so the drag leaves the caret on the selection's
  // last byte.
  Drag({{14, 0}, {20, 0}});  // bytes 6 to 9, the caret on 9
  ASSERT_EQ(hex.SelStart(), 6);
  hex.ReplaceSelection(data.data(), 1);
  // Bytes 6 to 9 are replaced by one byte, leaving 5, 0xE1 and then the old byte 10.
  EXPECT_EQ(hex.GetBytes(5, 3), (Bytes8{5, 0xE1, 10}));
  EXPECT_EQ(hex.SelAnchor(), -1);
}

TEST_F(Editing, ChangeMarksAreCutBackAtTheFirstShiftedByte) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::size_t marks;
  };
  // A deleting key in insert mode, entered without the Insert key, which
  // would drop every mark by itself.
  const auto deleteInInsertMode = [&](std::uint16_t key, int caret) {
    hex.SetAllowInsertMode(true);
    hex.SetInsertMode(true);
    hex.SetSelStart(caret);
    host.PressKey(key);
    hex.SetInsertMode(false);
  };
  // The marks are expected to stop at the first byte whose position shifts. Insert at 10 and
  // Delete at 10 keep 10. Backspace from 21 removes byte 20, keeping 20. Deleting 5 to 6 keeps 5,
  // and replacing 15 to 16 keeps 15. An append shifts nothing, so all 31 stay, up to the mark on
  // 30.
  const Case cases[] = {
      {"insert at 10", [&] { hex.InsertBuffer(data.data(), 1, 10); }, 10},
      {"Delete at the caret's byte 10", [&] { deleteInInsertMode(vk::Delete, 10); }, 10},
      {"Backspace from byte 21", [&] { deleteInInsertMode(vk::Back, 21); }, 20},
      {"delete 5 to 6",
       [&] {
         SelectRange(5, 6);
         hex.DeleteSelection();
       },
       5},
      {"replace 15 to 16",
       [&] {
         SelectRange(15, 16);
         hex.ReplaceSelection(data.data(), 3);
       },
       15},
      {"append", [&] { hex.AppendBuffer(data.data(), 1); }, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(40);
    Click(12, 0);
    // Marks are set on bytes 2, 20 and 30, so the vector starts 31 long.
    for (int position : {2, 20, 30}) hex.ChangeByte(hex.GetMemory(position), 0xFF, position, position / 16);
    c.change();
    const std::vector<bool>& marks = hex.ChangedBytes();
    EXPECT_EQ(marks.size(), c.marks);
    for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i], i == 2 || i == 20 || i == 30) << i;
  }
}

// A 200,000-byte document, edited on both sides of the 64 KB read window
// and across its edges; every byte is read back through the window.
TEST_F(Editing, InsertAndDeleteAcrossTheReadWindow) {
  constexpr int Size = 200000;
  Bytes8 model = CountingBytes(Size);
  // Adding i / 251 to i * 7 keeps the pattern from repeating every 256 bytes, so a byte read from
  // the wrong place shows up.
  for (std::size_t i = 0; i < model.size(); ++i) model[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  LoadDocument(hex, model);
  ASSERT_EQ(hex.GetMemory(100000), model[100000]);  // the window now holds 67232 .. 132767
  const int windowStart = hex.Document().WindowStart();
  Bytes8 block(70000);
  // The 70000-byte block is larger than the 64 KB window.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(255 - i % 253);

  // Three bytes go in at the window's last two bytes, so the insert straddles its end.
  hex.InsertBuffer(block.data(), 3, windowStart + 65534);
  model = Spliced(model, windowStart + 65534, 0, Bytes8(block.begin(), block.begin() + 3));
  hex.InsertBuffer(block.data(), 70000, 10);
  model = Spliced(model, 10, 0, block);
  // windowStart - 2 through windowStart + 65537 is 65540 bytes, so the deletion covers both edges
  // of the old window.
  SelectRange(windowStart - 2, windowStart + 65537);
  hex.DeleteSelection();
  model = Spliced(model, windowStart - 2, 65540, {});
  // 65530 to 65545 is 16 bytes, replaced by 5, across the 64 KB mark.
  SelectRange(65530, 65545);
  hex.ReplaceSelection(block.data() + 100, 5);
  model = Spliced(model, 65530, 16, Bytes8(block.begin() + 100, block.begin() + 105));

  ASSERT_EQ(hex.DataSize(), static_cast<int>(model.size()));
  // Each byte is read through GetMemory, and so through the window, and then the whole content is
  // compared once more.
  for (int i = 0; i < hex.DataSize(); ++i)
    if (hex.GetMemory(i) != model[static_cast<std::size_t>(i)]) FAIL() << "byte " << i;
  EXPECT_EQ(Content(), model);
}

TEST_F(Editing, NoDocumentGrowsTo2GiB) {
  // The refusal comes before the data is read, so a short buffer will do.
  const int tooMany = INT_MAX - hex.DataSize() + 1;
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"insert", [&] { hex.InsertBuffer(data.data(), tooMany, 0); }},
      {"append", [&] { hex.AppendBuffer(data.data(), tooMany); }},
      {"replace two bytes", [&] { hex.ReplaceSelection(data.data(), tooMany + 2); }},
  };
  SelectRange(0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ProcessMessages();
    const TState before = State();
    ExpectError(c.change, "The document cannot grow to 2 GiB or more");
    EXPECT_EQ(State(), before);
    EXPECT_EQ(host.PendingMessages(), 0u) << "the gate was not asked";
  }
  hex.InsertBuffer(data.data(), 1, 0);
  // 41 bytes, far below the limit, goes through.
  EXPECT_EQ(hex.DataSize(), 41) << "one byte more is fine";
}

TEST_F(Editing, PositionsOutsideTheDocumentAreRefused) {
  // Position 40 equals DataSize, so there is no byte there to change.
  ExpectError([&] { hex.ChangeByte(0, 1, 40, 2); }, "Invalid ChangeByte position");
  ExpectError([&] { hex.ChangeByte(0, 1, -1, 0); }, "Invalid ChangeByte position");
  // Insert accepts 40, the end, but refuses 41, one past it.
  ExpectError([&] { hex.InsertBuffer(data.data(), 1, 41); }, "Invalid InsertBuffer position");
  ExpectError([&] { hex.InsertBuffer(data.data(), 1, -1); }, "Invalid InsertBuffer position");
  EXPECT_EQ(hex.UndoCount(), 0);
  EXPECT_EQ(hex.DataSize(), 40);
}

}  // namespace
