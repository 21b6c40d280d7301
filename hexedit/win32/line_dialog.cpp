// The one-line dialog: Go To and the bytes per line.
#include "hexedit/win32/dialog_engine.h"

using namespace dialog_engine;

namespace {

// WM_INITDIALOG stores the state pointer that RunDialog passes as lParam in DWLP_USER, where
// StateOf reads it back. It then fills the edit with the initial text and selects all of it, so
// typing replaces that text.
INT_PTR CALLBACK LineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      ::SetDlgItemTextW(dialog, InputId, WideFromUtf8(StateOf<std::string>(dialog).Input).c_str());
      ::SendDlgItemMessageW(dialog, InputId, EM_SETSEL, 0, -1);
      return TRUE;
    case WM_COMMAND:
      // OK and Cancel go through the engine, which reads the edit's text as the candidate input;
      // other commands are left to it as well.
      return EndOnOkOrCancel<std::string>(dialog, wParam, [](HWND d) { return ItemText(d, InputId); });
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::string> AskLine(HWND owner, const std::string& title, const std::string& prompt,
                                   const std::string& initial, const TValidator<std::string>& validate) {
  // Sizes are dialog units of an 8-point shell font. Cancel ends at 163 + 50 = 213, which leaves
  // the same 7-unit margin from the 220-wide edge as the prompt keeps on the left.
  TDialogTemplate dialog(DialogStyle, L"MS Shell Dlg", 8, WideFromUtf8(title), 220, 62);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, WideFromUtf8(prompt), 7, 7, 206, 8);
  dialog.AddItem(EditStyle, InputId, TDialogTemplate::EditClass, L"", 7, 18, 206, 14);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, TDialogTemplate::ButtonClass, L"OK", 109, 41, 50, 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, TDialogTemplate::ButtonClass, L"Cancel", 163, 41, 50, 14);
  TDialogState<std::string> state{initial, validate};
  // Any other result than IDOK, such as Cancel or the close box, gives nothing; otherwise
  // state.Input holds the text the dialog read when it ended.
  if (RunDialog<LineProc>(owner, dialog, state) != IDOK) return std::nullopt;
  return state.Input;
}
