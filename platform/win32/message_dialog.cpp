/*
 * Shows a modal message box built in memory: a dialog template with an icon, the text and one push
 * button per TDialogButton. On WM_INITDIALOG the dialog procedure sets the caption, icon and text
 * font, then sizes everything from the measured text and button captions and centres the dialog.
 * The answer is the id of the button pressed, or cancelId for Esc and the close box. If the dialog
 * cannot be created, a plain system message box shows the text instead.
 */
#include "platform/win32/message_dialog.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/system/win32/unicode.h"
#include "platform/win32/dialog_template.h"
#include "platform/win32/gdi_values.h"
#include "platform/win32/handles.h"

namespace {

constexpr int IconId = 20;

// Lengths at 96 pixels per inch, scaled to the screen where used.
constexpr int Margin = 12;
constexpr int Gap = 12;
constexpr int MaxTextWidth = 420;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 8;
// Negative means a character height without internal leading; at 120 pixels per inch it scales to
// -16.
constexpr int TextFontHeight = -13;

// What the dialog procedure reads, passed in with WM_INITDIALOG and kept in DWLP_USER; it lives on
// AskMessageDialog's stack, which the modal call keeps alive until the dialog ends.
struct TDialogState {
  std::wstring Caption;
  std::wstring Text;
  const wchar_t* Icon = nullptr;
  TFontHandle TextFont;
  std::vector<TDialogButton> Buttons;
  int CancelId = IDCANCEL;
};

SIZE MeasureWrappedText(HWND window, HFONT font, const std::wstring& text) {
  const TWindowDC dc(window);
  const TSelectedObject selected(dc.Get(), font);
  // The width is only the cap: DT_CALCRECT measures without drawing, setting the bottom to the
  // wrapped height and the right to the widest line.
  RECT bounds{0, 0, ScaleToScreen(MaxTextWidth), 0};
  ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  return SIZE{bounds.right, bounds.bottom};
}

std::wstring Utf16WindowText(HWND window) {
  // One more character for the terminating null GetWindowTextW writes; the resize keeps just the
  // characters it copied.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Buttons fit their captions in the dialog's own font, never narrower than a standard one.
int ButtonWidthFor(HWND button) {
  // At 96 pixels per inch a caption 40 pixels wide gives 64, so the button stays 75; one 70 wide
  // gives 94.
  return std::max<int>(ScaleToScreen(ButtonWidth),
                       TextWidthInWindowFont(button, Utf16WindowText(button)) + ScaleToScreen(24));
}

void LayOut(HWND dialog, const TDialogState& state) {
  const int margin = ScaleToScreen(Margin);
  const int gap = ScaleToScreen(Gap);
  const int buttonGap = ScaleToScreen(ButtonGap);
  const int buttonHeight = ScaleToScreen(ButtonHeight);
  // The system's icons come in the size it shows them.
  const int iconSize = ::GetSystemMetrics(SM_CXICON);
  const SIZE text = MeasureWrappedText(dialog, state.TextFont.Get(), state.Text);
  const int textLeft = margin + iconSize + gap;
  const int bodyHeight = std::max<int>(iconSize, text.cy);
  // Text shorter than the icon is centred beside it: a 32 pixel icon and 16 pixel text at 96
  // pixels per inch put it at 12 + 8 = 20.
  const int textTop = margin + (bodyHeight - text.cy) / 2;
  const int buttonTop = margin + bodyHeight + gap;
  std::vector<int> widths;
  // Starting one gap below zero leaves n-1 gaps between n buttons: two 75 pixel buttons give -8 +
  // 83 + 83 = 158.
  int buttonsWidth = -buttonGap;
  for (std::size_t i = 0; i < state.Buttons.size(); ++i) {
    widths.push_back(ButtonWidthFor(::GetDlgItem(dialog, state.Buttons[i].Id)));
    buttonsWidth += widths.back() + buttonGap;
  }
  const int clientWidth = std::max<int>(textLeft + text.cx + margin, buttonsWidth + 2 * margin);
  const int clientHeight = buttonTop + buttonHeight + margin;

  ::MoveWindow(::GetDlgItem(dialog, IconId), margin, margin, iconSize, iconSize, FALSE);
  ::MoveWindow(::GetDlgItem(dialog, MessageTextId), textLeft, textTop, text.cx, text.cy, FALSE);
  int buttonLeft = (clientWidth - buttonsWidth) / 2;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    ::MoveWindow(::GetDlgItem(dialog, state.Buttons[i].Id), buttonLeft, buttonTop, widths[i], buttonHeight, FALSE);
    buttonLeft += widths[i] + buttonGap;
  }

  // AdjustWindowRectEx adds the caption and frame that the dialog's styles give, so the client
  // area keeps the size laid out; the work area used for centring leaves out the taskbar.
  RECT outer{0, 0, clientWidth, clientHeight};
  ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
  RECT screen{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  ::MoveWindow(dialog, screen.left + (screen.right - screen.left - width) / 2,
               screen.top + (screen.bottom - screen.top - height) / 2, width, height, FALSE);
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // lParam is the state pointer AskMessageDialog passed; it is stored because WM_COMMAND
      // carries no such parameter.
      const auto& state = *reinterpret_cast<const TDialogState*>(lParam);
      ::SetWindowTextW(dialog, state.Caption.c_str());
      ::SendDlgItemMessageW(dialog, IconId, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconW(nullptr, state.Icon)), 0);
      ::SendDlgItemMessageW(dialog, MessageTextId, WM_SETFONT, reinterpret_cast<WPARAM>(state.TextFont.Get()), FALSE);
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      LayOut(dialog, state);
      ::SetFocus(::GetDlgItem(dialog, state.Buttons.front().Id));
      return FALSE;  // focus set here
    }
    case WM_COMMAND: {
      const auto* state = reinterpret_cast<const TDialogState*>(::GetWindowLongPtrW(dialog, DWLP_USER));
      const int id = LOWORD(wParam);
      // Listed ids are matched first, so a button whose id is IDCANCEL ends the dialog with
      // IDCANCEL rather than CancelId.
      for (const TDialogButton& button : state->Buttons) {
        if (button.Id == id) {
          ::EndDialog(dialog, id);
          return TRUE;
        }
      }
      // Esc and the close box answer as the cancelling button does.
      if (id == IDCANCEL) {
        ::EndDialog(dialog, state->CancelId);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int AskMessageDialog(const std::string& caption, const std::string& text, const wchar_t* systemIcon,
                     const std::vector<TDialogButton>& buttons, int cancelId) {
  TDialogState state;
  state.Caption = WideFromUtf8(caption);
  state.Text = WideFromUtf8(text);
  state.Icon = systemIcon;
  // The message text gets a font of its own in the East European character set; the buttons keep
  // the template's dialog font.
  state.TextFont = TFontHandle(::CreateFontW(ScaleToScreen(TextFontHeight), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                             EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
  state.Buttons = buttons;
  state.CancelId = cancelId;

  TDialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, L"MS Shell Dlg", 8);
  dialog.AddItem(SS_ICON, IconId, TDialogTemplate::StaticClass, L"");
  dialog.AddItem(SS_LEFT | SS_NOPREFIX, MessageTextId, TDialogTemplate::StaticClass, state.Text);
  // The first button is the default one, which Enter presses.
  for (std::size_t i = 0; i < buttons.size(); ++i)
    dialog.AddItem((i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, static_cast<WORD>(buttons[i].Id),
                   TDialogTemplate::ButtonClass, WideFromUtf8(buttons[i].Caption));

  // The window in front is disabled while the message is shown, as by any modal dialog.
  const INT_PTR shown = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), ::GetActiveWindow(),
                                                  DialogProc, reinterpret_cast<LPARAM>(&state));
  // -1 means the dialog could not be created; with no choice to report, the fallback box below
  // answers cancelId.
  if (shown != -1) return static_cast<int>(shown);
  ::MessageBoxW(nullptr, state.Text.c_str(), state.Caption.c_str(),
                MB_OK | MB_TASKMODAL | (systemIcon == IDI_HAND ? MB_ICONERROR : MB_ICONINFORMATION));
  return cancelId;
}

void ShowMessageDialog(const std::string& caption, const std::string& text, const wchar_t* systemIcon) {
  // The single OK button is also the cancelling answer, so Esc and the close box end it just as OK
  // does.
  AskMessageDialog(caption, text, systemIcon, {{IDOK, "OK"}}, IDOK);
}
