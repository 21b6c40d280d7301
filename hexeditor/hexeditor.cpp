#include "hexeditor/hexeditor.h"

#include <cctype>
#include <cstdio>

#include "platform/filesystem.h"

namespace {

std::string TrimBlanksAndControls(std::string_view text) {
  const auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

std::string NewWorkingFileName(std::string_view temporaryFolder, const std::function<std::uint32_t()>& tickCount) {
  std::string folder = TrimBlanksAndControls(temporaryFolder);
  if (folder.empty() || (folder.back() != PathDelimiter && folder.back() != '/')) folder += PathDelimiter;
  for (;;) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(tickCount()));
    std::string name = folder + digits + ".KWAZ";
    if (!FileExists(name)) return name;
  }
}

std::string NewWorkingFileName() { return NewWorkingFileName(TemporaryFolder(), TickCount); }

THexEditor::THexEditor(TControlHost& host) : TCustomGrid(host) {
  FColors = std::make_unique<TColors>(*this);
  ParentColor = false;
  SetColor(FColors->Background());
  Font.Name = "Courier";
  Font.SetSize(12);
  BorderStyle = TBorderStyle::bsSingle;
  DefaultDrawing = false;
  SetOptions(goVertLine | goHorzLine | goTabs | goThumbTracking);
  SetGridLineWidth(0);
  Ctl3D = false;
  SetCursor(crIBeam);
  Markers.fill(-1);
  ResetUndo();
  SetDefaultColWidth(0);
  SetDefaultRowHeight(0);
  SetColCount(3 * FBytesPerLine + 3);
  SetRowCount(1);
  WorkingFileName = NewWorkingFileName();
  ReadWindow = std::make_unique<std::uint8_t[]>(ReadWindowSize);
}

THexEditor::~THexEditor() {
  // Emptying the file may fail (a full or vanished disk); the copy is
  // deleted below all the same, and a destructor must not throw.
  try {
    CloseWorkingFile();
  } catch (...) {
    WorkingFile.reset();
  }
  UndoJournal.reset();
  if (FileExists(WorkingFileName)) RemoveFile(WorkingFileName);
}

// ---- State notification

void THexEditor::NotifyStateChanged() {
  if (HandleAllocated()) Host().PostToSelf(HexEditorNotifyState, NotifyStateTag, NotifyStateTag);
}

void THexEditor::WndProc(TMessage& message) {
  if (message.Msg == HexEditorNotifyState) {
    WMNotifyState(message);
    return;
  }
  TCustomGrid::WndProc(message);
}

void THexEditor::WMNotifyState(const TMessage& message) {
  if (message.WParam == NotifyStateTag && OnStateChanged) OnStateChanged(this);
}

void THexEditor::ResetUndo() {
  CanUndo = false;
  UndoDescription = "No Undo";
  UndoCount = 0;
  UndoJournal.reset();
  if (OnStateChanged) OnStateChanged(this);
}

void THexEditor::CloseWorkingFile() {
  if (!WorkingFile) return;
  WorkingFile->SetSize(0);
  WorkingFile.reset();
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
  if (StoreChanged(HighNibbleOffset, value ? 1 : 0)) Invalidate();
}
void THexEditor::SetMaskWhiteSpaces(bool value) {
  if (StoreChanged(FMaskWhiteSpaces, value)) Invalidate();
}
void THexEditor::SetMaskChar(char value) {
  if (StoreChanged(FMaskChar, value)) Invalidate();
}
void THexEditor::SetCaretStyle(TCaretStyle value) { StoreChanged(FCaretStyle, value); }

void THexEditor::SetNoSizeChange(bool value) {
  FNoSizeChange = value;
  SetAllowInsertMode(FAllowInsertMode);
}

void THexEditor::SetAllowInsertMode(bool value) {
  FAllowInsertMode = value && !FNoSizeChange;
  NotifyStateChanged();
}

void THexEditor::SetAutoCaretMode(bool value) {
  FAutoCaretMode = value;
  if (value) SetCaretStyle(InsertModeActive() ? csLeftLine : csFull);
}
