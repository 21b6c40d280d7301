// A windowed control as the class library sees it: properties common to all
// controls, the component life cycle (Loaded after stored properties are
// read, CreateWnd when the window appears) and one entry point for messages.
// All window services go through the host.
#pragma once

#include <string>

#include "platform/host.h"
#include "platform/messages.h"
#include "platform/types.h"

enum class TBorderStyle : std::uint8_t { bsNone, bsSingle };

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
  // Every message the host delivers to the control arrives here.
  virtual void WndProc(TMessage& message) { message.Result = 0; }

  // ---- Painting and input, called by the host from its window procedure.
  // Coordinates are client pixels; shift is the modifier and button state
  // that came with the event.
  virtual void Paint(TCanvas& /*canvas*/, const TRect& /*updateRect*/) {}
  virtual void MouseDown(TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  virtual void MouseMove(TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  virtual void MouseUp(TMouseButton /*button*/, TShiftState /*shift*/, int /*x*/, int /*y*/) {}
  // key is a virtual-key code that the handler may change; 0 means consumed.
  virtual void KeyDown(std::uint16_t& /*key*/, TShiftState /*shift*/) {}
  virtual void KeyUp(std::uint16_t& /*key*/, TShiftState /*shift*/) {}
  // The client area changed its size.
  virtual void ClientResized() {}

  void Invalidate() { FHost.Invalidate(); }
  void Repaint() {
    FHost.Invalidate();
    FHost.Update();
  }
  bool Focused() const { return FHost.Focused(); }
  void SetFocus() { FHost.SetFocus(); }

  TFont Font;
  TBorderStyle BorderStyle = TBorderStyle::bsSingle;
  bool Ctl3D = true;
  bool ParentColor = true;
  bool Visible = true;
  bool Enabled = true;
  bool TabStop = true;
  int TabOrder = -1;
  TRect Bounds;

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

 private:
  TControlHost& FHost;
  TColor FColor = clWindow;
  TCursor FCursor = crDefault;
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
