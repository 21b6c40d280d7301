// A windowed control as the class library sees it: properties common to all
// controls, the component life cycle (Loaded after stored properties are
// read, CreateWnd when the window appears), one entry point for messages and
// the events that every control publishes. All window services go through
// the host.
//
// Events are raised where the class library raises them:
//   OnClick, OnDblClick          by the derived control (the grid: a left
//                                click, a double-click)
//   OnMouseDown, OnMouseMove,    at the end of MouseDown, MouseMove and
//   OnMouseUp                    MouseUp, after the control's own handling
//   OnKeyDown, OnKeyUp           at the start of KeyDown and KeyUp; a key set
//                                to 0 there is consumed
//   OnKeyPress                   for each character (msg::Char) that reaches
//                                TWinControl::WndProc; a control that takes
//                                its characters itself does not raise it
//   OnEnter, OnExit              when the control's window gains or loses the
//                                keyboard focus (msg::SetFocus, msg::KillFocus)
// Drag-and-drop events (OnDragDrop, OnDragOver, OnEndDrag, OnStartDrag) and
// DragMode and DragCursor wait for a host that supports dragging.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/host.h"
#include "platform/ui/menus.h"
#include "platform/ui/messages.h"
#include "platform/types.h"

enum class TBorderStyle : std::uint8_t { bsNone, bsSingle };

using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, char& key)>;
using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// One notch of a mouse wheel.
constexpr int WheelDelta = 120;

class TWinControl : public TObject {
 public:
  explicit TWinControl(TControlHost& host) : FHost(host) {}
  ~TWinControl() override { FHost.ControlDestroyed(*this); }
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  TControlHost& Host() const { return FHost; }
  bool HandleAllocated() const { return FHost.HandleAllocated(); }

  // Called once the stored properties of a form have been set.
  virtual void Loaded() {}
  // Called by the host each time the control's window has been created.
  virtual void CreateWnd() {}
  // Every message the host delivers to the control arrives here. The base
  // raises OnEnter, OnExit and OnKeyPress; everything else it leaves alone.
  virtual void WndProc(TMessage& message);

  // ---- Painting and input, called by the host from its window procedure.
  // Coordinates are client pixels; shift is the modifier and button state
  // that came with the event.
  virtual void Paint(TCanvas& /*canvas*/, const TRect& /*updateRect*/) {}
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // delta: WheelDelta per notch, positive away from the user.
  virtual void MouseWheel(TShiftState /*shift*/, int /*delta*/, int /*x*/, int /*y*/) {}
  // key is a virtual-key code that the handler may change; 0 means consumed.
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyUp(std::uint16_t& key, TShiftState shift);
  // The user asked for a context menu at a client point (a right-click, or
  // the menu key). True when the control showed its PopupMenu.
  bool ContextPopup(TPoint at);
  // The client area changed its size.
  virtual void ClientResized() {}
  // Whether Tab, Shift+Tab and Enter are the control's keys rather than a
  // dialog's navigation.
  virtual bool WantsTabAndEnter() const { return false; }

  void Invalidate() { FHost.Invalidate(); }
  void Repaint() {
    FHost.Invalidate();
    FHost.Update();
  }
  bool Focused() const { return FHost.Focused(); }
  void SetFocus() { FHost.SetFocus(); }

  TFont Font;
  bool Ctl3D = true;
  bool ParentColor = true;
  bool Visible = true;
  int TabOrder = -1;
  TRect Bounds;
  // Shown on a right-click when its AutoPopup is set; not owned.
  TPopupMenu* PopupMenu = nullptr;

  // A disabled control takes neither input nor the focus.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value) { StoreStyle(FEnabled, value); }
  // Whether Tab in a dialog stops at the control.
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value) { StoreStyle(FTabStop, value); }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle value) { StoreStyle(FBorderStyle, value); }

  TColor Color() const { return FColor; }
  void SetColor(TColor value) {
    if (FColor == value) return;
    FColor = value;
    ParentColor = false;
    Invalidate();
  }

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value) {
    FCursor = value;
    FHost.SetCursor(value);
  }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

 protected:
  virtual void Click();
  virtual void DblClick();
  // A character arrived; key 0 afterwards means consumed.
  virtual void KeyPress(char& key);
  virtual void DoEnter();
  virtual void DoExit();

 private:
  template <class T>
  void StoreStyle(T& field, T value) {
    if (field == value) return;
    field = value;
    FHost.WindowStyleChanged();
  }

  TControlHost& FHost;
  TColor FColor = clWindow;
  TCursor FCursor = crDefault;
  bool FEnabled = true;
  bool FTabStop = true;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
};

// Shows the hourglass on a control and restores the cursor it had on every
// way out of the scope.
class THourglass {
 public:
  explicit THourglass(TWinControl& control) : FControl(control), FSaved(control.Cursor()) {
    control.SetCursor(crHourGlass);
  }
  ~THourglass() { FControl.SetCursor(FSaved); }
  THourglass(const THourglass&) = delete;
  THourglass& operator=(const THourglass&) = delete;

 private:
  TWinControl& FControl;
  TCursor FSaved;
};
