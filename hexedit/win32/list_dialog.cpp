/*
 * Builds a list dialog in memory and runs it modally; a row index comes back only when OK or a
 * double click gets past validation. The state carries the question, so the procedure can fill the
 * list at WM_INITDIALOG and can map "no selection" to RowCount. The validator wraps the caller's
 * one and refuses a missing choice first.
 */
#include "hexedit/win32/list_dialog.h"

#include "hexedit/win32/dialog_engine.h"

using namespace dialog_engine;

namespace {

// The list is the first field, where a refused row puts the user back.
constexpr WORD ListId = InputId;
constexpr WORD HeadingId = 150;
// The predefined class ordinal of a list box in a dialog template.
constexpr WORD ListBoxClass = 0x0083;

// Dialog units.
constexpr SHORT ListWidth = 230;
constexpr SHORT ListTop = Margin + 22;
constexpr SHORT ListHeight = 150;
// With margin m, the list runs from m + 22 to m + 172, and the buttons start 6 units below it at m
// + 178.
constexpr SHORT ButtonsY = ListTop + ListHeight + 6;

// Extends the engine's state so the procedure can reach the question. ListStateOf downcasts the
// base reference stored in DWLP_USER, which holds only because ChooseFromList passes a TListState.
struct TListState : TDialogState<std::size_t> {
  const TListQuestion* Question = nullptr;
};

TListState& ListStateOf(HWND dialog) { return static_cast<TListState&>(StateOf<std::size_t>(dialog)); }

// The row chosen; one past the last when none is.
std::size_t ReadChoice(HWND dialog) {
  const LRESULT row = ::SendDlgItemMessageW(dialog, ListId, LB_GETCURSEL, 0, 0);
  // LB_ERR (no row selected) becomes RowCount, the out-of-range value that the wrapping validator
  // refuses with its own message.
  return row == LB_ERR ? ListStateOf(dialog).Question->RowCount : static_cast<std::size_t>(row);
}

void FillList(HWND dialog, const TListQuestion& question) {
  const HWND list = ::GetDlgItem(dialog, ListId);
  // Room for every row at once: adding them one by one then moves nothing.
  ::SendMessageW(list, LB_INITSTORAGE, question.RowCount, static_cast<LPARAM>(question.RowCount * 32));
  ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (std::size_t row = 0; row < question.RowCount; ++row)
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromUtf8(question.Row(row)).c_str()));
  ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // An Initial of RowCount or more leaves nothing selected, so an immediate OK is refused with the
  // "choose a row" message.
  if (question.Initial < question.RowCount) ::SendMessageW(list, LB_SETCURSEL, question.Initial, 0);
}

INT_PTR CALLBACK ListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      // This must come after DWLP_USER is set, because ListStateOf reads the state back from
      // there.
      const TListQuestion& question = *ListStateOf(dialog).Question;
      ::SetDlgItemTextW(dialog, HeadingId, WideFromUtf8(question.Heading).c_str());
      FillList(dialog, question);
      return TRUE;  // the list, the first tab stop, takes the focus
    }
    case WM_COMMAND:
      // A double click on a row chooses it as the button does.
      if (LOWORD(wParam) == ListId && HIWORD(wParam) == LBN_DBLCLK) wParam = IDOK;
      // Because wParam was rewritten to IDOK, a double click takes the same read, validate and end
      // path as the button.
      return EndOnOkOrCancel<std::size_t>(dialog, wParam, ReadChoice);
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::size_t> ChooseFromList(HWND owner, const TListQuestion& question,
                                          const TValidator<std::size_t>& validate) {
  // Height is ButtonsY plus the 14-unit button plus a bottom margin.
  TDialogTemplate dialog(DialogStyle, L"MS Shell Dlg", 8, WideFromUtf8(question.Title), ListWidth,
                         ButtonsY + 14 + Margin);
  dialog.AddItem(SS_LEFT, HeadingId, TDialogTemplate::StaticClass, L"", Margin, Margin, ListWidth - 2 * Margin, 18);
  dialog.AddItem(LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, ListId,
                 ListBoxClass, L"", Margin, ListTop, ListWidth - 2 * Margin, ListHeight);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, TDialogTemplate::ButtonClass,
                 WideFromUtf8(question.OkCaption), ListWidth - Margin - 104, ButtonsY, 50, 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, TDialogTemplate::ButtonClass, L"Cancel", ListWidth - Margin - 50,
                 ButtonsY, 50, 14);
  TListState state;
  state.Input = question.Initial;
  // Rows are checked before the caller's validator. With 5 rows and no selection, ReadChoice gives
  // 5, which is refused here; with no caller validator, an in-range row gets the empty message.
  state.Validate = [&question, &validate](std::size_t row) {
    if (row >= question.RowCount) return std::string("Choose a row of the list first.");
    return validate ? validate(row) : std::string();
  };
  state.Question = &question;
  state.FirstField = ListId;
  // The lambda captures question and validate by reference. That is valid because RunDialog
  // returns before this function does.
  if (RunDialog<ListProc>(owner, dialog, static_cast<TDialogState<std::size_t>&>(state)) != IDOK) return std::nullopt;
  return state.Input;
}
