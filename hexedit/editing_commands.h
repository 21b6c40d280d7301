// The program's Undo, Redo and insert-mode commands. The control does the
// editing; these only ask it.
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

// Switches between insert and overwrite as the Insert key does.
void ToggleInsertMode(THexEditor& editor);
