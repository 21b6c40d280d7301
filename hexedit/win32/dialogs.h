// The program's own dialogs: Find, and a one-line question for Go To and
// the bytes per line. Each checks what was typed before it closes.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "hexedit/search_pattern.h"

struct TFindOptions {
  std::string Text;  // UTF-8, as typed
  TPatternKind Kind = TPatternKind::pkText;
  bool IgnoreCase = false;
};

// Says what is wrong with an input, or nothing when it can be used.
template <typename TInput>
using TValidator = std::function<std::string(const TInput&)>;

// The Find dialog, filled with the last search; nothing when cancelled.
std::optional<TFindOptions> AskFind(HWND owner, const TFindOptions& last, const TValidator<TFindOptions>& validate);

// A dialog with one line to type into; nothing when cancelled.
std::optional<std::string> AskLine(HWND owner, const std::string& title, const std::string& prompt,
                                   const std::string& initial, const TValidator<std::string>& validate);
