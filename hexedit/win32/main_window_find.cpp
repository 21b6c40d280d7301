// Find, Find Next and Previous, Replace and Replace All: the dialogs; the
// commands themselves are portable (hexedit/find_commands.*).
#include "hexedit/win32/main_window.h"

void TMainWindow::Find() {
  const auto options = AskFind(FHandle, FFind->LastFind().value_or(TFindOptions{}), FindOptionsError);
  if (options) FFind->Search(*options, TSearchDirection::Forward);
}

void TMainWindow::FindNext() {
  if (!FFind->FindNext()) Find();
}

void TMainWindow::FindPrevious() {
  if (!FFind->FindPrevious()) Find();
}

void TMainWindow::Replace() {
  FFind->Remember(AskReplace(FHandle, FFind->ReplaceDefaults(), ReplaceOptionsError,
                             [this](const TReplaceOptions& options, TReplaceAction action) {
                               FFind->Act(options, action);
                               OnEditorStateChanged();
                             }));
}
