// The program's dialog engine: every dialog runs from a template through
// one guarded procedure wrapper, keeps what it edits in a state of its own,
// and refuses input its validator rejects with the reason, putting the user
// back in its first field. Used by dialogs.cpp and form_dialog.cpp.
#pragma once

#include <windows.h>

#include <string>

#include "hexedit/win32/dialogs.h"
#include "hexedit/window_texts.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/message_dialog.h"

namespace dialog_engine {

// The first field of every dialog: what is typed there is checked first.
constexpr WORD InputId = 101;

// The space between a dialog's edge and its items, in dialog units.
constexpr SHORT Margin = 7;

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD EditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

inline std::string ItemText(HWND dialog, int id) {
  const HWND item = ::GetDlgItem(dialog, id);
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

// Shows why the input cannot be used and puts the user back in the field.
inline void Refuse(HWND dialog, const std::string& reason, int field) {
  ShowMessageDialog(std::string(ProgramTitle), reason, IDI_EXCLAMATION);
  const HWND input = ::GetDlgItem(dialog, field);
  ::SetFocus(input);
  ::SendMessageW(input, EM_SETSEL, 0, -1);
}

// What a dialog procedure needs between its messages.
template <typename TInput>
struct TDialogState {
  TInput Input;
  TValidator<TInput> Validate;
  // Where a refused input puts the user back.
  WORD FirstField = InputId;
};

template <typename TInput>
TDialogState<TInput>& StateOf(HWND dialog) {
  return *reinterpret_cast<TDialogState<TInput>*>(::GetWindowLongPtrW(dialog, DWLP_USER));
}

// Runs a dialog made from its template, modal to owner, its procedure
// guarded, with its state; gives the code it ended with.
template <DLGPROC Procedure, typename TInput>
INT_PTR RunDialog(HWND owner, const TDialogTemplate& dialog, TDialogState<TInput>& state) {
  return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), owner, Guarded<Procedure>,
                                   reinterpret_cast<LPARAM>(&state));
}

// Refuses the input when it cannot be used; true when it can.
template <typename TInput>
bool Accept(HWND dialog, const TInput& input) {
  const TDialogState<TInput>& state = StateOf<TInput>(dialog);
  if (const std::string reason = state.Validate(input); !reason.empty()) {
    Refuse(dialog, reason, state.FirstField);
    return false;
  }
  return true;
}

// The OK and Cancel buttons of a dialog: OK keeps the input that read takes
// from the dialog and ends it once the validator accepts that input; Cancel
// ends it at once. False for any other command.
template <typename TInput, typename TRead>
bool EndOnOkOrCancel(HWND dialog, WPARAM wParam, TRead read) {
  switch (LOWORD(wParam)) {
    case IDOK: {
      auto& state = StateOf<TInput>(dialog);
      state.Input = read(dialog);
      if (Accept(dialog, state.Input)) ::EndDialog(dialog, IDOK);
      return true;
    }
    case IDCANCEL:
      ::EndDialog(dialog, IDCANCEL);
      return true;
    default:
      return false;
  }
}

}  // namespace dialog_engine
