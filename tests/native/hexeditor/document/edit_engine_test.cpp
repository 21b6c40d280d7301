// The edit engine on its own: every kind of change made, undone and redone
// on a small document, with the caret it was made at coming back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document_fixture.h"

namespace {

class EditEngine : public DocumentTest {
 protected:
  std::vector<int> MarkedPositions() const {
    std::vector<int> positions;
    for (int i = 0; i < static_cast<int>(doc.ChangedBytes().size()); ++i)
      if (doc.HasChangeMark(i)) positions.push_back(i);
    return positions;
  }
};

TEST_F(EditEngine, EachKindIsMadeUndoneAndRedoneAsItsRowSays) {
  struct Case {
    TChange change;
    const char* bytes;
    const char* after;
    std::vector<int> marks;
  };
  const Case cases[] = {
      {{ukByteChanged, 2, 1, 0}, "X", "abXdefgh", {2}},
      {{ukBytesRemoved, 2, 3, 0}, "", "abfgh", {}},
      {{ukInsertBuffer, 2, 2, 0}, "XY", "abXYcdefgh", {}},
      {{ukReplaceSelection, 2, 2, 3}, "XY", "abXYfgh", {}},
      {{ukAppendBuffer, 8, 2, 0}, "XY", "abcdefghXY", {}},
      // The kinds the control never makes itself overwrite in place.
      {{ukInsertNibble, 2, 1, 0}, "X", "abXdefgh", {}},
      {{ukDeleteNibble, 2, 1, 0}, "X", "abXdefgh", {}},
      {{ukConvert, 2, 3, 0}, "XYZ", "abXYZfgh", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UndoDescriptionOf(c.change.Kind));
    Load("abcdefgh");
    const TEditMode mode;
    TUndoCaret caret;
    caret.CaretByte = 5;
    caret.CaretNibble = 1;
    caret.SelAnchor = caret.SelStart = 4;
    caret.SelEnd = 6;
    const auto bytes = Bytes(c.bytes);
    ASSERT_TRUE(doc.MakeChange(c.change, mode, caret, TBytesIn(bytes.data(), static_cast<int>(bytes.size()))));
    EXPECT_EQ(Content(), Bytes(c.after));
    EXPECT_EQ(MarkedPositions(), c.marks);
    EXPECT_TRUE(doc.Modified());

    const std::optional<TUndoCaret> restored = doc.Undo(mode);
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(*restored, caret);
    EXPECT_EQ(Content(), Bytes("abcdefgh"));
    EXPECT_TRUE(MarkedPositions().empty());
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.UndoCount(), 0);

    ASSERT_TRUE(doc.Redo(mode));
    EXPECT_EQ(Content(), Bytes(c.after));
    EXPECT_EQ(MarkedPositions(), c.marks);
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_FALSE(doc.CanRedo());
    EXPECT_EQ(doc.UndoJournal()->Newest().Header.Caret, caret) << "recorded again where it was made";
  }
}

// A change that fails on a document just loaded leaves it as loaded: not
// modified, nothing to undo, the same bytes.
TEST_F(EditEngine, AFailedFirstChangeLeavesTheDocumentUnmodified) {
  const TChange changes[] = {
      {ukByteChanged, 2, 1, 0}, {ukInsertBuffer, 2, 2, 0}, {ukReplaceSelection, 2, 2, 3}, {ukBytesRemoved, 2, 3, 0}};
  const auto xy = Bytes("XY");
  for (const TChange& change : changes) {
    SCOPED_TRACE(UndoDescriptionOf(change.Kind));
    Load("abcdefgh");
    InjectWriteFailure(1);
    EXPECT_THROW(doc.MakeChange(change, {}, {}, TBytesIn(xy.data(), change.Count)), Exception);
    InjectWriteFailure(0);
    EXPECT_FALSE(doc.Modified());
    EXPECT_EQ(doc.UndoCount(), 0);
    EXPECT_EQ(Content(), Bytes("abcdefgh"));
  }
}

// Under NoSizeChange the reverse of a size change is refused too, and a
// refused undo or redo changes nothing.
TEST_F(EditEngine, UndoAndRedoPassTheGateOfTheChangeTheyMake) {
  Load("abcdefgh");
  const auto xy = Bytes("XY");
  ASSERT_TRUE(doc.MakeChange({ukInsertBuffer, 2, 2, 0}, {}, {}, TBytesIn(xy.data(), 2)));
  const TEditMode noSizeChange{true, false};
  EXPECT_FALSE(doc.Undo(noSizeChange).has_value());
  EXPECT_EQ(Content(), Bytes("abXYcdefgh"));
  EXPECT_EQ(doc.UndoCount(), 1);
  ASSERT_TRUE(doc.Undo({}).has_value());
  EXPECT_FALSE(doc.Redo(noSizeChange));
  EXPECT_EQ(Content(), Bytes("abcdefgh"));
  EXPECT_TRUE(doc.CanRedo());
  EXPECT_TRUE(doc.Redo({}));
  EXPECT_EQ(Content(), Bytes("abXYcdefgh"));
}

}  // namespace
