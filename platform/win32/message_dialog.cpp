#include "platform/win32/message_dialog.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/unicode.h"

namespace {

// A dialog template built in memory: the dialog and its controls are
// declared here and laid out in pixels once the text has been measured.
class TDialogTemplate {
 public:
  TDialogTemplate(DWORD style, std::wstring_view fontFace, WORD fontPoints, WORD itemCount) {
    PutDword(style);
    PutDword(0);  // extended style
    FWords.push_back(itemCount);
    for (int i = 0; i < 4; ++i) FWords.push_back(0);  // x, y, cx, cy: set at WM_INITDIALOG
    FWords.push_back(0);                                // no menu
    FWords.push_back(0);                                // the standard dialog class
    FWords.push_back(0);                                // the caption comes later, as Unicode text
    FWords.push_back(fontPoints);
    PutString(fontFace);
  }

  // classAtom: 0x0080 button, 0x0082 static.
  void AddItem(DWORD style, WORD id, WORD classAtom, std::wstring_view text) {
    if (FWords.size() % 2 != 0) FWords.push_back(0);  // items start on a DWORD boundary
    PutDword(style | WS_CHILD | WS_VISIBLE);
    PutDword(0);
    for (int i = 0; i < 4; ++i) FWords.push_back(0);
    FWords.push_back(id);
    FWords.push_back(0xFFFF);
    FWords.push_back(classAtom);
    PutString(text);
    FWords.push_back(0);  // no creation data
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(FWords.data()); }

 private:
  void PutDword(DWORD value) {
    FWords.push_back(LOWORD(value));
    FWords.push_back(HIWORD(value));
  }
  void PutString(std::wstring_view text) {
    FWords.insert(FWords.end(), text.begin(), text.end());
    FWords.push_back(0);
  }

  std::vector<WORD> FWords;
};

constexpr WORD ButtonClass = 0x0080;
constexpr WORD StaticClass = 0x0082;
constexpr int IconId = 20;

constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int Gap = 12;
constexpr int MaxTextWidth = 420;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;

struct TDialogState {
  std::wstring Caption;
  std::wstring Text;
  const wchar_t* Icon = nullptr;
  TFontHandle TextFont;
};

SIZE MeasureWrappedText(HWND window, HFONT font, const std::wstring& text) {
  const TWindowDC dc(window);
  const TSelectedObject selected(dc.Get(), font);
  RECT bounds{0, 0, MaxTextWidth, 0};
  ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  return SIZE{bounds.right, bounds.bottom};
}

void LayOut(HWND dialog, const TDialogState& state) {
  const SIZE text = MeasureWrappedText(dialog, state.TextFont.Get(), state.Text);
  const int textLeft = Margin + IconSize + Gap;
  const int bodyHeight = std::max<int>(IconSize, text.cy);
  const int textTop = Margin + (bodyHeight - text.cy) / 2;
  const int buttonTop = Margin + bodyHeight + Gap;
  const int clientWidth = std::max<int>(textLeft + text.cx + Margin, ButtonWidth + 2 * Margin);
  const int clientHeight = buttonTop + ButtonHeight + Margin;

  ::MoveWindow(::GetDlgItem(dialog, IconId), Margin, Margin, IconSize, IconSize, FALSE);
  ::MoveWindow(::GetDlgItem(dialog, MessageTextId), textLeft, textTop, text.cx, text.cy, FALSE);
  ::MoveWindow(::GetDlgItem(dialog, IDOK), (clientWidth - ButtonWidth) / 2, buttonTop, ButtonWidth, ButtonHeight,
               FALSE);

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
      const auto& state = *reinterpret_cast<const TDialogState*>(lParam);
      ::SetWindowTextW(dialog, state.Caption.c_str());
      ::SendDlgItemMessageW(dialog, IconId, STM_SETICON,
                            reinterpret_cast<WPARAM>(::LoadIconW(nullptr, state.Icon)), 0);
      ::SendDlgItemMessageW(dialog, MessageTextId, WM_SETFONT, reinterpret_cast<WPARAM>(state.TextFont.Get()),
                            FALSE);
      LayOut(dialog, state);
      ::SetFocus(::GetDlgItem(dialog, IDOK));
      return FALSE;  // focus set here
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDOK);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void ShowMessageDialog(const std::string& caption, const std::string& text, const wchar_t* systemIcon) {
  TDialogState state;
  state.Caption = WideFromUtf8(caption);
  state.Text = WideFromUtf8(text);
  state.Icon = systemIcon;
  state.TextFont = TFontHandle(::CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET,
                                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                             DEFAULT_PITCH | FF_SWISS, L"Arial"));

  TDialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, L"MS Shell Dlg", 8, 3);
  dialog.AddItem(SS_ICON, IconId, StaticClass, L"");
  dialog.AddItem(SS_LEFT | SS_NOPREFIX, MessageTextId, StaticClass, state.Text);
  dialog.AddItem(BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, ButtonClass, L"OK");

  // The window in front is disabled while the message is shown, as by any modal dialog.
  const INT_PTR shown = ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), ::GetActiveWindow(),
                                                  DialogProc, reinterpret_cast<LPARAM>(&state));
  if (shown == -1)
    ::MessageBoxW(nullptr, state.Text.c_str(), state.Caption.c_str(), MB_OK | MB_TASKMODAL |
                  (systemIcon == IDI_HAND ? MB_ICONERROR : MB_ICONINFORMATION));
}
