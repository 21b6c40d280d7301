#include "platform/win32/form_window.h"

#include <algorithm>

#include "platform/win32/application.h"
#include "platform/win32/gdi_values.h"
#include "platform/system/win32/unicode.h"

namespace {

constexpr wchar_t FormClassName[] = L"KorvaneForm";
// Clear of IDOK and IDCANCEL, which the dialog manager sends for Enter and Esc.
constexpr int FirstControlId = 100;

DWORD LabelStyle(const TControlDescription& label) {
  if (label.Alignment == TAlignment::taCenter) return SS_CENTER;
  return label.WordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

}  // namespace

void TFormWindow::RegisterWindowClass() {
  static const bool registered = RegisterTopLevelWindowClass(FormClassName, &WindowProc);
  (void)registered;
}

TFormWindow::TFormWindow(const std::vector<TControlDescription>& description, std::uint8_t textCharset)
    : FTextCharset(textCharset) {
  if (description.empty() || description.front().Kind != TControlKind::Form)
    throw Exception("A form description begins with the form");
  RegisterWindowClass();
  // Laid out at 96 pixels per inch; the screen may have more.
  const int pixelsPerInch = ScreenPixelsPerInch();
  const TControlDescription form = ScaledDescription(description.front(), pixelsPerInch);
  // The stored bounds are the outer ones, caption and frame included. The
  // application's window owns the form and carries its taskbar button.
  HWND created = ::CreateWindowExW(0, FormClassName, WideFromUtf8(form.Caption).c_str(),
                                   WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, form.Left, form.Top, form.Width, form.Height,
                                   Application.Handle(), nullptr, ::GetModuleHandleW(nullptr), this);
  if (!created) throw Exception("Cannot create the window " + form.Name);

  const HFONT formFont = CreateFormFont(form.Font);

  // Children are made in tab order: the dialog manager tabs in creation order.
  std::vector<TControlDescription> controls;
  for (auto it = description.begin() + 1; it != description.end(); ++it)
    controls.push_back(ScaledDescription(*it, pixelsPerInch));
  std::stable_sort(controls.begin(), controls.end(),
                   [](const auto& a, const auto& b) { return a.TabOrder < b.TabOrder; });
  FChildren.reserve(controls.size());
  int id = FirstControlId;
  for (const TControlDescription& control : controls) CreateChild(control, id++, formFont);
}

TFormWindow::~TFormWindow() {
  // The hosts' windows go with the form's; the hosts themselves after that.
  if (FHandle) {
    OnDestroy = nullptr;
    ::DestroyWindow(FHandle);
  }
}

void TFormWindow::CreateChild(const TControlDescription& description, int id, HFONT formFont) {
  TChild child;
  child.Name = description.Name;
  child.Id = id;
  if (description.Kind == TControlKind::Custom) {
    // Its window appears when the control it serves is attached and visible.
    child.Host = std::make_unique<TWin32ControlHost>(FHandle, id);
    FChildren.push_back(std::move(child));
    return;
  }

  const wchar_t* windowClass = L"STATIC";
  DWORD style = WS_CHILD;
  DWORD extendedStyle = 0;
  switch (description.Kind) {
    case TControlKind::Label:
      style |= LabelStyle(description);
      break;
    case TControlKind::Edit:
      windowClass = L"EDIT";
      style |= WS_TABSTOP | ES_AUTOHSCROLL;
      extendedStyle |= WS_EX_CLIENTEDGE;
      break;
    case TControlKind::Button:
      windowClass = L"BUTTON";
      style |= WS_TABSTOP | BS_PUSHBUTTON;
      break;
    default:
      throw Exception("Cannot create the control " + description.Name);
  }
  if (description.Visible) style |= WS_VISIBLE;

  child.Window = ::CreateWindowExW(extendedStyle, windowClass, WideFromUtf8(description.Caption).c_str(), style,
                                   description.Left, description.Top, description.Width, description.Height,
                                   FHandle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr);
  if (!child.Window) throw Exception("Cannot create the control " + description.Name);
  const HFONT font = FontFor(description, formFont);
  ::SendMessageW(child.Window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (description.Kind == TControlKind::Label && description.WordWrap)
    FitWrappedLabelHeight(child.Window, font, description);
  FChildren.push_back(std::move(child));
}

HFONT TFormWindow::FontFor(const TControlDescription& description, HFONT formFont) {
  return description.ParentFont ? formFont : CreateFormFont(description.Font);
}

HFONT TFormWindow::CreateFormFont(TFont font) {
  if (font.Charset == DEFAULT_CHARSET_VALUE) font.Charset = FTextCharset;
  FFonts.push_back(CreateFontHandle(font));
  return FFonts.back().Get();
}

// Labels size themselves to their text: a wrapped one keeps its width and
// takes the height of its lines, so a font wider than the designer's shows
// every line instead of cutting the last off.
void TFormWindow::FitWrappedLabelHeight(HWND label, HFONT font, const TControlDescription& description) const {
  const std::wstring text = WideFromUtf8(description.Caption);
  const TWindowDC dc(label);
  const TSelectedObject selected(dc.Get(), font);
  RECT bounds{0, 0, description.Width, 0};
  ::DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | DT_WORDBREAK);
  ::SetWindowPos(label, nullptr, 0, 0, description.Width, bounds.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TFormWindow::TChild* TFormWindow::Find(std::string_view name) {
  const auto found = std::find_if(FChildren.begin(), FChildren.end(),
                                  [&](const TChild& child) { return child.Name == name; });
  return found == FChildren.end() ? nullptr : &*found;
}

const TFormWindow::TChild* TFormWindow::Find(std::string_view name) const {
  return const_cast<TFormWindow*>(this)->Find(name);
}

HWND TFormWindow::Control(std::string_view name) const {
  const TChild* child = Find(name);
  if (!child || !child->Window) throw Exception("The form has no control " + std::string(name));
  return child->Window;
}

TWin32ControlHost& TFormWindow::CustomHost(std::string_view name) const {
  const TChild* child = Find(name);
  if (!child || !child->Host) throw Exception("The form has no custom control " + std::string(name));
  return *child->Host;
}

void TFormWindow::SetOnClick(std::string_view name, std::function<void()> handler) {
  TChild* child = Find(name);
  if (!child) throw Exception("The form has no control " + std::string(name));
  child->OnClick = std::move(handler);
}

void TFormWindow::Show() {
  ::ShowWindow(FHandle, SW_SHOWNORMAL);
  ::UpdateWindow(FHandle);
  // The control first in tab order takes the focus.
  if (HWND first = ::GetNextDlgTabItem(FHandle, nullptr, FALSE)) ::SetFocus(first);
}

LRESULT CALLBACK TFormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DispatchToOwner(window, message, wParam, lParam, &TFormWindow::FHandle, &TFormWindow::HandleMessage);
}

LRESULT TFormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      return OnCommand(wParam, lParam);
    case WM_NCDESTROY:
      return OnDestroyed();
    case WM_ACTIVATE:
      if (FFocus.OnActivate(FHandle, wParam)) return 0;
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_SYSCOMMAND:
      // An owned window would shrink to a caption of its own, with no taskbar
      // button: the owner goes down instead and takes its forms along.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && ::GetWindow(FHandle, GW_OWNER)) {
        ::ShowWindow(::GetWindow(FHandle, GW_OWNER), SW_MINIMIZE);
        return 0;
      }
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    case WM_SETCURSOR:
      if (Application.ScreenCursor() == crDefault || LOWORD(lParam) != HTCLIENT)
        return ::DefWindowProcW(FHandle, message, wParam, lParam);
      ShowCursorShape(Application.ScreenCursor());
      return TRUE;
    default:
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
  }
}

LRESULT TFormWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return 0;
  const int id = LOWORD(wParam);
  for (const TChild& child : FChildren)
    if (child.Id == id && child.OnClick) Application.Guard(child.OnClick);
  return 0;
}

LRESULT TFormWindow::OnDestroyed() {
  DetachFromOwner(FHandle);
  if (OnDestroy) OnDestroy();
  return 0;
}
