// Serves one portable control from a Win32 child window of the class
// "KorvaneControl". As with the class library's controls, the window exists
// only while the control is visible; until then HandleAllocated is False,
// posted messages go nowhere and text is measured on a memory context.
//
// The window procedure gives each message one short handler. Messages the
// control handles itself (focus, characters, scrolling, its private
// messages) go on to TWinControl::WndProc.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/ui/control.h"
#include "platform/ui/host.h"
#include "platform/win32/gdi_canvas.h"
#include "platform/win32/handles.h"

class TWin32ControlHost final : public TControlHost {
 public:
  TWin32ControlHost(HWND parent, int controlId);
  ~TWin32ControlHost() override;
  TWin32ControlHost(const TWin32ControlHost&) = delete;
  TWin32ControlHost& operator=(const TWin32ControlHost&) = delete;

  // The control served; its window is created at once when it is visible.
  void Attach(TWinControl& control);
  // Creates the control's window at its bounds and runs its CreateWnd step.
  void CreateHandle();
  void DestroyHandle();
  HWND Handle() const { return FHandle; }

  // ---- TControlHost
  bool HandleAllocated() const override { return FHandle != nullptr; }
  TRect ClientRect() const override;
  void Invalidate() override;
  void InvalidateRect(const TRect& rect) override;
  void Update() override;
  void PostToSelf(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
  bool KeyIsDown(int virtualKey) const override;
  bool Focused() const override;
  void SetFocus() override;
  void SetMouseCapture(bool capture) override;
  void CreateCaret(const TCaretBitmap& shape) override;
  void SetCaretPos(TPoint position) override;
  void ShowCaret() override;
  void HideCaret() override;
  void DestroyCaret() override;
  void SetScrollInfo(TScrollBarKind bar, const TScrollInfo& info) override;
  int WheelScrollLines() const override;
  int TrackPopupMenu(const TPopupMenu& menu, TPoint at) override;
  void WindowStyleChanged() override;
  void SetCursor(TCursor cursor) override;
  TCanvas& MeasuringCanvas() override { return FMeasuringCanvas; }
  // From here on the window answers every message without the control.
  void ControlDestroyed(const TWinControl& control) override;

 private:
  static void RegisterWindowClass();
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT PassToControl(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint();
  LRESULT OnMouseDown(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseUp(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_KEYDOWN, WM_KEYUP and their Alt forms WM_SYSKEYDOWN, WM_SYSKEYUP.
  LRESULT OnKey(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnChar(WPARAM wParam, LPARAM lParam);
  LRESULT OnScroll(UINT message, WPARAM wParam, LPARAM lParam);
  TShiftState ShiftOf(WPARAM mouseKeys) const;
  static TMouseButton ButtonOf(UINT message);
  LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDlgCode(LPARAM lParam);
  LRESULT OnContextMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
  void OnNcDestroy();
  void ShowCursorShape() const;

  HWND FParent;
  int FControlId;
  HWND FHandle = nullptr;
  TWinControl* FControl = nullptr;
  TCursor FCursor = crDefault;
  TScrollInfo FScrollInfo[2];
  // The last key released was Alt: the next character may be an Alt+keypad
  // code of an OEM character.
  bool FAltReleased = false;
  TBitmapHandle FCaretBitmap;
  TMemoryDC FMeasuringDC;
  TGdiCanvas FMeasuringCanvas;
};
