/*
 * Builds and runs a general form dialog from a TFormQuestion: one labelled edit for each label, an
 * optional pair of radio choices under a chosen line, an optional note, then OK and Cancel. Its
 * layout is computed in dialog units from the constants here. FormProc fills the edits from the
 * initial input at WM_INITDIALOG and ends through EndOnOkOrCancel with ReadInput, which learns
 * from the form kept in the state how many lines to read.
 */
#include "hexedit/win32/form_dialog.h"

#include "hexedit/win32/dialog_engine.h"

using namespace dialog_engine;

namespace {

// Edits take 201, 202 and so on, one for each label; the two choices take 301 and 302.
constexpr WORD FirstLineId = 201;
constexpr WORD FirstChoiceId = 301;
constexpr WORD SecondChoiceId = 302;

// Dialog units.
constexpr SHORT LabelWidth = 64;
// FieldX is 7 + 64 + 4 = 75, which makes FormWidth 75 + 150 + 7 = 232.
constexpr SHORT FieldX = Margin + LabelWidth + 4;
constexpr SHORT FieldWidth = 150;
constexpr SHORT FormWidth = FieldX + FieldWidth + Margin;
constexpr SHORT LineStep = 20;
constexpr SHORT ChoiceStep = 14;

// FormStateOf casts the base back to this, which holds only because AskForm passes a TFormState.
struct TFormState : TDialogState<TFormInput> {
  const TFormQuestion* Form = nullptr;
};

TFormState& FormStateOf(HWND dialog) { return static_cast<TFormState&>(StateOf<TFormInput>(dialog)); }

// Only FirstChoice is tested: an empty first caption means no choice row at all.
bool HasChoice(const TFormQuestion& form) { return !form.FirstChoice.empty(); }

TFormInput ReadInput(HWND dialog) {
  const TFormQuestion& form = *FormStateOf(dialog).Form;
  TFormInput input;
  for (std::size_t i = 0; i < form.Labels.size(); ++i)
    input.Lines.push_back(ItemText(dialog, FirstLineId + static_cast<int>(i)));
  // False whenever the form has no choice.
  input.SecondChosen = HasChoice(form) && ::IsDlgButtonChecked(dialog, SecondChoiceId) == BST_CHECKED;
  return input;
}

void SelectLine(HWND dialog, int index) {
  const HWND line = ::GetDlgItem(dialog, FirstLineId + index);
  ::SetFocus(line);
  ::SendMessageW(line, EM_SETSEL, 0, -1);
}

INT_PTR CALLBACK FormProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      const TFormState& state = FormStateOf(dialog);
      // Bounded by both counts: lines the initial input lacks stay empty, extra ones are dropped.
      for (std::size_t i = 0; i < state.Input.Lines.size() && i < state.Form->Labels.size(); ++i)
        ::SetDlgItemTextW(dialog, FirstLineId + static_cast<int>(i), WideFromUtf8(state.Input.Lines[i]).c_str());
      if (HasChoice(*state.Form))
        ::CheckRadioButton(dialog, FirstChoiceId, SecondChoiceId,
                           state.Input.SecondChosen ? SecondChoiceId : FirstChoiceId);
      SelectLine(dialog, 0);
      // FALSE keeps the system from moving the focus SelectLine has just set.
      return FALSE;  // the focus is set
    }
    case WM_COMMAND:
      return EndOnOkOrCancel<TFormInput>(dialog, wParam, ReadInput);
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<TFormInput> AskForm(HWND owner, const TFormQuestion& form, const TFormInput& initial,
                                  const TValidator<TFormInput>& validate) {
  const SHORT choiceRows = HasChoice(form) ? 1 : 0;
  const SHORT noteRows = form.Note.empty() ? 0 : 1;
  const auto lines = static_cast<SHORT>(form.Labels.size());
  // For two lines, a choice and a note: 7 + 40 + 14 + 14 + 4 = 79, and the dialog's height is 79 +
  // 14 + 7 = 100.
  const SHORT buttonsY = static_cast<SHORT>(Margin + lines * LineStep + choiceRows * ChoiceStep + noteRows * 14 + 4);
  TDialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, L"MS Shell Dlg", 8,
                         WideFromUtf8(form.Title), FormWidth, static_cast<SHORT>(buttonsY + 14 + Margin));
  SHORT y = Margin;
  for (SHORT i = 0; i < lines; ++i) {
    const auto index = static_cast<std::size_t>(i);
    dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, WideFromUtf8(form.Labels[index]), Margin,
                   static_cast<SHORT>(y + 2), LabelWidth, 8);
    dialog.AddItem(WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL, static_cast<WORD>(FirstLineId + i),
                   TDialogTemplate::EditClass, L"", FieldX, y, FieldWidth, 14);
    y = static_cast<SHORT>(y + LineStep);
    // The radios sit under line ChoiceAfter, 4 units up into the gap the step left, and push the
    // later lines down by ChoiceStep.
    if (choiceRows != 0 && index == form.ChoiceAfter) {
      dialog.AddItem(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, FirstChoiceId, TDialogTemplate::ButtonClass,
                     WideFromUtf8(form.FirstChoice), FieldX, static_cast<SHORT>(y - 4), 70, 10);
      dialog.AddItem(BS_AUTORADIOBUTTON, SecondChoiceId, TDialogTemplate::ButtonClass, WideFromUtf8(form.SecondChoice),
                     FieldX + 74, static_cast<SHORT>(y - 4), FieldWidth - 74, 10);
      y = static_cast<SHORT>(y + ChoiceStep);
    }
  }
  // The note sits just under the last row, 2 units up into its gap.
  if (noteRows != 0)
    dialog.AddItem(SS_LEFT, 0xFFFF, TDialogTemplate::StaticClass, WideFromUtf8(form.Note), FieldX,
                   static_cast<SHORT>(y - 2), FieldWidth, 8);
  // OK begins at 232 - 7 - 104 = 121 and Cancel at 175, each 50 wide with 4 between.
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, TDialogTemplate::ButtonClass,
                 WideFromUtf8(form.OkCaption), FormWidth - Margin - 104, buttonsY, 50, 14);
  dialog.AddItem(BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, TDialogTemplate::ButtonClass, L"Cancel", FormWidth - Margin - 50,
                 buttonsY, 50, 14);
  TFormState state;
  state.Input = initial;
  state.Validate = validate;
  state.Form = &form;
  // A refused input puts the user back in the first line, not in InputId.
  state.FirstField = FirstLineId;
  // The state is passed as its base so RunDialog can deduce TFormInput.
  if (RunDialog<FormProc>(owner, dialog, static_cast<TDialogState<TFormInput>&>(state)) != IDOK) return std::nullopt;
  return state.Input;
}
