// The texts the program shows around the control: its caption, its status
// bar and the names of the Undo and Redo commands.
#pragma once

#include <string>
#include <string_view>

class THexEditor;

// The title of the program's own windows and message boxes.
inline constexpr std::string_view ProgramTitle = "Hex Editor";

// The last element of a path, by either kind of slash.
std::string DisplayName(std::string_view fileName);

// "data.bin* [read-only] - Hex Editor": the star while modified.
std::string WindowCaption(std::string_view fileName, bool modified, bool readOnly);

// What the status bar shows, read from the control when it reports a change.
struct TEditorState {
  int Caret = 0;
  int SelStart = -1;
  int SelEnd = -1;
  int SelLength = 0;
  bool InsertMode = false;
  bool Modified = false;
  bool CanUndo = false;
  std::string UndoDescription;
  int Size = 0;  // of the document, in bytes
};

TEditorState ReadEditorState(const THexEditor& editor);

// One text per part of the status bar, in order.
struct TStatusTexts {
  std::string Caret;      // "Offset: 0x1F (31)"
  std::string Selection;  // "Selected: 0x10 (16) - 0x1F (31), 16 bytes" or "No selection"
  std::string Mode;       // "Insert" or "Overwrite"
  std::string Modified;   // "Modified" or empty
  std::string Undo;       // "Undo: Typing" or "No Undo"
  std::string Size;       // "Size: 0x100 (256)"
};

TStatusTexts StatusTexts(const TEditorState& state);

// The Edit menu's Undo item: "&Undo Paste" when there is something
// to undo, "&Undo" otherwise.
std::string UndoCommandText(bool canUndo, std::string_view description);
