/*
 * Passes Undo and Redo through to the control and names its newest step: a TNamedUndoSteps scope
 * sets the name that recorded steps carry, and unnamed steps made by the control's own keys are
 * named by their kind.
 */
#include "hexedit/editing_commands.h"

#include <utility>

#include "hexeditor/hexeditor.h"

bool CanUndoEdit(const THexEditor& editor) { return editor.CanUndo(); }

namespace {

// The control's own steps come from its keys: typing, or Backspace and Del.
std::string KeyStepName(TUndoKind kind) {
  switch (kind) {
    case ukBytesRemoved:
    case ukDeleteNibble:
      return "Delete";
    case ukConvert:
      return "Convert";
    case ukByteChanged:
    case ukInsertBuffer:
    case ukReplaceSelection:
    case ukAppendBuffer:
    case ukInsertNibble:
      break;
  }
  return "Typing";
}

}  // namespace

std::string UndoDescriptionOf(const THexEditor& editor) {
  const TUndoJournal* journal = editor.Document().UndoJournal();
  // Without a journal, or with an empty one, the control's own description is used.
  if (!journal || journal->Count() == 0) return editor.UndoDescription();
  const TUndoJournal::TRecord& newest = journal->Newest();
  return newest.Name.empty() ? KeyStepName(newest.Header.Kind) : newest.Name;
}

TNamedUndoSteps::TNamedUndoSteps(THexEditor& editor, std::string name)
    : FEditor(editor), FOuterName(editor.UndoName()) {
  FEditor.SetUndoName(std::move(name));
}

// Puts back the name that was in force when this scope began, so nested scopes unwind to the outer
// one.
TNamedUndoSteps::~TNamedUndoSteps() { FEditor.SetUndoName(std::move(FOuterName)); }

bool CanRedoEdit(const THexEditor& editor) { return editor.CanRedo(); }
bool UndoEdit(THexEditor& editor) { return editor.Undo(); }
bool RedoEdit(THexEditor& editor) { return editor.Redo(); }
