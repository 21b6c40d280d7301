/*
 * Turns the editor's state into the window's texts: the caption, the status bar's parts and the
 * Undo menu item. ReadEditorState takes one snapshot of the editor, and StatusTexts formats from
 * that snapshot alone, with no further calls to the editor.
 */
#include "hexedit/window_texts.h"

#include "hexedit/editing_commands.h"
#include "hexedit/goto_offset.h"
#include "hexeditor/hexeditor.h"

std::string DisplayName(std::string_view fileName) {
  // Either separator counts, so "C:\dir/file.bin" gives "file.bin"; a name with neither is kept
  // whole.
  const auto slash = fileName.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
}

std::string WindowCaption(std::string_view fileName, bool modified, bool readOnly) {
  std::string caption = DisplayName(fileName);
  // A modified, read-only "data.bin" gives "data.bin* [read-only] - " followed by the program
  // title.
  if (modified) caption += '*';
  if (readOnly) caption += " [read-only]";
  return caption + " - " + std::string(ProgramTitle);
}

TEditorState ReadEditorState(const THexEditor& editor) {
  TEditorState state;
  state.Caret = editor.CaretPosition();
  state.Size = editor.DataSize();
  state.SelStart = editor.SelStart();
  state.SelEnd = editor.SelEnd();
  state.SelLength = editor.SelLength();
  state.InsertMode = editor.InsertModeActive();
  state.Modified = editor.Modified();
  state.CanUndo = CanUndoEdit(editor);
  state.UndoDescription = UndoDescriptionOf(editor);
  return state;
}

TStatusTexts StatusTexts(const TEditorState& state) {
  TStatusTexts texts;
  texts.Caret = "Offset: " + OffsetText(state.Caret);
  if (state.SelLength > 0) {
    texts.Selection = "Selected: " + OffsetText(state.SelStart) + " - " + OffsetText(state.SelEnd) + ", " +
                      std::to_string(state.SelLength) + (state.SelLength == 1 ? " byte" : " bytes");
  } else {
    texts.Selection = "No selection";
  }
  texts.Mode = state.InsertMode ? "Insert" : "Overwrite";
  // An unmodified file leaves this part empty.
  texts.Modified = state.Modified ? "Modified" : "";
  texts.Size = "Size: " + OffsetText(state.Size);
  // Without undo, the description is shown as it is, with no prefix.
  texts.Undo = state.CanUndo ? "Undo: " + state.UndoDescription : state.UndoDescription;
  return texts;
}

std::string UndoCommandText(bool canUndo, std::string_view description) {
  // Without undo, the item reads just "&Undo" and ignores the description.
  return canUndo ? "&Undo " + std::string(description) : "&Undo";
}
