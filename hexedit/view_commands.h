// Go To, the bytes per line and Checksums as the user meets them: commands
// that move the caret, change the view or measure the bytes but never edit.
// What each asks and shows goes through TProgramUi.
#pragma once

#include "hexedit/form_question.h"
#include "hexedit/program_ui.h"

class THexEditor;

class TViewCommands {
 public:
  TViewCommands(THexEditor& editor, TProgramUi& ui) : FEditor(editor), FUi(ui) {}

  // Asks for an offset, absolute or from the caret or the end, offering the
  // caret's, and moves the caret there.
  void GoTo();
  // Asks for a number of bytes per line, offering the current one.
  void AskBytesPerLine();
  // Computes the checksums of the selection, or of the whole document when
  // nothing is selected, as long work that may be stopped, and shows them.
  void ShowChecksums();

 private:
  THexEditor& FEditor;
  TProgramUi& FUi;
};
