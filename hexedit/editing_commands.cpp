#include "hexedit/editing_commands.h"

#include "hexeditor/hexeditor.h"

bool CanUndoEdit(const THexEditor& editor) { return editor.CanUndo(); }

std::string UndoDescriptionOf(const THexEditor& editor) { return std::string(editor.UndoDescription()); }

#if HEXEDIT_CONTROL_EDITING

bool CanRedoEdit(const THexEditor& editor) { return editor.CanRedo(); }
bool UndoEdit(THexEditor& editor) { return editor.Undo(); }
bool RedoEdit(THexEditor& editor) { return editor.Redo(); }

void ToggleInsertMode(THexEditor& editor) {
  // The control's own Insert key also drops the change marks and reshapes the caret.
  std::uint16_t key = vk::Insert;
  editor.KeyDown(key, TShiftState::None);
}

#else

// A control without a journal to replay has nothing to undo or redo.
bool CanRedoEdit(const THexEditor&) { return false; }
bool UndoEdit(THexEditor&) { return false; }
bool RedoEdit(THexEditor&) { return false; }

void ToggleInsertMode(THexEditor& editor) {
  editor.SetInsertMode(!editor.InsertMode());
  // Writing AutoCaretMode again gives the caret the shape of the new mode.
  editor.SetAutoCaretMode(editor.AutoCaretMode());
  editor.NotifyStateChanged();
}

#endif
