/*
 * Builds the Find and Replace dialogs in memory with TDialogTemplate and runs them through the
 * dialog engine. AddFindChoices lays out the controls both share, ShowFindOptions fills them once
 * at WM_INITDIALOG, ReadFindOptions reads them back, and EnableKindOptions greys what does not
 * apply each time a kind or the encoding changes. Find ends on OK and gives the options read;
 * Replace stays open, checking the input on each of its three action buttons and handing it to a
 * callback, and gives the options last read once closed.
 */
#include "hexedit/win32/dialogs.h"

#include "hexedit/win32/dialog_engine.h"
#include "hexedit/window_texts.h"
#include "platform/system/win32/unicode.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/message_dialog.h"

using namespace dialog_engine;

namespace {

// Ids of the controls shared by both dialogs, following InputId 101.
constexpr WORD TextKindId = 102;
constexpr WORD HexKindId = 103;
constexpr WORD IgnoreCaseId = 104;
constexpr WORD IntegerKindId = 105;
constexpr WORD FloatKindId = 106;
constexpr WORD BitsId = 107;
constexpr WORD UnsignedId = 108;
constexpr WORD BigEndianId = 109;
constexpr WORD ReplaceWithId = 110;
constexpr WORD ReplaceId = 111;
constexpr WORD ReplaceAllId = 112;
constexpr WORD EncodingId = 113;
constexpr WORD InSelectionId = 114;

// The predefined class atom of the combo box in dialog templates.
constexpr WORD ComboBoxClass = 0x0085;
// The widths the size choice offers, in its order.
constexpr int BitChoices[] = {8, 16, 32, 64};
// What text is looked for as, in the order of the encoding choice.
constexpr TPatternKind TextKinds[] = {TPatternKind::pkText, TPatternKind::pkUtf16LE, TPatternKind::pkUtf16BE};
// Parallel by index to TextKinds.
constexpr const wchar_t* TextKindNames[] = {L"Character set", L"UTF-16 LE", L"UTF-16 BE"};

// ---- Find and Replace

TFindOptions ReadFindOptions(HWND dialog) {
  TFindOptions options;
  options.Text = ItemText(dialog, InputId);
  options.Kind = TPatternKind::pkText;
  const LRESULT encoding = ::SendDlgItemMessageW(dialog, EncodingId, CB_GETCURSEL, 0, 0);
  // Only entries past the first change the kind: 1 gives pkUtf16LE; 0 and CB_ERR (-1) leave
  // pkText.
  if (encoding > 0 && encoding < static_cast<LRESULT>(std::size(TextKinds))) options.Kind = TextKinds[encoding];
  // The radio buttons are read after the encoding, so Hex, Integer or Float override it; the Text
  // button is not read, and when it is the one checked the encoding's kind stands.
  if (::IsDlgButtonChecked(dialog, HexKindId) == BST_CHECKED) options.Kind = TPatternKind::pkHexBytes;
  if (::IsDlgButtonChecked(dialog, IntegerKindId) == BST_CHECKED) options.Kind = TPatternKind::pkInteger;
  if (::IsDlgButtonChecked(dialog, FloatKindId) == BST_CHECKED) options.Kind = TPatternKind::pkFloat;
  options.IgnoreCase = ::IsDlgButtonChecked(dialog, IgnoreCaseId) == BST_CHECKED;
  const LRESULT choice = ::SendDlgItemMessageW(dialog, BitsId, CB_GETCURSEL, 0, 0);
  // With no selection (CB_ERR) Bits keeps the value TFindOptions starts with.
  if (choice >= 0 && choice < static_cast<LRESULT>(std::size(BitChoices))) options.Number.Bits = BitChoices[choice];
  options.Number.Unsigned = ::IsDlgButtonChecked(dialog, UnsignedId) == BST_CHECKED;
  options.Number.BigEndian = ::IsDlgButtonChecked(dialog, BigEndianId) == BST_CHECKED;
  options.InSelection = ::IsDlgButtonChecked(dialog, InSelectionId) == BST_CHECKED;
  return options;
}

// Case means something to text in the character set only, the encoding to
// text, signedness to integers, byte order to numbers.
void EnableKindOptions(HWND dialog) {
  // Reads the whole dialog to get the kind the controls show right now, not the one last accepted.
  const TPatternKind kind = ReadFindOptions(dialog).Kind;
  const bool number = kind == TPatternKind::pkInteger || kind == TPatternKind::pkFloat;
  ::EnableWindow(::GetDlgItem(dialog, IgnoreCaseId), kind == TPatternKind::pkText);
  ::EnableWindow(::GetDlgItem(dialog, EncodingId), kind == TPatternKind::pkText || IsUtf16(kind));
  ::EnableWindow(::GetDlgItem(dialog, BitsId), number);
  ::EnableWindow(::GetDlgItem(dialog, UnsignedId), kind == TPatternKind::pkInteger);
  ::EnableWindow(::GetDlgItem(dialog, BigEndianId), number);
}

void ShowFindOptions(HWND dialog, const TFindOptions& options) {
  ::SetDlgItemTextW(dialog, InputId, WideFromUtf8(options.Text).c_str());
  // Both UTF-16 kinds fall to the Text button; which encoding it is lives in the encoding choice.
  int kindId = TextKindId;
  if (options.Kind == TPatternKind::pkHexBytes) kindId = HexKindId;
  if (options.Kind == TPatternKind::pkInteger) kindId = IntegerKindId;
  if (options.Kind == TPatternKind::pkFloat) kindId = FloatKindId;
  for (const WORD id : {TextKindId, HexKindId, IntegerKindId, FloatKindId})
    ::CheckDlgButton(dialog, id, id == kindId ? BST_CHECKED : BST_UNCHECKED);
  // The choices are added here, so this must run only once for each dialog; entry 0 is selected
  // first, then the matching one replaces it: for pkUtf16BE, 0 then 2.
  for (std::size_t i = 0; i < std::size(TextKinds); ++i) {
    ::SendDlgItemMessageW(dialog, EncodingId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TextKindNames[i]));
    if (TextKinds[i] == options.Kind || i == 0) ::SendDlgItemMessageW(dialog, EncodingId, CB_SETCURSEL, i, 0);
  }
  ::CheckDlgButton(dialog, IgnoreCaseId, options.IgnoreCase ? BST_CHECKED : BST_UNCHECKED);
  for (std::size_t i = 0; i < std::size(BitChoices); ++i) {
    const std::wstring text = std::to_wstring(BitChoices[i]) + L" bits";
    ::SendDlgItemMessageW(dialog, BitsId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // A Bits not in BitChoices leaves the choice without a selection, and reading it back keeps
    // the default.
    if (BitChoices[i] == options.Number.Bits) ::SendDlgItemMessageW(dialog, BitsId, CB_SETCURSEL, i, 0);
  }
  ::CheckDlgButton(dialog, UnsignedId, options.Number.Unsigned ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(dialog, BigEndianId, options.Number.BigEndian ? BST_CHECKED : BST_UNCHECKED);
  ::CheckDlgButton(dialog, InSelectionId, options.InSelection ? BST_CHECKED : BST_UNCHECKED);
  // Run after every value is set, so the enabled controls match the kind just shown.
  EnableKindOptions(dialog);
  ::SendDlgItemMessageW(dialog, InputId, EM_SETSEL, 0, -1);
}

// The choices of what to look for, from top on: the kinds, the options
// of each kind, a note, then the buttons' row, whose top it gives.
SHORT AddFindChoices(TDialogTemplate& dialog, SHORT top) {
  constexpr DWORD Radio = BS_AUTORADIOBUTTON;
  constexpr DWORD Check = BS_AUTOCHECKBOX | WS_TABSTOP;
  // WS_GROUP on the first radio and on the control after the last makes the four one group, for
  // arrow keys and for auto-radio exclusivity.
  dialog.AddItem(Radio | WS_GROUP | WS_TABSTOP, TextKindId, TDialogTemplate::ButtonClass, L"&Text", 62, top, 40, 10);
  dialog.AddItem(Radio, HexKindId, TDialogTemplate::ButtonClass, L"&Hex bytes", 104, top, 50, 10);
  dialog.AddItem(Radio, IntegerKindId, TDialogTemplate::ButtonClass, L"Inte&ger", 156, top, 44, 10);
  dialog.AddItem(Radio, FloatKindId, TDialogTemplate::ButtonClass, L"F&loat", 202, top, 40, 10);
  dialog.AddItem(Check | WS_GROUP, IgnoreCaseId, TDialogTemplate::ButtonClass, L"&Ignore case", 62, top + 14, 70, 10);
  // Labels never looked up by id share 0xFFFF; the & of a label moves the focus to the next tab
  // stop, the choice after it.
  dialog.AddItem(SS_LEFT | WS_GROUP, 0xFFFF, TDialogTemplate::StaticClass, L"&Encoding:", 140, top + 15, 36, 8);
  // For a drop-down list the height, 60, is that of the list when dropped, not of the closed box.
  dialog.AddItem(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, EncodingId, ComboBoxClass, L"", 178, top + 13, 66, 60);
  dialog.AddItem(SS_LEFT | WS_GROUP, 0xFFFF, TDialogTemplate::StaticClass, L"&Size:", 62, top + 30, 22, 8);
  dialog.AddItem(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, BitsId, ComboBoxClass, L"", 84, top + 28, 50, 70);
  dialog.AddItem(Check, UnsignedId, TDialogTemplate::ButtonClass, L"&Unsigned", 140, top + 29, 48, 10);
  dialog.AddItem(Check, BigEndianId, TDialogTemplate::ButtonClass, L"&Big-endian", 192, top + 29, 52, 10);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass,
                 L"Character-set text is looked for as the view shows it.", 62, top + 45, 181, 8);
  dialog.AddItem(Check | WS_GROUP, InSelectionId, TDialogTemplate::ButtonClass, L"Only in the selecti&on", 62, top + 58,
                 120, 10);
  // For AskFind's top of 27 the buttons come at 101, and its height of 122 is 101 + 14 + the 7 of
  // margin.
  return static_cast<SHORT>(top + 74);
}

INT_PTR CALLBACK FindProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      ShowFindOptions(dialog, StateOf<TFindOptions>(dialog).Input);
      // TRUE lets the system focus the first tab stop; ShowFindOptions has already selected its
      // text.
      return TRUE;  // the first tab stop, the text, takes the focus
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case TextKindId:
        case HexKindId:
        case IntegerKindId:
        case FloatKindId:
        case EncodingId:
          EnableKindOptions(dialog);
          return TRUE;
        default:
          // OK reads, checks and ends only when accepted; Cancel ends; any other id gives FALSE.
          return EndOnOkOrCancel<TFindOptions>(dialog, wParam, ReadFindOptions);
      }
    default:
      return FALSE;
  }
}

// Replace's state with its callback added; ReplaceProc casts the base back to this, which holds
// only because AskReplace passes a TReplaceState.
struct TReplaceState : TDialogState<TReplaceOptions> {
  std::function<void(const TReplaceOptions&, TReplaceAction)> Act;
};

INT_PTR CALLBACK ReplaceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const TReplaceOptions& last = StateOf<TReplaceOptions>(dialog).Input;
      ::SetDlgItemTextW(dialog, ReplaceWithId, WideFromUtf8(last.With).c_str());
      ShowFindOptions(dialog, last.Find);
      return TRUE;
    }
    case WM_COMMAND: {
      const WORD id = LOWORD(wParam);
      if (id == TextKindId || id == HexKindId || id == IntegerKindId || id == FloatKindId || id == EncodingId) {
        EnableKindOptions(dialog);
        return TRUE;
      }
      // Cancel is the Close button, also reached by Esc and the close box; it ends without reading
      // the fields.
      if (id == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      // IDOK is the default Find Next button, so Enter finds the next match without closing.
      if (id != IDOK && id != ReplaceId && id != ReplaceAllId) return FALSE;
      auto& state = static_cast<TReplaceState&>(StateOf<TReplaceOptions>(dialog));
      state.Input = {ReadFindOptions(dialog), ItemText(dialog, ReplaceWithId)};
      // A refused input keeps the dialog open without calling Act; state.Input already holds it,
      // so AskReplace gives back what was last typed even then.
      if (!Accept(dialog, state.Input)) return TRUE;
      // Nothing here ends the dialog: it stays open after each action.
      state.Act(state.Input, id == IDOK        ? TReplaceAction::FindNext
                             : id == ReplaceId ? TReplaceAction::Replace
                                               : TReplaceAction::ReplaceAll);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

// validate is copied into the state; the options are given only when the dialog ended with IDOK.
std::optional<TFindOptions> AskFind(HWND owner, const TFindOptions& last, const TValidator<TFindOptions>& validate,
                                    const std::wstring& title) {
  // 250 by 122 dialog units in the 8-point MS Shell Dlg font.
  TDialogTemplate dialog(DialogStyle, L"MS Shell Dlg", 8, title, 250, 122);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, L"Fi&nd what:", 7, 9, 52, 8);
  dialog.AddItem(EditStyle, InputId, TDialogTemplate::EditClass, L"", 62, 7, 181, 14);
  const SHORT buttons = AddFindChoices(dialog, 27);
  // The title serves as the caption and as the OK button's text, so Find All's button reads the
  // same as its title.
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, TDialogTemplate::ButtonClass, title, 139, buttons, 50,
                 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, TDialogTemplate::ButtonClass, L"Cancel", 193, buttons, 50, 14);
  // Input starts as last; FirstField keeps its default, InputId.
  TDialogState<TFindOptions> state{last, validate};
  // Cancel, or any other end code than IDOK, gives nothing.
  if (RunDialog<FindProc>(owner, dialog, state) != IDOK) return std::nullopt;
  return state.Input;
}

TReplaceOptions AskReplace(HWND owner, const TReplaceOptions& last, const TValidator<TReplaceOptions>& validate,
                           const std::function<void(const TReplaceOptions&, TReplaceAction)>& act) {
  // 18 units taller than Find, for the Replace with row.
  TDialogTemplate dialog(DialogStyle, L"MS Shell Dlg", 8, L"Replace", 250, 140);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, L"Fi&nd what:", 7, 9, 52, 8);
  dialog.AddItem(EditStyle, InputId, TDialogTemplate::EditClass, L"", 62, 7, 181, 14);
  dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, L"Re&place with:", 7, 27, 52, 8);
  dialog.AddItem(EditStyle, ReplaceWithId, TDialogTemplate::EditClass, L"", 62, 25, 181, 14);
  // The choices start under the second field, putting the buttons at 119; 119 + 14 + 7 gives the
  // height of 140.
  const SHORT buttons = AddFindChoices(dialog, 45);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, TDialogTemplate::ButtonClass, L"&Find Next", 25,
                 buttons, 50, 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, ReplaceId, TDialogTemplate::ButtonClass, L"&Replace", 81, buttons, 50, 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, ReplaceAllId, TDialogTemplate::ButtonClass, L"Replace &All", 137, buttons,
                 50, 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, TDialogTemplate::ButtonClass, L"Close", 193, buttons, 50, 14);
  TReplaceState state;
  state.Input = last;
  state.Validate = validate;
  state.Act = act;
  // The end code is not needed: every action has already run through act while the dialog was
  // open.
  RunDialog<ReplaceProc>(owner, dialog, state);
  return state.Input;
}
