// A dialog of a few labelled lines to type into and, when asked for, a
// choice between two meanings of what was typed: Select Block, Fill and
// Insert Bytes are made of it. It checks what was typed before it closes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "hexedit/win32/dialogs.h"

struct TFormDialog {
  std::string Title;
  // One line to type into for each label, in this order.
  std::vector<std::string> Labels;
  // The two choices, beside the line of ChoiceAfter; none without captions.
  std::string FirstChoice;
  std::string SecondChoice;
  std::size_t ChoiceAfter = 0;
  // A line of help under the fields; none when empty.
  std::string Note;
  std::string OkCaption = "OK";
};

struct TFormInput {
  std::vector<std::string> Lines;  // UTF-8, one per label
  bool SecondChosen = false;
};

// Nothing when cancelled.
std::optional<TFormInput> AskForm(HWND owner, const TFormDialog& form, const TFormInput& initial,
                                  const TValidator<TFormInput>& validate);
