// The dialog that shows a form question (hexedit/form_question.h): a few
// labelled lines to type into and, when asked for, a choice between two
// meanings of what was typed. It checks what was typed before it closes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "hexedit/form_question.h"
#include "hexedit/win32/dialogs.h"

// Nothing when cancelled.
std::optional<TFormInput> AskForm(HWND owner, const TFormQuestion& form, const TFormInput& initial,
                                  const TValidator<TFormInput>& validate);
