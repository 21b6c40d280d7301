// The program's Undo, Redo and insert-mode commands. The control does the
// editing; these only ask it. Everything that depends on the control's
// undo and key handling lives in editing_commands.cpp, switched by
// HEXEDIT_CONTROL_EDITING (1 once the control has Undo, Redo and its own keys).
#pragma once

#include <string>
#include <string_view>

class THexEditor;

#ifndef HEXEDIT_CONTROL_EDITING
#define HEXEDIT_CONTROL_EDITING 0
#endif

// The control edits bytes, undoes and redoes itself, and takes the Insert key.
inline constexpr bool ControlEdits = HEXEDIT_CONTROL_EDITING != 0;

bool CanUndoEdit(const THexEditor& editor);
bool CanRedoEdit(const THexEditor& editor);
// True when something was undone or redone.
bool UndoEdit(THexEditor& editor);
bool RedoEdit(THexEditor& editor);
std::string UndoDescriptionOf(const THexEditor& editor);

// Switches between insert and overwrite as the Insert key does.
void ToggleInsertMode(THexEditor& editor);
