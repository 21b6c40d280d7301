/*
 * Routes the Find and Replace commands through dialogs owned by FParts.Owner and hands each answer
 * to FParts.Find.
 */
#include "hexedit/win32/command_dialogs.h"

#include "hexedit/win32/dialogs.h"

void TCommandDialogs::Find() {
  // Offers the last search, or default options when there has been none.
  const auto options = AskFind(FParts.Owner, FParts.Find.LastFind().value_or(TFindOptions{}), FindOptionsError);
  if (options) FParts.Find.Search(*options, TSearchDirection::Forward);
}

void TCommandDialogs::FindAll() {
  const auto options =
      AskFind(FParts.Owner, FParts.Find.LastFind().value_or(TFindOptions{}), FindOptionsError, L"Find All");
  if (options) FParts.Find.FindAll(*options);
}

void TCommandDialogs::FindNext() {
  // When FindNext returns false, the Find dialog is asked instead.
  if (!FParts.Find.FindNext()) Find();
}

void TCommandDialogs::FindPrevious() {
  if (!FParts.Find.FindPrevious()) Find();
}

void TCommandDialogs::Replace() {
  // AskReplace calls the callback for each action while it stays open, refreshing FActions after
  // each; what it returns on closing goes to Remember.
  FParts.Find.Remember(AskReplace(FParts.Owner, FParts.Find.ReplaceDefaults(), ReplaceOptionsError,
                                  [this](const TReplaceOptions& options, TReplaceAction action) {
                                    FParts.Find.Act(options, action);
                                    FActions.Refresh();
                                  }));
}
