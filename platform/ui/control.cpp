/*
 * Gives windowed controls their base message handling and events: WndProc turns focus and
 * character messages into DoEnter, DoExit and KeyPress, and each virtual handler raises its event
 * only when one is assigned, so an override calls the base to keep the event. ContextPopup runs
 * OnPopup, has the host track the menu and clicks the chosen item.
 */
#include "platform/ui/control.h"

void TWinControl::WndProc(TMessage& message) {
  message.Result = 0;
  switch (message.Msg) {
    case msg::SetFocus:
      DoEnter();
      break;
    case msg::KillFocus:
      DoExit();
      break;
    case msg::Char: {
      // Only the low byte of WParam is taken, so 0x141 arrives as 0x41.
      auto key = static_cast<char>(message.WParam & 0xFF);
      KeyPress(key);
      break;
    }
    default:
      break;
  }
}

void TWinControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TWinControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TWinControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
  if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::Click() {
  if (OnClick) OnClick(this);
}

void TWinControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

bool TWinControl::ContextPopup(TPoint at) {
  if (!PopupMenu || !PopupMenu->AutoPopup) return false;
  TPopupMenu& menu = *PopupMenu;
  if (menu.OnPopup) menu.OnPopup(&menu);
  const int chosen = FHost.TrackPopupMenu(menu, at);
  // The host may answer for an item that OnPopup or a handler run meanwhile took away.
  if (chosen >= 0 && chosen < static_cast<int>(menu.Items.size())) {
    TMenuItem& item = menu.Items[static_cast<std::size_t>(chosen)];
    if (item.OnClick) item.OnClick(&item);
  }
  // True once the menu was shown, even when no item was chosen.
  return true;
}
