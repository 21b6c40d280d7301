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
// The newest step in the user's words: the name a command gave it ("Paste",
// "Fill"), or for the control's own keys "Typing" and "Delete"; "No Undo"
// when there is none.
std::string UndoDescriptionOf(const THexEditor& editor);

// While it lives, the steps the control records carry this name, so that
// Undo speaks of what the user did rather than of how the control did it.
// Nested, the inner name wins until it ends.
class TNamedUndoSteps {
 public:
  TNamedUndoSteps(THexEditor& editor, std::string name);
  ~TNamedUndoSteps();
  TNamedUndoSteps(const TNamedUndoSteps&) = delete;
  TNamedUndoSteps& operator=(const TNamedUndoSteps&) = delete;

 private:
  THexEditor& FEditor;
  std::string FOuterName;
};
