/*
 * Hosts one TWinControl in a Win32 child window and translates in both directions. Window messages
 * reach HandleMessage, which calls the control's mouse, key, paint, wheel and menu methods
 * directly or wraps the message as a TMessage for its WndProc. Characters are narrowed from UTF-16
 * to ANSI bytes first. The TControlHost methods let the control ask back for repaints, focus,
 * capture, caret, scroll bars, cursor and popup menus; most do nothing while no window exists,
 * though scroll settings and the cursor are stored and applied later. ControlDestroyed drops the
 * control pointer, after which the handlers answer without it.
 */
#include "platform/win32/control_host.h"

#include <windowsx.h>

#include <optional>
#include <vector>

#include "platform/system/code_pages/code_pages.h"
#include "platform/win32/application.h"
#include "platform/win32/gdi_values.h"
#include "platform/system/win32/unicode.h"

namespace {

// RegisterWindowClass and CreateHandle must use the same name, or window creation fails.
constexpr wchar_t ControlClassName[] = L"KorvaneControl";

int ScrollBarOf(TScrollBarKind bar) { return bar == TScrollBarKind::sbHorizontal ? SB_HORZ : SB_VERT; }

struct TWindowStyle {
  DWORD Style = 0;
  DWORD ExtendedStyle = 0;
};

// The style bits that follow the control's properties.
constexpr DWORD PropertyStyles = WS_TABSTOP | WS_DISABLED | WS_BORDER;

// Builds only the property-driven bits, starting from zero. A single border with Ctl3D becomes a
// sunken client edge in the extended style, otherwise a plain WS_BORDER, and any other border
// style adds nothing. Example: TabStop on, disabled, bsSingle, no Ctl3D gives WS_TABSTOP |
// WS_DISABLED | WS_BORDER and extended style 0.
TWindowStyle StyleOf(const TWinControl& control) {
  TWindowStyle style;
  if (control.TabStop()) style.Style |= WS_TABSTOP;
  if (!control.Enabled()) style.Style |= WS_DISABLED;
  if (control.BorderStyle() == TBorderStyle::bsSingle) {
    if (control.Ctl3D)
      style.ExtendedStyle |= WS_EX_CLIENTEDGE;
    else
      style.Style |= WS_BORDER;
  }
  return style;
}

// A 32-bit bitmap compatible with the screen, as a caret needs.
TBitmapHandle CreateCaretBitmap(const TCaretBitmap& shape) {
  // A zero or negative size returns an empty handle, and CreateCaret then makes no caret.
  if (shape.Width <= 0 || shape.Height <= 0) return TBitmapHandle();
  std::vector<std::uint32_t> bits(shape.Pixels.size());
  // 0x00BBGGRR becomes the device-independent 0x00RRGGBB.
  for (std::size_t i = 0; i < bits.size(); ++i) {
    const TColor pixel = shape.Pixels[i];
    // Red and blue trade places: 0x00112233 (red 0x33, blue 0x11) becomes 0x00332211.
    bits[i] = ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shape.Width;
  info.bmiHeader.biHeight = -shape.Height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // The caret must match the screen's format; a bitmap compatible with a fresh memory DC would be
  // monochrome.
  const TWindowDC screen(nullptr);
  TBitmapHandle bitmap(::CreateCompatibleBitmap(screen.Get(), shape.Width, shape.Height));
  if (bitmap)
    ::SetDIBits(screen.Get(), bitmap.Get(), 0, static_cast<UINT>(shape.Height), bits.data(), &info, DIB_RGB_COLORS);
  return bitmap;
}

// Alt+nnn of an OEM character that the ANSI page lacks (a box line, or the
// glyph of a control code such as Alt+1) reaches a Unicode window as that
// glyph; an ANSI window would get the OEM code's best fit in the ANSI page.
std::optional<std::uint8_t> AnsiOfOemAltCode(wchar_t typed) {
  // Tries OEM codes 1 to 255 in order and takes the first whose glyph equals the typed character,
  // with MB_USEGLYPHCHARS giving control codes their printable shapes. The result is that code's
  // ANSI counterpart from CodePages, which may itself be empty.
  for (int code = 1; code < 256; ++code) {
    const char oem = static_cast<char>(code);
    wchar_t glyph = 0;
    if (::MultiByteToWideChar(CP_OEMCP, MB_USEGLYPHCHARS, &oem, 1, &glyph, 1) == 1 && glyph == typed)
      return CodePages().OemCodeToAnsi(static_cast<std::uint8_t>(code));
  }
  return std::nullopt;
}

}  // namespace

// FMeasuringDC is declared before FMeasuringCanvas, so it exists when the canvas is built, and
// text can be measured before any window exists.
TWin32ControlHost::TWin32ControlHost(HWND parent, int controlId)
    : FParent(parent),
      FControlId(controlId),
      FMeasuringDC(::CreateCompatibleDC(nullptr)),
      FMeasuringCanvas(FMeasuringDC.Get()) {
  RegisterWindowClass();
}

void TWin32ControlHost::RegisterWindowClass() {
  // The function-local static runs the lambda once per process. Its result is ignored: a failed
  // registration shows up as CreateWindowExW failing and CreateHandle throwing.
  static const bool registered = [] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // Without CS_DBLCLKS no WM_LBUTTONDBLCLK arrives, and OnMouseDown could never mark Double.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = ControlClassName;
    return ::RegisterClassExW(&windowClass) != 0;
  }();
  (void)registered;
}

TWin32ControlHost::~TWin32ControlHost() { DestroyHandle(); }

// A second Attach replaces the pointer; a window is created only for a visible control that has
// none yet.
void TWin32ControlHost::Attach(TWinControl& control) {
  FControl = &control;
  if (control.Visible) CreateHandle();
}

void TWin32ControlHost::ControlDestroyed(const TWinControl& control) {
  if (FControl == &control) FControl = nullptr;
}

void TWin32ControlHost::CreateHandle() {
  // Returns while a window exists or no control is attached, so repeated calls still make one
  // window.
  if (FHandle || !FControl) return;
  const TWinControl& control = *FControl;
  const TWindowStyle style = StyleOf(control);
  const TRect& bounds = control.Bounds;
  // Shown only after CreateWnd, so the control's first paint finds it set up.
  HWND created = ::CreateWindowExW(style.ExtendedStyle, ControlClassName, L"",
                                   WS_CHILD | WS_CLIPSIBLINGS | style.Style, bounds.Left,
                                   bounds.Top, bounds.Width(), bounds.Height(), FParent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(FControlId)),
                                   ::GetModuleHandleW(nullptr), this);
  if (!created) throw Exception("Cannot create the window of a control");
  // Replays scroll settings stored while there was no window; entries equal to a default
  // TScrollInfo are skipped.
  for (const TScrollBarKind bar : {TScrollBarKind::sbHorizontal, TScrollBarKind::sbVertical})
    if (FScrollInfo[static_cast<int>(bar)] != TScrollInfo{}) SetScrollInfo(bar, FScrollInfo[static_cast<int>(bar)]);
  FControl->CreateWnd();
  ::ShowWindow(created, SW_SHOWNA);
}

void TWin32ControlHost::DestroyHandle() {
  if (FHandle) ::DestroyWindow(FHandle);  // WM_NCDESTROY forgets it
}

// CreateHandle passes this host as the creation parameter; DispatchToOwner gets the member
// pointers to FHandle and HandleMessage.
LRESULT CALLBACK TWin32ControlHost::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DispatchToOwner(window, message, wParam, lParam, &TWin32ControlHost::FHandle, &TWin32ControlHost::HandleMessage);
}

// Without a control, the handlers return 0, paint only the background or defer to DefWindowProcW.
LRESULT TWin32ControlHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      return OnPaint();
    case WM_ERASEBKGND:
      return 1;  // OnPaint covers every pixel
    case WM_SETCURSOR:
      return OnSetCursor(wParam, lParam);
    case WM_GETDLGCODE:
      return OnGetDlgCode(lParam);
    case WM_CONTEXTMENU:
      return OnContextMenu(wParam, lParam);
    case WM_MOUSEWHEEL:
      return OnMouseWheel(wParam, lParam);
    // WM_NCDESTROY is a window's last message, so clearing FHandle here covers every way it is
    // destroyed.
    case WM_NCDESTROY:
      OnNcDestroy();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return OnMouseDown(message, wParam, lParam);
    case WM_MOUSEMOVE:
      if (FControl) FControl->MouseMove(ShiftOf(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
      return OnMouseUp(message, wParam, lParam);
    // The control sees the release before the default procedure raises WM_CONTEXTMENU, which lands
    // in OnContextMenu.
    case WM_RBUTTONUP:
      OnMouseUp(message, wParam, lParam);
      // The default handling asks for the context menu (WM_CONTEXTMENU).
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
    // lParam names the window taking the capture. The release reported is a left one at 0,0 with
    // keyboard modifiers only, because the message carries no position.
    case WM_CAPTURECHANGED:
      // Losing the capture ends a drag as a release would.
      if (FControl && reinterpret_cast<HWND>(lParam) != FHandle)
        FControl->MouseUp(TMouseButton::mbLeft, ShiftOf(0), 0, 0);
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return OnKey(message, wParam, lParam);
    case WM_SIZE:
      if (FControl) FControl->ClientResized();
      return 0;
    case WM_CHAR:
      return OnChar(wParam, lParam);
    case WM_HSCROLL:
    case WM_VSCROLL:
      return OnScroll(message, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      return PassToControl(message, wParam, lParam);
    default:
      // The range from WM_USER up to 0xC000, where registered message numbers begin, holds the
      // control's private messages.
      if (message >= WM_USER && message < 0xC000) return PassToControl(message, wParam, lParam);
      return ::DefWindowProcW(FHandle, message, wParam, lParam);
  }
}

// Result starts at 0; whatever the control's WndProc stores there goes back to the system.
LRESULT TWin32ControlHost::PassToControl(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!FControl) return ::DefWindowProcW(FHandle, message, wParam, lParam);
  TMessage forwarded{message, wParam, lParam, 0};
  FControl->WndProc(forwarded);
  return forwarded.Result;
}

LRESULT TWin32ControlHost::OnPaint() {
  const TPaintDC paint(FHandle);
  TGdiCanvas canvas(paint.Get());
  const RECT& dirty = paint.Invalid();
  const TRect area{dirty.left, dirty.top, dirty.right, dirty.bottom};
  // The background first: the control paints only its cells.
  canvas.FillRect(area, FControl ? FControl->Color() : clWindow);
  if (FControl) FControl->Paint(canvas, area);
  return 0;
}

// Shift and Ctrl come from the mouse-key flags or the keyboard state of the current message. Alt
// can come only from the keyboard, and only the left button is mapped. Example: MK_LBUTTON |
// MK_CONTROL with Shift held gives Shift | Ctrl | Left.
TShiftState TWin32ControlHost::ShiftOf(WPARAM mouseKeys) const {
  TShiftState shift = TShiftState::None;
  if ((mouseKeys & MK_SHIFT) || KeyIsDown(VK_SHIFT)) shift = shift | TShiftState::Shift;
  if ((mouseKeys & MK_CONTROL) || KeyIsDown(VK_CONTROL)) shift = shift | TShiftState::Ctrl;
  if (KeyIsDown(VK_MENU)) shift = shift | TShiftState::Alt;
  if (mouseKeys & MK_LBUTTON) shift = shift | TShiftState::Left;
  return shift;
}

TMouseButton TWin32ControlHost::ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return TMouseButton::mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return TMouseButton::mbMiddle;
    default:
      return TMouseButton::mbLeft;
  }
}

LRESULT TWin32ControlHost::OnMouseDown(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!FControl) return 0;
  TShiftState shift = ShiftOf(wParam);
  // Windows sends down, up, double-click, up, so the control has already had a plain MouseDown for
  // the first click.
  if (message == WM_LBUTTONDBLCLK) shift = shift | TShiftState::Double;
  FControl->MouseDown(ButtonOf(message), shift, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  return 0;
}

LRESULT TWin32ControlHost::OnMouseUp(UINT message, WPARAM wParam, LPARAM lParam) {
  if (FControl) FControl->MouseUp(ButtonOf(message), ShiftOf(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  return 0;
}

LRESULT TWin32ControlHost::OnKey(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool withAlt = message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
  auto key = static_cast<std::uint16_t>(wParam);
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  // Only releases touch the flag: releasing Alt sets it, and any other release clears it. During
  // an Alt+keypad code the keypad releases clear it while Alt is held. The Alt release then sets
  // it just before the WM_CHAR arrives.
  if (!down) FAltReleased = key == VK_MENU;
  if (FControl) {
    if (down)
      FControl->KeyDown(key, ShiftOf(0));
    else
      FControl->KeyUp(key, ShiftOf(0));
  }
  // Keys with Alt (and the release of Alt, which marks an Alt+keypad code)
  // reach the control first; what it leaves is the system's: Alt+F4, the
  // window menu.
  if (withAlt && key != 0) return ::DefWindowProcW(FHandle, message, wParam, lParam);
  return 0;
}

LRESULT TWin32ControlHost::OnChar(WPARAM wParam, LPARAM lParam) {
  // The window is Unicode; the control takes bytes of the ANSI code page, as
  // an ANSI window would get them. A character that page lacks is dropped:
  // its low byte would be another character, or a hex digit.
  const auto typed = static_cast<wchar_t>(wParam & 0xFFFF);
  std::optional<std::uint8_t> code = CodePages().TypedCharToAnsi(typed);
  // The OEM lookup runs only right after an Alt release, so an ordinary character the ANSI page
  // lacks is still dropped.
  if (!code && FAltReleased) code = AnsiOfOemAltCode(typed);
  if (!code) return 0;
  // The ANSI byte replaces wParam; lParam keeps the repeat count and scan code.
  return PassToControl(WM_CHAR, *code, lParam);
}

LRESULT TWin32ControlHost::OnScroll(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message carries the thumb's position in 16 bits; the bar has all 32,
  // which the control takes in LParam.
  const int code = LOWORD(wParam);
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_TRACKPOS;
    if (!::GetScrollInfo(FHandle, message == WM_VSCROLL ? SB_VERT : SB_HORZ, &scroll)) return 0;
    // Example: with a range of 0 to 100000 and the thumb at 70000, the 16-bit field would hold
    // 4464, but lParam carries 70000. Other codes keep the original lParam.
    lParam = scroll.nTrackPos;
  }
  return PassToControl(message, wParam, lParam);
}

LRESULT TWin32ControlHost::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  // wParam is the window under the cursor and LOWORD(lParam) the hit-test result, so borders and
  // scroll bars keep the default cursor. Returning TRUE stops further processing.
  if (reinterpret_cast<HWND>(wParam) != FHandle || LOWORD(lParam) != HTCLIENT)
    return ::DefWindowProcW(FHandle, WM_SETCURSOR, wParam, lParam);
  ShowCursorShape();
  return TRUE;
}

LRESULT TWin32ControlHost::OnGetDlgCode(LPARAM lParam) {
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (!FControl || !FControl->WantsTabAndEnter()) return code;
  code |= DLGC_WANTTAB;
  // Enter, but not Escape: the dialog's Cancel button keeps that.
  const auto* pending = reinterpret_cast<const MSG*>(lParam);
  // lParam may be null. VK_RETURN and the carriage-return character are both 0x0D, so one test
  // matches both the key and the character of Enter.
  if (pending && (pending->message == WM_KEYDOWN || pending->message == WM_CHAR) && pending->wParam == VK_RETURN)
    code |= DLGC_WANTMESSAGE;
  return code;
}

LRESULT TWin32ControlHost::OnContextMenu(WPARAM wParam, LPARAM lParam) {
  if (!FControl) return 0;
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // A menu asked for from the keyboard sends -1,-1 instead of a screen point. Example: a 200×100
  // client area opens the menu at 100,50.
  if (at.x == -1 && at.y == -1) {
    // From the keyboard: the middle of the control.
    RECT client{};
    ::GetClientRect(FHandle, &client);
    at = {client.right / 2, client.bottom / 2};
  } else {
    ::ScreenToClient(FHandle, &at);
  }
  if (FControl->ContextPopup(TPoint{at.x, at.y})) return 0;
  // No menu of its own: the parent may have one.
  return ::DefWindowProcW(FHandle, WM_CONTEXTMENU, wParam, lParam);
}

LRESULT TWin32ControlHost::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  if (!FControl) return 0;
  // Wheel messages carry screen coordinates; the delta comes in multiples of WHEEL_DELTA (120),
  // positive when rolled away from the user.
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ScreenToClient(FHandle, &at);
  FControl->MouseWheel(ShiftOf(GET_KEYSTATE_WPARAM(wParam)), GET_WHEEL_DELTA_WPARAM(wParam), at.x, at.y);
  return 0;
}

// Once FHandle is cleared, the TControlHost methods skip their window work, and CreateHandle may
// build a new window.
void TWin32ControlHost::OnNcDestroy() {
  ::SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
  FHandle = nullptr;
}

// An application-wide cursor other than crDefault wins over the control's own FCursor.
void TWin32ControlHost::ShowCursorShape() const {
  ::ShowCursorShape(Application.ScreenCursor() != crDefault ? Application.ScreenCursor() : FCursor);
}

// ---- TControlHost

TRect TWin32ControlHost::ClientRect() const {
  // With a window, its real client area; without one, the control's bounds moved to 0,0; with
  // neither, an empty rectangle.
  if (FHandle) {
    RECT client{};
    ::GetClientRect(FHandle, &client);
    return {client.left, client.top, client.right, client.bottom};
  }
  return FControl ? TRect{0, 0, FControl->Bounds.Width(), FControl->Bounds.Height()} : TRect{};
}

void TWin32ControlHost::Invalidate() {
  if (FHandle) ::InvalidateRect(FHandle, nullptr, FALSE);
}

void TWin32ControlHost::InvalidateRect(const TRect& rect) {
  if (!FHandle) return;
  const RECT area{rect.Left, rect.Top, rect.Right, rect.Bottom};
  ::InvalidateRect(FHandle, &area, FALSE);
}

void TWin32ControlHost::Update() {
  if (FHandle) ::UpdateWindow(FHandle);
}

void TWin32ControlHost::PostToSelf(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  // A window that does not exist cannot receive messages.
  if (FHandle) ::PostMessageW(FHandle, message, wParam, lParam);
}

// The high bit, making the SHORT negative, means down as of the message being processed, not the
// keyboard at this instant.
bool TWin32ControlHost::KeyIsDown(int virtualKey) const { return ::GetKeyState(virtualKey) < 0; }

bool TWin32ControlHost::Focused() const { return FHandle && ::GetFocus() == FHandle; }

void TWin32ControlHost::SetFocus() {
  if (FHandle) ::SetFocus(FHandle);
}

void TWin32ControlHost::SetMouseCapture(bool capture) {
  if (!FHandle) return;
  // Releasing only our own capture leaves another window's capture alone. ReleaseCapture sends
  // WM_CAPTURECHANGED with a null lParam, which reaches the control as a left release.
  if (capture)
    ::SetCapture(FHandle);
  else if (::GetCapture() == FHandle)
    ::ReleaseCapture();
}

void TWin32ControlHost::CreateCaret(const TCaretBitmap& shape) {
  if (!FHandle) return;
  // The system shows the caret from this bitmap for as long as it exists.
  TBitmapHandle bitmap = CreateCaretBitmap(shape);
  if (bitmap) ::CreateCaret(FHandle, bitmap.Get(), 0, 0);
  FCaretBitmap = std::move(bitmap);
}

void TWin32ControlHost::SetCaretPos(TPoint position) {
  if (FHandle) ::SetCaretPos(position.X, position.Y);
}

void TWin32ControlHost::ShowCaret() {
  if (FHandle) ::ShowCaret(FHandle);
}

void TWin32ControlHost::HideCaret() {
  if (FHandle) ::HideCaret(FHandle);
}

void TWin32ControlHost::DestroyCaret() {
  // The thread's caret is destroyed before the bitmap it draws from is released.
  if (FHandle) ::DestroyCaret();
  FCaretBitmap.Reset();
}

int TWin32ControlHost::WheelScrollLines() const {
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // The default of 3 stays if the query fails; page-per-notch scrolling is reported as 0.
  return lines == WHEEL_PAGESCROLL ? 0 : static_cast<int>(lines);
}

int TWin32ControlHost::TrackPopupMenu(const TPopupMenu& menu, TPoint at) {
  if (!FHandle || menu.Items.empty()) return -1;
  const TMenuHandle popup(::CreatePopupMenu());
  if (!popup) return -1;
  // Command 0 means "nothing chosen", so items are numbered from 1.
  UINT_PTR command = 1;
  for (const TMenuItem& item : menu.Items)
    ::AppendMenuW(popup.Get(), MF_STRING, command++, WideFromUtf8(item.Caption).c_str());
  POINT screen{at.X, at.Y};
  ::ClientToScreen(FHandle, &screen);
  // TPM_RETURNCMD returns the chosen command instead of posting WM_COMMAND, and cancelling returns
  // 0.
  const BOOL chosen = ::TrackPopupMenu(popup.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x,
                                       screen.y, 0, FHandle, nullptr);
  // Example: the third item returns command 3, reported as index 2; cancelling gives -1.
  return chosen > 0 ? chosen - 1 : -1;
}

// Rewrites only PropertyStyles and WS_EX_CLIENTEDGE and keeps every other bit. The closing
// SWP_FRAMECHANGED makes the system recompute the frame, without which a border change would not
// show.
void TWin32ControlHost::WindowStyleChanged() {
  if (!FHandle || !FControl) return;
  const TWindowStyle wanted = StyleOf(*FControl);
  const auto style = static_cast<DWORD>(::GetWindowLongPtrW(FHandle, GWL_STYLE));
  // WS_DISABLED is left to EnableWindow. Example: a current style of WS_CHILD | WS_BORDER and a
  // wanted style of WS_TABSTOP | WS_DISABLED give WS_CHILD | WS_TABSTOP. EnableWindow(FALSE) then
  // adds WS_DISABLED.
  const DWORD newStyle = (style & ~PropertyStyles) | (wanted.Style & ~WS_DISABLED);
  ::SetWindowLongPtrW(FHandle, GWL_STYLE, static_cast<LONG_PTR>(newStyle));
  const auto extended = static_cast<DWORD>(::GetWindowLongPtrW(FHandle, GWL_EXSTYLE));
  ::SetWindowLongPtrW(FHandle, GWL_EXSTYLE,
                      static_cast<LONG_PTR>((extended & ~WS_EX_CLIENTEDGE) | wanted.ExtendedStyle));
  // Enabling goes through the system, which tells the window and moves the focus away.
  ::EnableWindow(FHandle, FControl->Enabled());
  ::SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32ControlHost::SetScrollInfo(TScrollBarKind bar, const TScrollInfo& info) {
  // Kept for a window created later.
  FScrollInfo[static_cast<int>(bar)] = info;
  if (!FHandle) return;
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof scroll;
  scroll.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  scroll.nMin = info.Min;
  scroll.nMax = info.Max;
  scroll.nPage = static_cast<UINT>(info.Page);
  scroll.nPos = info.Pos;
  ::SetScrollInfo(FHandle, ScrollBarOf(bar), &scroll, TRUE);
}

void TWin32ControlHost::SetCursor(TCursor cursor) {
  FCursor = cursor;
  if (!FHandle) return;
  // Long work sends no WM_SETCURSOR: change the shape at once when the mouse is over the control.
  POINT mouse{};
  // The capture test covers a drag in which the mouse has left the window.
  if (::GetCursorPos(&mouse) && (::WindowFromPoint(mouse) == FHandle || ::GetCapture() == FHandle))
    ShowCursorShape();
}
