#include "hexedit/editing_commands.h"

#include "hexeditor/hexeditor.h"

bool CanUndoEdit(const THexEditor& editor) { return editor.CanUndo(); }

std::string UndoDescriptionOf(const THexEditor& editor) { return std::string(editor.UndoDescription()); }

bool CanRedoEdit(const THexEditor& editor) { return editor.CanRedo(); }
bool UndoEdit(THexEditor& editor) { return editor.Undo(); }
bool RedoEdit(THexEditor& editor) { return editor.Redo(); }
