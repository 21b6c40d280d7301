// The random run of undo_model.h through the control's operations, with the
// caret and the selection placed as a user places them: the control must
// hand the engine the same changes as the model makes.
#include "undo_model.h"

#include <gtest/gtest.h>

#include "editing_fixture.h"

namespace {

class TControlDriver {
 public:
  explicit TControlDriver(THexEditor& editor) : hex(editor) {}

  void Load(const Bytes8& bytes) { LoadDocument(hex, bytes); }
  int DataSize() { return hex.DataSize(); }
  std::uint8_t GetMemory(int position) { return hex.GetMemory(position); }
  Bytes8 Content() { return hex.GetBytes(0, hex.DataSize()); }
  bool Modified() const { return hex.Modified(); }
  int UndoCount() const { return hex.UndoCount(); }
  bool CanUndo() const { return hex.CanUndo(); }
  bool CanRedo() const { return hex.CanRedo(); }
  bool Undo(int /*tag*/) { return hex.Undo(); }
  bool Redo() { return hex.Redo(); }

  void ChangeByte(int position, std::uint8_t old, std::uint8_t value, int /*tag*/) {
    hex.SetSelStart(position);
    hex.ChangeByte(old, value, position, hex.Row());
  }
  void Insert(const Bytes8& bytes, int position, int caret, int /*tag*/) {
    if (caret >= 0) hex.SetSelStart(caret);
    hex.InsertBuffer(bytes.data(), static_cast<int>(bytes.size()), position);
  }
  void Append(const Bytes8& bytes, int /*tag*/) { hex.AppendBuffer(bytes.data(), static_cast<int>(bytes.size())); }
  void Delete(int from, int to, bool select, int /*tag*/) {
    Place(from, to, select);
    hex.DeleteSelection();
  }
  void Replace(int from, int to, bool select, const Bytes8& bytes, int /*tag*/) {
    Place(from, to, select);
    hex.ReplaceSelection(bytes.data(), static_cast<int>(bytes.size()));
  }

 private:
  void Place(int from, int to, bool select) {
    hex.SetSelStart(from);
    if (select) hex.SetSelEnd(to);
  }

  THexEditor& hex;
};

using UndoModel = EditingWindow;

TEST_F(UndoModel, RandomEditsUndosAndRedosAgreeWithAPlainVector) {
  TControlDriver control(hex);
  undo_model::TRun<TControlDriver>(control).Run();
}

}  // namespace
