/*
 * Gathers what the main window shows about the control into one TWindowView, worked out afresh
 * from the editor at each call.
 */
#include "hexedit/window_view.h"

#include "hexedit/file_session.h"
#include "hexedit/value_panel.h"
#include "hexedit/window_texts.h"
#include "hexeditor/hexeditor.h"

TWindowView ViewOf(const THexEditor& editor, const std::string& statusMessage) {
  // A new document has no file that could be read-only.
  const bool readOnly = editor.ReadOnlyFile() && editor.FileName() != UntitledName;
  TStatusTexts texts = StatusTexts(ReadEditorState(editor));
  // The caller's message goes first, at spMessage; the six texts from StatusTexts follow in
  // TStatusPart's order.
  return {WindowCaption(editor.FileName(), editor.Modified(), readOnly),
          {statusMessage, std::move(texts.Caret), std::move(texts.Selection), std::move(texts.Mode),
           std::move(texts.Modified), std::move(texts.Undo), std::move(texts.Size)},
          ValuePanelText(ValuesAtCaret(editor))};
}
