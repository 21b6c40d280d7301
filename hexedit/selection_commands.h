// Select Block, Fill Selection and Insert Bytes as the user meets them: what
// each asks, how it checks the answer, what it does to the control and what
// it says. The window only shows the questions (TProgramUi::AskForm).
#pragma once

#include "hexedit/form_question.h"
#include "hexedit/program_ui.h"

class THexEditor;

class TSelectionCommands {
 public:
  TSelectionCommands(THexEditor& editor, TProgramUi& ui) : FEditor(editor), FUi(ui) {}

  // Asks for a start and a length or last byte, offering the selection (or
  // the caret's byte), and selects that block.
  void SelectBlock();
  // Asks for a pattern and writes it over the selected bytes, one undo step.
  void Fill();
  // Asks for a count and a pattern and inserts them before the caret's byte,
  // one undo step.
  void InsertBytes();

 private:
  THexEditor& FEditor;
  TProgramUi& FUi;
  // What was typed last, offered again.
  TFormInput FLastFill{{"00"}, false};
  TFormInput FLastInsert{{"16", "00"}, false};
};
