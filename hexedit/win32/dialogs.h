// The program's own dialogs: Find and Replace. Each checks what was typed
// before it acts.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "hexedit/find_commands.h"
#include "hexedit/form_question.h"
#include "platform/win32/application.h"

// A dialog procedure run so that no exception crosses it: one that escapes
// (a command the dialog runs failed) is shown in the error box, and the
// message counts as handled. Every dialog of the program runs through it.
template <DLGPROC Procedure>
INT_PTR CALLBACK Guarded(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  INT_PTR result = FALSE;
  Application.Guard([&] { result = Procedure(dialog, message, wParam, lParam); });
  return result;
}

// The Find dialog, filled with the last search; nothing when cancelled.
// Find All asks the same under its own title, also on its button.
std::optional<TFindOptions> AskFind(HWND owner, const TFindOptions& last, const TValidator<TFindOptions>& validate,
                                    const std::wstring& title = L"Find");

// The Replace dialog, filled with the last replacement. It stays open: each
// button first checks the input, then hands it to act. Gives the options
// as they were last used.
TReplaceOptions AskReplace(HWND owner, const TReplaceOptions& last, const TValidator<TReplaceOptions>& validate,
                           const std::function<void(const TReplaceOptions&, TReplaceAction)>& act);

