// The program's Undo and Redo commands. The control does the editing; these
// only ask it.
#pragma once

#include <string>
#include <string_view>

class THexEditor;

bool CanUndoEdit(const THexEditor& editor);
bool CanRedoEdit(const THexEditor& editor);
// True when something was undone or redone.
bool UndoEdit(THexEditor& editor);
bool RedoEdit(THexEditor& editor);
std::string UndoDescriptionOf(const THexEditor& editor);
