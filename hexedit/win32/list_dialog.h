// The dialog that shows a list question (hexedit/form_question.h): a line
// saying what the list holds, the rows, and a button that takes the row
// chosen (a double click does the same) once the command's validator accepts it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>

#include "hexedit/form_question.h"

// Nothing when cancelled.
std::optional<std::size_t> ChooseFromList(HWND owner, const TListQuestion& question,
                                          const TValidator<std::size_t>& validate);
