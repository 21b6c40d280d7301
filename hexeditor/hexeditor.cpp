/*
 * Builds the control and handles its messages, state notification and property writes.
 * NotifyStateChanged posts a private message to the control's own window; WndProc routes it to
 * WMNotifyState, which raises OnStateChanged later, from the queue. ResetUndo alone raises the
 * event at once. Most setters store the value and repaint only when it differed; NoSizeChange and
 * AllowInsertMode depend on each other.
 */
#include "hexeditor/hexeditor.h"

THexEditor::THexEditor(TControlHost& host) : TCustomGrid(host) {
  // Only a background change needs the control's Color set and an immediate repaint; any other
  // colour change just invalidates.
  FColors.OnChange = [this](TColors::TChange change) { ColorsChanged(change); };
  ParentColor = false;
  SetColor(FColors.Background());
  Font.Name = "Courier";
  Font.SetSize(12);
  SetBorderStyle(TBorderStyle::bsSingle);
  DefaultDrawing = false;
  SetOptions(goVertLine | goHorzLine | goTabs | goThumbTracking);
  SetGridLineWidth(0);
  Ctl3D = false;
  SetCursor(crIBeam);
  // -1 means unset for each of the ten markers.
  FMarkers.fill(-1);
  ResetUndo();
  SetDefaultColWidth(0);
  SetDefaultRowHeight(0);
  SetColCount(FLayout.ColCount());
  SetRowCount(1);
}

// The document deletes its working copy.
THexEditor::~THexEditor() = default;

void THexEditor::ColorsChanged(TColors::TChange change) {
  if (change == TColors::TChange::Background) {
    SetColor(FColors.Background());
    Repaint();
  } else {
    Invalidate();
  }
}

// ---- State notification

void THexEditor::NotifyStateChanged() {
  // Without a window there is no queue to post to, so the notification is dropped.
  if (HandleAllocated()) Host().PostToSelf(HexEditorNotifyState, NotifyStateTag, NotifyStateTag);
}

void THexEditor::WndProc(TMessage& message) {
  if (message.Msg == HexEditorNotifyState) {
    WMNotifyState(message);
    return;
  }
  // Typed characters are the control's own: they never reach OnKeyPress.
  if (message.Msg == msg::Char) {
    message.Result = 0;
    WMChar(message);
    return;
  }
  // Focus and scroll messages get the grid's handling first, then the control's own.
  TCustomGrid::WndProc(message);
  switch (message.Msg) {
    case msg::SetFocus: WMSetFocus(); break;
    case msg::KillFocus: WMKillFocus(); break;
    case msg::VScroll:
    case msg::HScroll: WMScroll(); break;
    default: break;
  }
}

void THexEditor::WMNotifyState(const TMessage& message) {
  // The tag in WParam tells this post apart from any other message sent under the same number.
  if (message.WParam == NotifyStateTag && OnStateChanged) OnStateChanged(this);
}

void THexEditor::ResetUndo() {
  FDocument.ResetUndo();
  if (OnStateChanged) OnStateChanged(this);
}

// ---- Property writes: compare first, then do only the work the change needs.

namespace {
// Stores value and tells whether it differed from what was stored.
template <class T>
bool StoreChanged(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void THexEditor::SetTranslation(TTranslationType value) {
  if (StoreChanged(FTranslation, value)) Invalidate();
}
void THexEditor::SetFocusFrame(bool value) {
  if (StoreChanged(FFocusFrame, value)) Invalidate();
}
void THexEditor::SetOffsetSeparator(char value) {
  if (StoreChanged(FOffsetSeparator, value)) Invalidate();
}
void THexEditor::SetSwapNibbles(bool value) {
  // SwapNibbles is kept as the high nibble's column offset within its byte: 1 when swapped, else
  // 0.
  if (StoreChanged(FHighNibbleOffset, value ? 1 : 0)) Invalidate();
}
void THexEditor::SetMaskWhiteSpaces(bool value) {
  if (StoreChanged(FMaskWhiteSpaces, value)) Invalidate();
}
void THexEditor::SetMaskChar(char value) {
  if (StoreChanged(FMaskChar, value)) Invalidate();
}

void THexEditor::SetNoSizeChange(bool value) {
  FNoSizeChange = value;
  // Rewriting the stored value through its setter forces it false under NoSizeChange. Once
  // cleared, it stays false after NoSizeChange is turned off, until AllowInsertMode is written
  // again.
  SetAllowInsertMode(FAllowInsertMode);
}

void THexEditor::SetAllowInsertMode(bool value) {
  FAllowInsertMode = value && !FNoSizeChange;
  NotifyStateChanged();
}

void THexEditor::SetAutoCaretMode(bool value) {
  FAutoCaretMode = value;
  // The automatic caret is a left line while insert mode is in effect and a full block otherwise.
  // Turning the mode off leaves the current style.
  if (value) SetCaretStyle(InsertModeActive() ? csLeftLine : csFull);
}
