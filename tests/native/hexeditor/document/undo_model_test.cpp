// The random run of undo_model.h on the document's edit engine alone: each
// change is made as the control makes it, with a caret to remember that
// tells the changes apart, and every undo must give back the caret of the
// change it takes back.
#include "undo_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "document_fixture.h"

namespace {

using undo_model::Bytes8;

class TDocumentDriver {
 public:
  void Load(const Bytes8& bytes) { ASSERT_TRUE(doc.LoadFromFile(DocumentFile(bytes))); }
  int DataSize() { return doc.DataSize(); }
  std::uint8_t GetMemory(int position) { return doc.GetMemory(position); }
  Bytes8 Content() { return doc.GetBytes(0, doc.DataSize()); }
  bool Modified() const { return doc.Modified(); }
  int UndoCount() const { return doc.UndoCount(); }
  bool CanUndo() const { return doc.UndoCount() > 0; }
  bool CanRedo() const { return doc.CanRedo(); }

  bool Undo(int tag) {
    const std::optional<TUndoCaret> caret = doc.Undo(mode);
    if (!caret) return false;
    EXPECT_EQ(*caret, CaretOf(tag)) << "the caret recorded with the change comes back";
    return true;
  }
  bool Redo() { return doc.Redo(mode); }

  void ChangeByte(int position, std::uint8_t old, std::uint8_t value, int tag) {
    // The control never records a byte changed to its own value.
    if (old != value) Make({ukByteChanged, position, 1, 0}, {value}, tag);
  }
  void Insert(const Bytes8& bytes, int position, int /*caret*/, int tag) {
    Make({ukInsertBuffer, position, Size(bytes), 0}, bytes, tag);
  }
  void Append(const Bytes8& bytes, int tag) { Make({ukAppendBuffer, doc.DataSize(), Size(bytes), 0}, bytes, tag); }
  void Delete(int from, int to, bool select, int tag) {
    Make({ukBytesRemoved, select ? std::min(from, to) : from, select ? std::abs(to - from) + 1 : 1, 0}, {}, tag);
  }
  void Replace(int from, int to, bool select, const Bytes8& bytes, int tag) {
    if (select)
      Make({ukReplaceSelection, std::min(from, to), Size(bytes), std::abs(to - from) + 1}, bytes, tag);
    else
      Make({ukInsertBuffer, from, Size(bytes), 0}, bytes, tag);
  }

 private:
  static int Size(const Bytes8& bytes) { return static_cast<int>(bytes.size()); }

  // A caret and selection that only this change was made at.
  static TUndoCaret CaretOf(int tag) {
    TUndoCaret caret;
    caret.CaretByte = tag;
    caret.CaretNibble = static_cast<std::uint8_t>(tag & 1);
    caret.CaretInCharField = tag % 3 == 0;
    caret.SelStart = tag;
    caret.SelEnd = tag + tag % 4;
    caret.SelAnchor = tag % 5 == 0 ? -1 : tag;
    return caret;
  }

  void Make(const TChange& change, const Bytes8& bytes, int tag) {
    EXPECT_TRUE(doc.MakeChange(change, mode, CaretOf(tag), TBytesIn(bytes.data(), Size(bytes))));
  }

  TTempFolder folder{"undo-model"};
  THexDocument doc;
  const TEditMode mode;
};

TEST(UndoModel, RandomEditsUndosAndRedosOfTheEngineAgreeWithAPlainVector) {
  TDocumentDriver document;
  undo_model::TRun<TDocumentDriver>(document).Run();
}

}  // namespace
