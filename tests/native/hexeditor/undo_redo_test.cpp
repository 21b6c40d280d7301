// Undo and redo: an undone change gives back the bytes, Modified, the caret
// and the selection; a redo makes and records the change again exactly.
#include <gtest/gtest.h>

#include <functional>

#include "editing_fixture.h"

namespace {

using UndoRedo = EditingWindow;

// Each case reloads the 40 counting bytes in overwrite mode, places the caret or selection, and
// changes the document. TState is compared as a whole, so the bytes, Modified, the caret and the
// selection must all come back.
TEST_F(UndoRedo, UndoGivesBackTheStateBeforeAndRedoTheStateAfter) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"a byte changed from its second hex digit", [&] { Click(13, 1); }, [&] { hex.ChangeByte(21, 0xAB, 21, 1); }},
      {"a changed byte changed again from the character pane",
       [&] {
         Click(40, 1);
         hex.ChangeByte(21, 0xAA, 21, 1);
       },
       [&] { hex.ChangeByte(0xAA, 0xBB, 21, 1); }},
      {"a selection dragged backwards in the character pane, deleted",
       [&] {
         // Columns 45 and 37 on row 1 are the characters of bytes 26 and 18. The drag runs from
         // right to left, so the anchor lies after the caret.
         Drag({{45, 1}, {37, 1}});
       },
       [&] { hex.DeleteSelection(); }},
      {"the byte under the caret deleted", [&] { Click(13, 1); }, [&] { hex.DeleteSelection(); }},
      {"everything from byte 20 on deleted",
       [&] {
         // Column 42 on row 2 is byte 39, the last one, and column 39 on row 1 is byte 20.
         Drag({{42, 2}, {39, 1}});
       },
       [&] { hex.DeleteSelection(); }},
      {"three bytes inserted at the caret", [&] { Click(41, 0); }, [&] { hex.InsertBuffer(data.data(), 3, 6); }},
      {"two bytes inserted away from a selection", [&] { SelectRange(2, 4); },
       [&] { hex.InsertBuffer(data.data(), 2, 30); }},
      {"a selection replaced by more bytes",
       [&] {
         // Five bytes take the place of bytes 2 to 4, so the document grows by 2.
         Drag({{6, 0}, {11, 0}});
       },
       [&] { hex.ReplaceSelection(data.data(), 5); }},
      {"a selection replaced from its far end",
       [&] {
         // Columns 14 and 20 are the first digits of bytes 6 and 9, and the caret ends on the far
         // byte.
         Drag({{14, 0}, {20, 0}});
       },
       [&] { hex.ReplaceSelection(data.data(), 1); }},
      {"bytes appended from the character pane", [&] { Click(40, 1); }, [&] { hex.AppendBuffer(data.data(), 3); }},
      {"bytes appended to an empty document", [&] { hex.CreateEmptyFile("Untitled"); },
       [&] { hex.AppendBuffer(data.data(), 4); }},
      {"insert mode: Delete at the caret's second digit beside an empty selection",
       [&] {
         hex.SetInsertMode(true);
         // Column 23 is the second digit of byte 10, and column 27 the second digit of byte 12.
         Drag({{23, 0}, {27, 0}, {23, 0}});  // back onto byte 10: the anchor stays, no byte selected
         ASSERT_NE(hex.SelAnchor(), -1);
         ASSERT_EQ(hex.SelLength(), 0);
         ASSERT_EQ(Caret(), (TGridCoord{23, 0}));
       },
       [&] { host.PressKey(vk::Delete); }},
  };
  // Insert mode must be allowed before the last case can switch it on. Each iteration switches it
  // off again.
  hex.SetAllowInsertMode(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(40);
    hex.SetInsertMode(false);
    c.prepare();
    const TState before = State();
    c.change();
    const TState after = State();
    // The change must alter the bytes, or an undo could not be told from doing nothing.
    ASSERT_NE(after.content, before.content);

    ASSERT_TRUE(hex.Undo());
    TState undone = before;
    // After an undo, the only difference from the earlier state is that a redo is now possible.
    undone.canRedo = true;
    EXPECT_EQ(State(), undone);

    ASSERT_TRUE(hex.Redo());
    EXPECT_EQ(State(), after) << "the same bytes, caret, selection, and the same record again";

    // Undoing the redone change again shows that the redo wrote a record equal to the first one.
    ASSERT_TRUE(hex.Undo());
    EXPECT_EQ(State(), undone);
  }
}

TEST_F(UndoRedo, UndoAndRedoWalkTheWholeJournalBothWays) {
  Click(12, 0);
  hex.ChangeByte(5, 0x50, 5, 0);
  hex.InsertBuffer(data.data(), 2, 30);
  SelectRange(10, 12);
  hex.DeleteSelection();
  const Bytes8 edited = Content();
  const Bytes8 journal = Journal();

  // After each undo, the description names the record that is now newest, ending at "No Undo".
  const char* remaining[] = {"Insert buffer", "Byte changed", "No Undo"};
  for (const char* description : remaining) {
    ASSERT_TRUE(hex.Undo());
    EXPECT_EQ(hex.UndoDescription(), description);
  }
  EXPECT_EQ(Content(), CountingBytes(40));
  EXPECT_FALSE(hex.CanUndo());
  EXPECT_EQ(hex.UndoCount(), 0);
  // The first record was made on an unmodified document, so undoing it clears Modified.
  EXPECT_FALSE(hex.Modified());
  EXPECT_FALSE(hex.Undo()) << "nothing left";

  for (int count = 1; count <= 3; ++count) {
    ASSERT_TRUE(hex.Redo());
    EXPECT_EQ(hex.UndoCount(), count);
  }
  EXPECT_FALSE(hex.Redo()) << "nothing left";
  EXPECT_FALSE(hex.CanRedo());
  EXPECT_EQ(Content(), edited);
  // Three redos rebuild the journal byte for byte.
  EXPECT_EQ(Journal(), journal);
  EXPECT_TRUE(hex.Modified());
}

TEST_F(UndoRedo, OnlyTheLast100ChangesCanBeUndone) {
  Click(12, 0);
  // 101 changes leave 100 records. The dropped first record was the one that wrote 200 into byte
  // 0.
  for (int i = 0; i < 101; ++i)
    hex.ChangeByte(hex.GetMemory(i % 40), static_cast<std::uint8_t>(200 + i % 50), i % 40, 0);
  int undone = 0;
  while (hex.Undo()) ++undone;
  EXPECT_EQ(undone, 100);
  Bytes8 firstChangeOnly = CountingBytes(40);
  // The writes to byte 0 at i = 40 and i = 80 are undone back to the 200 that the dropped record
  // left.
  firstChangeOnly[0] = 200;
  EXPECT_EQ(Content(), firstChangeOnly);
  EXPECT_TRUE(hex.Modified()) << "the oldest record, made after the first change, said so";
}

TEST_F(UndoRedo, ChangeMarksComeBackAsTheRecordSaysButNotPastASizeChange) {
  Click(12, 0);
  hex.ChangeByte(3, 0x30, 3, 0);
  hex.ChangeByte(0x30, 0x31, 3, 0);
  hex.ChangeByte(20, 0x20, 20, 1);
  hex.InsertBuffer(data.data(), 1, 10);
  // ChangedBytes holds entries up to the highest mark. The insert at byte 10 drops every mark from
  // there on, leaving 10 entries.
  ASSERT_EQ(hex.ChangedBytes().size(), 10u);
  hex.ChangeByte(hex.GetMemory(20), 0x99, 20, 1);
  // Marking byte 20 again grows the list to 21 entries.
  ASSERT_EQ(hex.ChangedBytes().size(), 21u);
  ASSERT_TRUE(hex.Undo());  // byte 20 after the insert

  ASSERT_TRUE(hex.Undo());  // the insert
  EXPECT_EQ(hex.ChangedBytes().size(), 10u) << "the mark of byte 20 stays dropped";
  ASSERT_TRUE(hex.Undo());  // byte 20
  EXPECT_EQ(hex.ChangedBytes().size(), 10u);
  EXPECT_EQ(hex.GetMemory(20), 20);
  // The record of the second change says byte 3 was already changed, so undoing it keeps the mark.
  // Only undoing the first change clears it.
  ASSERT_TRUE(hex.Undo());  // byte 3's second change: it was already changed
  EXPECT_TRUE(hex.IsByteChanged(3));
  EXPECT_EQ(hex.GetMemory(3), 0x30);
  ASSERT_TRUE(hex.Undo());  // byte 3's first change
  EXPECT_FALSE(hex.IsByteChanged(3));
  EXPECT_EQ(hex.GetMemory(3), 3);
}

TEST_F(UndoRedo, UndoOfAChangeInInsertModeKeepsTheMarkOfAnEarlierOverwrite) {
  Click(12, 0);
  hex.ChangeByte(5, 0x50, 5, 0);
  hex.SetAllowInsertMode(true);
  hex.SetInsertMode(true);  // not the Insert key, which drops every mark
  hex.ChangeByte(0x50, 0x51, 5, 0);
  ASSERT_TRUE(hex.Undo());
  hex.SetInsertMode(false);
  // The insert-mode change recorded byte 5 as already changed, so its undo restores the
  // overwrite's mark.
  EXPECT_TRUE(hex.IsByteChanged(5)) << "byte 5 still differs from the file";
  ASSERT_TRUE(hex.Undo());
  EXPECT_FALSE(hex.IsByteChanged(5));
}

TEST_F(UndoRedo, TheRedoListEmptiesOnAnyNewChangeLoadSaveOrNewDocument) {
  const TTempFolder folder("redo");
  struct Case {
    const char* name;
    std::function<void()> event;
  };
  const Case cases[] = {
      {"a new change", [&] { hex.ChangeByte(hex.GetMemory(7), 0x77, 7, 0); }},
      {"a load", [&] { Load(40); }},
      {"a save", [&] { ASSERT_TRUE(hex.SaveToFile(folder.File("saved.bin"))); }},
      {"a new document", [&] { hex.CreateEmptyFile("Untitled"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(40);
    Click(12, 0);
    hex.ChangeByte(5, 0x50, 5, 0);
    hex.ChangeByte(6, 0x60, 6, 0);
    // One undo leaves exactly one change to redo.
    ASSERT_TRUE(hex.Undo());
    ASSERT_TRUE(hex.CanRedo());
    c.event();
    EXPECT_FALSE(hex.CanRedo());
    EXPECT_FALSE(hex.Redo());
  }
}

TEST_F(UndoRedo, ARedoTheGateWouldRefuseChangesNothing) {
  Click(12, 0);
  hex.InsertBuffer(data.data(), 2, 5);
  ASSERT_TRUE(hex.Undo());
  // The redo would re-insert two bytes, which NoSizeChange refuses. Draining messages first means
  // only the refusal's notification is counted.
  hex.SetNoSizeChange(true);
  host.ProcessMessages();
  const TState before = State();
  EXPECT_FALSE(hex.Redo());
  EXPECT_EQ(State(), before);
  EXPECT_EQ(host.PendingMessages(), 1u);
  hex.SetNoSizeChange(false);
  // Once the gate opens, the same redo succeeds, so the refusal kept the redo list.
  EXPECT_TRUE(hex.Redo());
}

// Undo changes the document as much as any edit: under NoSizeChange an undo
// that would add or remove bytes is refused, one that keeps the size is not.
TEST_F(UndoRedo, UndoPassesTheSameGateAsEveryChange) {
  Click(12, 0);
  hex.InsertBuffer(data.data(), 2, 5);
  hex.ChangeByte(hex.GetMemory(9), 0x99, 9, 0);
  SelectRange(20, 23);
  // Four bytes replacing bytes 20 to 23 keep the size, so undoing this passes the gate.
  hex.ReplaceSelection(data.data(), 4);
  hex.SetNoSizeChange(true);
  ASSERT_TRUE(hex.Undo()) << "the same-size replacement";
  ASSERT_TRUE(hex.Undo()) << "the byte change";
  host.ProcessMessages();
  const TState before = State();
  EXPECT_FALSE(hex.Undo()) << "the insertion would shrink the document";
  EXPECT_EQ(State(), before);
  // The two inserted bytes remain: 40 + 2.
  EXPECT_EQ(hex.DataSize(), 42);
  EXPECT_EQ(host.PendingMessages(), 1u) << "a refused undo is still heard of";
  hex.SetNoSizeChange(false);
  EXPECT_TRUE(hex.Undo());
  EXPECT_EQ(hex.DataSize(), 40);
}

TEST_F(UndoRedo, UndoRepaintsAndNotifies) {
  Click(12, 0);
  hex.ChangeByte(5, 0x50, 5, 0);
  host.ProcessMessages();
  host.ClearRecords();
  int notifications = 0;
  hex.OnStateChanged = [&](TObject*) { ++notifications; };
  ASSERT_TRUE(hex.Undo());
  // The undo invalidates the whole view at once. The notification counts only after messages are
  // processed.
  EXPECT_GE(host.WholeInvalidations, 1);
  host.ProcessMessages();
  EXPECT_GE(notifications, 1);
}

TEST_F(UndoRedo, TheControlBindsNoKeysToThem) {
  Click(12, 0);
  hex.ChangeByte(5, 0x50, 5, 0);
  ASSERT_TRUE(hex.Undo());
  std::vector<std::uint16_t> seen;
  hex.OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { seen.push_back(key); };
  const TState before = State();
  host.SetKeyDown(vk::Control, true);
  // Ctrl+Z and Ctrl+Y reach the OnKeyDown handler but leave the state unchanged.
  for (std::uint16_t key : {std::uint16_t{'Z'}, std::uint16_t{'Y'}}) host.PressKey(key);
  host.SetKeyDown(vk::Control, false);
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{'Z', 'Y'})) << "the host's key event hears them";
  EXPECT_EQ(State(), before);
}

}  // namespace
