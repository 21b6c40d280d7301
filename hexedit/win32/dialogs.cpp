#include "hexedit/win32/dialogs.h"

#include "hexedit/window_texts.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/message_dialog.h"
#include "platform/system/win32/unicode.h"

namespace {

constexpr WORD InputId = 101;
constexpr WORD TextKindId = 102;
constexpr WORD HexKindId = 103;
constexpr WORD IgnoreCaseId = 104;

constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD EditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

std::string ItemText(HWND dialog, int id) {
  const HWND item = ::GetDlgItem(dialog, id);
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(item)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(item, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

// Shows why the input cannot be used and puts the user back in the field.
void Refuse(HWND dialog, const std::string& reason) {
  ShowMessageDialog(std::string(ProgramTitle), reason, IDI_EXCLAMATION);
  const HWND input = ::GetDlgItem(dialog, InputId);
  ::SetFocus(input);
  ::SendMessageW(input, EM_SETSEL, 0, -1);
}

// What a dialog procedure needs between its messages.
template <typename TInput>
struct TDialogState {
  TInput Input;
  TValidator<TInput> Validate;
};

template <typename TInput>
TDialogState<TInput>& StateOf(HWND dialog) {
  return *reinterpret_cast<TDialogState<TInput>*>(::GetWindowLongPtrW(dialog, DWLP_USER));
}

template <typename TInput>
INT_PTR RunDialog(HWND owner, const TDialogTemplate& dialog, DLGPROC procedure, TDialogState<TInput>& state) {
  return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), owner, procedure,
                                   reinterpret_cast<LPARAM>(&state));
}

// ---- Find

TFindOptions ReadFindOptions(HWND dialog) {
  TFindOptions options;
  options.Text = ItemText(dialog, InputId);
  options.Kind =
      ::IsDlgButtonChecked(dialog, HexKindId) == BST_CHECKED ? TPatternKind::pkHexBytes : TPatternKind::pkText;
  options.IgnoreCase = ::IsDlgButtonChecked(dialog, IgnoreCaseId) == BST_CHECKED;
  return options;
}

// Case means nothing to hex bytes.
void EnableIgnoreCase(HWND dialog) {
  ::EnableWindow(::GetDlgItem(dialog, IgnoreCaseId), ::IsDlgButtonChecked(dialog, TextKindId) == BST_CHECKED);
}

INT_PTR CALLBACK FindProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const TFindOptions& last = StateOf<TFindOptions>(dialog).Input;
      ::SetDlgItemTextW(dialog, InputId, WideFromUtf8(last.Text).c_str());
      ::CheckRadioButton(dialog, TextKindId, HexKindId, last.Kind == TPatternKind::pkHexBytes ? HexKindId : TextKindId);
      ::CheckDlgButton(dialog, IgnoreCaseId, last.IgnoreCase ? BST_CHECKED : BST_UNCHECKED);
      EnableIgnoreCase(dialog);
      ::SendDlgItemMessageW(dialog, InputId, EM_SETSEL, 0, -1);
      return TRUE;  // the first tab stop, the text, takes the focus
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case TextKindId:
        case HexKindId:
          EnableIgnoreCase(dialog);
          return TRUE;
        case IDOK: {
          auto& state = StateOf<TFindOptions>(dialog);
          state.Input = ReadFindOptions(dialog);
          if (const std::string reason = state.Validate(state.Input); !reason.empty()) {
            Refuse(dialog, reason);
            return TRUE;
          }
          ::EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL:
          ::EndDialog(dialog, IDCANCEL);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

// ---- One line

INT_PTR CALLBACK LineProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      ::SetDlgItemTextW(dialog, InputId, WideFromUtf8(StateOf<std::string>(dialog).Input).c_str());
      ::SendDlgItemMessageW(dialog, InputId, EM_SETSEL, 0, -1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto& state = StateOf<std::string>(dialog);
        state.Input = ItemText(dialog, InputId);
        if (const std::string reason = state.Validate(state.Input); !reason.empty()) {
          Refuse(dialog, reason);
          return TRUE;
        }
        ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<TFindOptions> AskFind(HWND owner, const TFindOptions& last, const TValidator<TFindOptions>& validate) {
  TDialogTemplate dialog(DialogStyle, L"MS Shell Dlg", 8, L"Find", 236, 92);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, L"Fi&nd what:", 7, 9, 48, 8);
  dialog.AddItem(EditStyle, InputId, TDialogTemplate::EditClass, L"", 58, 7, 171, 14);
  dialog.AddItem(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, TextKindId, TDialogTemplate::ButtonClass, L"&Text", 58, 27,
                 50, 10);
  dialog.AddItem(BS_AUTORADIOBUTTON, HexKindId, TDialogTemplate::ButtonClass, L"&Hex bytes", 112, 27, 70, 10);
  dialog.AddItem(BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, IgnoreCaseId, TDialogTemplate::ButtonClass, L"&Ignore case",
                 58, 41, 90, 10);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, L"Text is looked for in the current character set.", 58,
                 55, 171, 8);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, TDialogTemplate::ButtonClass, L"Find", 125, 71, 50,
                 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, TDialogTemplate::ButtonClass, L"Cancel", 179, 71, 50, 14);
  TDialogState<TFindOptions> state{last, validate};
  if (RunDialog(owner, dialog, FindProc, state) != IDOK) return std::nullopt;
  return state.Input;
}

std::optional<std::string> AskLine(HWND owner, const std::string& title, const std::string& prompt,
                                   const std::string& initial, const TValidator<std::string>& validate) {
  TDialogTemplate dialog(DialogStyle, L"MS Shell Dlg", 8, WideFromUtf8(title), 220, 62);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, WideFromUtf8(prompt), 7, 7, 206, 8);
  dialog.AddItem(EditStyle, InputId, TDialogTemplate::EditClass, L"", 7, 18, 206, 14);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, TDialogTemplate::ButtonClass, L"OK", 109, 41, 50, 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, TDialogTemplate::ButtonClass, L"Cancel", 163, 41, 50, 14);
  TDialogState<std::string> state{initial, validate};
  if (RunDialog(owner, dialog, LineProc, state) != IDOK) return std::nullopt;
  return state.Input;
}
