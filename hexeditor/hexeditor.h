// THexEditor: a hex editor control. It shows a document (THexDocument,
// document/) as rows of hex digits and characters laid out by a THexLayout
// (layout/), and lets the user or the program read and change its bytes.
//
// This header declares the control. Each concern is implemented in a file
// of its own beside this one:
//   hexeditor.cpp        state, properties, life cycle, state notification
//   document_access.cpp  the document's operations as the control offers them
//   layout.cpp           column widths, rows, the line map, BytesPerLine
//   colors.cpp           the colour set
//   cell_mapping.cpp     grid cells <-> byte positions
//   selection.cpp        selection and the mouse
//   cell_rules.cpp       SelectCell: the caret stays on the data
//   editing.cpp          the undo gate and the editing operations
//   undo_redo.cpp        Undo and Redo
//   markers.cpp          the ten row markers
//   caret.cpp            the caret's shape, focus and scrolling
//   keyboard/            key_down.cpp: KeyDown, KeyUp, the Insert key and the
//                        deleting keys; navigation.cpp: NavigateKey and its
//                        marker, pane, selecting and moving keys;
//                        char_input.cpp: typed characters (WMChar)
//   painting/            DrawCell, one function per kind of column;
//                        cell_look.*: the texts and colours of cells as pure functions
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/view/colors.h"
#include "hexeditor/document/document.h"
#include "hexeditor/document/translation.h"
#include "hexeditor/layout/hex_layout.h"
#include "platform/ui/grid.h"

enum class TCaretStyle : std::uint8_t { csFull, csLeftLine, csBottomLine };
using enum TCaretStyle;

// Posted to the control's own window to raise OnStateChanged later.
constexpr std::uint32_t HexEditorNotifyState = msg::User + 2;
constexpr std::uintptr_t NotifyStateTag = 7;

constexpr int MarkerCount = 10;

// Where the caret waits while its cell cannot be shown: outside the client area.
constexpr TPoint CaretParking{-50, -50};

// The caret's shape: charWidth x (rowHeight - 2) pixels, black, with the
// caret part in cursorFrame exclusive-or white, so that it shows as
// cursorFrame over white. A style outside the three gives no caret part.
TCaretBitmap CaretShape(TCaretStyle style, int charWidth, int rowHeight, TColor cursorFrame);

class THexEditor : public TCustomGrid {
 public:
  explicit THexEditor(TControlHost& host);
  ~THexEditor() override;

  // ---- State. Read it here; only the control's own operations change it.
  int CharWidth() const { return FCharWidth; }
  int RowHeight() const { return FRowHeight; }
  bool InsertMode() const { return FInsertMode; }
  // Insert mode as the user chooses it; in effect only as InsertModeActive says.
  void SetInsertMode(bool value) { FInsertMode = value; }
  // What the Insert key does: flips InsertMode, drops the change marks and
  // reshapes an automatic caret.
  void ToggleInsertMode();
  const TCaretBitmap& CaretBitmap() const { return FCaretBitmap; }
  int OffsetChars() const { return FOffsetChars; }
  int HexColumns() const { return FLayout.HexColumns(); }
  int HexGroupColumns() const { return FLayout.HexGroupColumns(); }
  int HighNibbleOffset() const { return FHighNibbleOffset; }
  // The undo journal's bytes (see document/undo_journal.h); none until the
  // first record and after ResetUndo.
  const std::vector<std::uint8_t>* UndoJournal() const {
    return FDocument.UndoJournal() ? &FDocument.UndoJournal()->Bytes() : nullptr;
  }
  bool CharField() const { return FCharField; }
  const std::array<int, MarkerCount>& Markers() const { return FMarkers; }
  int SelStart() const { return FSelStart; }
  int SelAnchor() const { return FSelAnchor; }
  int SelEnd() const { return FSelEnd; }
  bool Selecting() const { return FSelecting; }
  // The undo state follows the journal: CanUndo while it holds a record,
  // UndoDescription names the newest record's kind ("No Undo" without one).
  bool CanUndo() const { return UndoCount() > 0; }
  const std::string& UndoDescription() const;
  int UndoCount() const { return FDocument.UndoCount(); }
  bool CanRedo() const { return FDocument.CanRedo(); }
  bool AltCodeInput() const { return FAltCodeInput; }
  // Lines take their lengths from the line map; code that uses the control
  // sets it, writing BytesPerLine clears it.
  bool VariableLineLength() const { return FLayout.VariableLineLength(); }
  void SetVariableLineLength(bool value) { FLayout = FLayout.WithVariableLineLength(value); }
  const std::vector<int>& LineMap() const { return FLayout.LineMap(); }
  // The columns and lines as they are laid out now.
  const THexLayout& Layout() const { return FLayout; }

  // ---- The document's state.
  const THexDocument& Document() const { return FDocument; }
  const std::string& FileName() const { return FDocument.FileName(); }
  const std::string& WorkingFileName() const { return FDocument.WorkingFileName(); }
  bool ReadOnlyFile() const { return FDocument.ReadOnlyFile(); }
  bool Modified() const { return FDocument.Modified(); }
  const std::vector<bool>& ChangedBytes() const { return FDocument.ChangedBytes(); }
  int WindowStart() const { return FDocument.WindowStart(); }
  int CachedSize() const { return FDocument.CachedSize(); }
  const std::uint8_t* ReadWindow() const { return FDocument.ReadWindow(); }

  // ---- Published properties.
  bool ShowMarkerColumn() const { return FShowMarkerColumn; }
  void SetShowMarkerColumn(bool value);
  int BytesPerColumn() const { return FLayout.BytesPerColumn(); }
  void SetBytesPerColumn(int value);
  TNotifyEvent OnStateChanged;
  TTranslationType Translation() const { return FTranslation; }
  void SetTranslation(TTranslationType value);
  bool CreateBackup = true;
  std::string BackupExtension = ".bak";
  TOffsetDisplayStyle OffsetDisplay() const { return FOffsetDisplay; }
  void SetOffsetDisplay(TOffsetDisplayStyle value);
  int BytesPerLine() const { return FLayout.BytesPerLine(); }
  void SetBytesPerLine(int value);
  TCaretStyle CaretStyle() const { return FCaretStyle; }
  void SetCaretStyle(TCaretStyle value);
  TColors& Colors() { return FColors; }
  const TColors& Colors() const { return FColors; }
  // Copies the colours of another set into the control's own; the control
  // keeps the set it owns.
  void SetColors(const TColors& value) { FColors.Assign(value); }
  bool FocusFrame() const { return FFocusFrame; }
  void SetFocusFrame(bool value);
  char OffsetSeparator() const { return FOffsetSeparator; }
  void SetOffsetSeparator(char value);
  bool SwapNibbles() const { return (FHighNibbleOffset & 0xFF) != 0; }
  void SetSwapNibbles(bool value);
  bool MaskWhiteSpaces() const { return FMaskWhiteSpaces; }
  void SetMaskWhiteSpaces(bool value);
  char MaskChar() const { return FMaskChar; }
  void SetMaskChar(char value);
  bool NoSizeChange() const { return FNoSizeChange; }
  void SetNoSizeChange(bool value);
  bool AllowInsertMode() const { return FAllowInsertMode; }
  void SetAllowInsertMode(bool value);
  bool AutoCaretMode() const { return FAutoCaretMode; }
  void SetAutoCaretMode(bool value);

  // ---- Life cycle and state notification.
  // A form's stored properties are set: start the empty document "Untitled".
  void Loaded() override;
  // A control created in code gets its empty document with its first window.
  void CreateWnd() override;
  void WndProc(TMessage& message) override;

  bool InsertModeActive() const { return FInsertMode && FAllowInsertMode && !FNoSizeChange; }
  void ResetUndo();
  void NotifyStateChanged();
  void CloseWorkingFile() { FDocument.CloseWorkingFile(); }

  // ---- Markers (markers.cpp): the grid rows of markers 0 to 9, -1 when unset.
  // Raises "SetMarker : Invalid marker index" for an index outside 0 to 9.
  void SetMarker(int index, int row);
  // The marker's row, or the caret's row while the marker is unset.
  int GetMarker(int index) const;
  // The lowest marker set to the row; -1 when none is.
  int MarkerOfRow(int row) const;

  // ---- Caret and focus (caret.cpp). The caret exists while the control
  // has the focus; CreateCaretShape makes it anew, hidden, from CaretBitmap.
  void CreateCaretShape();

  // ---- Keys (keyboard/). The control binds no keys to Undo or Redo; a key
  // it does not take reaches OnKeyDown and the grid's own navigation.
  // Insert flips InsertMode; Backspace and Delete delete in insert mode (and
  // Ctrl+Delete in either mode); every other key goes to NavigateKey.
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  // Notes whether Alt was the key released: the next character typed is
  // then an Alt+keypad code.
  void KeyUp(std::uint16_t& key, TShiftState shift) override;
  // Handles one key with the modifiers that came with it; true when taken,
  // also when the caret cannot move.
  bool NavigateKey(TShiftState shift, std::uint8_t key);
  // Deletes the byte before the caret (backward) or under it, when the undo
  // gate allows it.
  void DeleteAtCaret(bool backward);

  // ---- Painting (painting/).
  // Paints in the control's Font; the grid asks DrawCell for each cell.
  void Paint(TCanvas& canvas, const TRect& updateRect) override;
  // One cell's text from its top-left corner, over the background of the
  // whole rectangle and clipped to it.
  void PaintCellText(const TRect& rect, std::string_view text, TColor textColor, TColor backColor);

  // ---- The document's operations, with what they mean for the view
  // (document_access.cpp). Long ones show the hourglass.
  // True only when the file's bytes have become the document. A file that
  // cannot be read, or of 2 GiB or more, leaves the document as it was; a
  // copy that fails midway leaves an empty "Untitled" document.
  bool LoadFromFile(const std::string& name);
  // True when target now holds the document. The target is never left half
  // written: on any failure it keeps its old bytes.
  bool SaveToFile(const std::string& target);
  // Why the last LoadFromFile or SaveToFile that failed failed: a kind to
  // act on, the system's text and the file concerned.
  const TFileError& LastFileError() const { return FDocument.LastError(); }
  void CreateEmptyFile(const std::string& name);
  int DataSize() { return FDocument.DataSize(); }
  // Makes the read window hold the line's worth of bytes from position on.
  void LoadWindow(int position) { FDocument.LoadWindow(position, BytesPerLine()); }
  // Raw write of one byte: no undo, no repaint. Raises "Invalid SetMemory
  // index" outside 0 .. DataSize - 1.
  void SetMemory(int position, std::uint8_t value) { FDocument.SetMemory(position, value); }
  // The byte at a position. Raises "Invalid GetMemory index" outside 0 .. DataSize - 1.
  std::uint8_t GetMemory(int position) { return FDocument.GetMemory(position); }
  // A run of bytes, as a host copies a selection. Raises "Invalid GetMemory
  // index" unless they all lie in the document.
  std::vector<std::uint8_t> GetBytes(int position, int count) { return FDocument.GetBytes(position, count); }
  // The first occurrence of the pattern in startPos .. endPos, or -1; with
  // translate, the pattern is first brought into the Translation's code page.
  int Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase, bool translate);

  // ---- Undo gate and editing operations (editing.cpp).
  // Every change to the document first asks CreateUndo. The gate refuses
  // every kind but insertion and appending on an empty document, and under
  // NoSizeChange every kind that changes the size (a replacement only when
  // its counts differ). Allowed, it records the change with the caret and
  // the selection before it, and sets Modified once the record is written.
  // Allowed or not, it posts the state notification. An allowed change
  // empties the redo list.
  bool CreateUndo(TUndoKind kind, int position, int count, int oldCount);
  // Whether a byte counts as overwritten since the last load or save; never
  // in insert mode.
  bool IsByteChanged(int position) const;
  //
  // The operations below take positions and counts as signed 32-bit values
  // and data as count bytes owned by the caller. Choices made where the
  // behaviour was open:
  // - One undo step is one call of an operation: two nibbles typed into one
  //   byte are two ChangeByte calls and stay two steps.
  // - A count below 1 for InsertBuffer, AppendBuffer or ReplaceSelection
  //   does nothing at all (no record, no notification). For InsertBuffer
  //   and AppendBuffer this is deliberate: passed through the gate like any
  //   other call, an empty insertion would leave an undo step that undoes
  //   nothing and call the document modified with every byte as it was.
  // - Positions outside the document raise an argument error before
  //   anything changes: "Invalid ChangeByte position" (0 .. DataSize - 1, on
  //   a non-empty document), "Invalid InsertBuffer position" (0 .. DataSize).
  // - A change that would make the document 2 GiB or larger raises "The
  //   document cannot grow to 2 GiB or more" before the gate is asked, and
  //   changes nothing.
  // - A change is made completely or not at all: when writing or resizing
  //   the working copy fails (a full temporary folder raises "The temporary
  //   folder is full" with the system's text), the bytes, the size,
  //   Modified, the change marks, the journal and the redo list are as
  //   before it.
  // - Bytes move in bounded 1 MiB chunks, not through one buffer of the
  //   whole tail, so memory stays flat whatever the document's size.
  //
  // Overwrites one byte; nothing at all when the value stays. Repaints only
  // the byte's two hex cells and its character cell in row.
  void ChangeByte(std::uint8_t oldValue, std::uint8_t newValue, int position, int row);
  // Inserts before position. At the caret's byte the new bytes are selected
  // and the caret stays on its cell, which now shows the first of them.
  void InsertBuffer(const std::uint8_t* data, int count, int position);
  // Appends, selects the new bytes and puts the caret on the first of them
  // in the pane it was in.
  void AppendBuffer(const std::uint8_t* data, int count);
  // Replaces the selection, or inserts at the caret when nothing is
  // selected. Under NoSizeChange longer data is cut to the selection, and a
  // longer selection to the data, so that the size stays.
  void ReplaceSelection(const std::uint8_t* data, int count);
  // Deletes the selection, or the byte under the caret.
  void DeleteSelection();
  // Grow the document without asking the gate, then lay out again.
  void InsertData(const std::uint8_t* data, int count, int position);
  void AppendData(const std::uint8_t* data, int count);
  // The range DeleteSelection removes and the cell the caret goes to.
  void DeletionRange(int& start, int& endExclusive, int& col, int& row);
  // Removes start .. endExclusive - 1 without asking the gate; the caret goes
  // to (col, row), or to the last byte when that cell is now past the end.
  void DeleteRange(int start, int endExclusive, int col, int row);

  // ---- Undo and redo (undo_redo.cpp). The control binds no keys to them.
  // Reverses the newest recorded change: the document gets its bytes back,
  // Modified, the caret (byte, hex column, pane) and the selection are as
  // they were before the change, and the record moves to the redo list. An
  // undo is not itself recorded. Change marks that a size change dropped
  // stay dropped. False when there is nothing to undo, or when the gate
  // would refuse the reverse change (under NoSizeChange, an undo that adds
  // or removes bytes); then nothing changes but the state notification.
  bool Undo();
  // Makes the last undone change again, from where it was made, as the
  // operation did the first time, and records it again. The redo list is
  // filled by Undo and emptied by any new change, load, save or new
  // document. False when there is nothing to redo, or when the gate would
  // now refuse the change (then nothing changes).
  bool Redo();

  // ---- Character translation, with the control's Translation and mask.
  // The ANSI character a document byte shows in the character pane.
  char TranslateToDisplay(std::uint8_t code) const {
    return ::TranslateToDisplay(FTranslation, FMaskChar, FMaskWhiteSpaces, code);
  }
  // The byte a typed ANSI character stores; 0 when it cannot be entered.
  std::uint8_t TranslateFromInput(char character) const { return ::TranslateFromInput(FTranslation, character); }

  // ---- Grid layout and line map (layout.cpp).
  void UpdateColumnWidths();
  void UpdateOffsetColumnWidth();
  // Recomputes rows and columns after the document's size or line layout
  // changed; the document empties its size cache and read window and cuts
  // ChangedBytes back to its size.
  void UpdateGridSize();
  int LineStart(int line) const { return FLayout.LineStart(line); }
  int LineLength(int line) const { return FLayout.LineLength(line); }
  // Raises "Invalid Line Length argument" outside 1 .. BytesPerLine.
  void SetLineLength(int line, int length);
  void ClearLineMap() { FLayout = FLayout.WithoutLineMap(); }
  bool IsPastLineEnd(int col, int row) const { return FLayout.IsPastLineEnd(col, row); }

  // ---- Cell and position mapping (cell_mapping.cpp); the columns are
  // THexLayout's. The byte a cell shows, clamped at 0 but not at the end of the data; sets
  // CharField to whether the column lies in the character pane.
  int PositionOfCell(int col, int row);
  // The row that holds a position (-1 for a negative one with variable lines).
  int LineOfPosition(int position) const { return FLayout.LineOfPosition(position); }
  // The cell that shows a position: the byte's first hex column, or its
  // character column; (2, 0) for a negative position. Leaves CharField alone.
  TGridCoord CellOfPosition(int position, bool inCharPane) const;
  // The column of the other pane that shows the same byte; inCharPane tells
  // whether col itself is in the character pane.
  int TwinColumn(int col, bool& inCharPane) const { return FLayout.TwinColumn(col, inCharPane); }
  int TwinColumn(int col) const;
  // The caret's byte, clamped to 0 .. DataSize - 1 (0 when empty); sets
  // CharField to the caret's pane.
  int CaretPosition();

  // ---- Selection and mouse (selection.cpp).
  // Reading SelStart and SelEnd gives the lowest and the
  // highest selected position, both -1 when nothing is selected, as every
  // position field says "none". The caret is CaretPosition. Writing goes
  // through SetSelStart and SetSelEnd.
  // In insert mode a drag back onto the anchor's own byte leaves
  // SelEnd = SelStart - 1: no byte is selected, and SelLength reports 0 for
  // it, so that the keys that act on a non-empty selection treat it as none.
  bool IsSelected(int position) const;
  int SelLength() const;
  int AnchorOrCaret();
  int ActiveEndOrCaret();
  // Extends the selection from its anchor (or, first, from the From cell) to
  // the To cell, and repaints the rows whose selection changed.
  void ExtendSelection(int fromCol, int fromRow, int toCol, int toRow);
  // Repaints the two panes of the rows that hold the positions between the two.
  void InvalidateRows(int position1, int position2);
  void ClearSelection(bool repaint);
  // Places the caret on a byte, in the caret's pane, and selects nothing.
  // Raises "Invalid SelStart" outside 0 .. DataSize - 1.
  void SetSelStart(int value);
  // Selects from the caret's byte to a byte; the caret stays. Raises
  // "Invalid SelEnd" outside 0 .. DataSize - 1.
  void SetSelEnd(int value);
  // Puts the caret on Offset counted from the start (origin 0), the caret
  // (1) or the last byte (2). Without Strict a target outside the document
  // goes to its first or last byte; with Strict it changes nothing and gives
  // False, as does an empty document.
  bool Seek(int offset, int origin, bool strict);
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  // Scrolls as the grid does; the caret follows its cell.
  void MouseWheel(TShiftState shift, int delta, int x, int y) override;

  // ---- Cell selection rules (cell_rules.cpp).
  // True except while CanSelectCell applies its rules; moves that the rules
  // start themselves then meet only the short-row rule. One for all controls.
  static inline bool SelectCellGuard = true;
  // Whether a key or mouse button was down when the current input arrived.
  bool KeyIsDown(int virtualKey) const { return Host().KeyIsDown(virtualKey); }

 protected:
  void WMNotifyState(const TMessage& message);
  // A typed character (keyboard/char_input.cpp): edits the byte at the
  // caret. Characters never go on to OnKeyPress.
  void WMChar(const TMessage& message);
  // ---- Caret and focus (caret.cpp), each after the grid's own handling.
  void WMSetFocus();
  void WMKillFocus();
  // WM_VSCROLL and WM_HSCROLL.
  void WMScroll();

  void DrawCell(int col, int row, const TRect& rect, std::uint8_t state) override;

  // ---- Cell selection rules (cell_rules.cpp).
  // Keeps the caret on the data, and the selection and the mirror cells in
  // step with every change of the current cell.
  bool SelectCell(int col, int row) override;
  bool CanSelectCell(int col, int row);

 private:
  void ColorsChanged(TColors::TChange change);
  // The caret to the current cell's corner, or to the parking place when
  // the cell is out of view.
  void CaretToCurrentCell();
  // ---- One painter per kind of cell (painting/draw_cells.cpp).
  void DrawEmptyDocumentCell(int col, const TRect& rect);
  void DrawOffsetCell(int row, const TRect& rect);
  void DrawMarkerCell(int row, const TRect& rect);
  void DrawGapCell(const TRect& rect);
  void DrawByteCell(int col, int row, const TRect& rect);
  // The caret on its cell, or the frame on its twin, while the control has the focus.
  void DrawCaretMarks(int col, int row, const TRect& rect);
  // Keeps the caret on byte 0 of the first row; the rules clear the selection.
  void HomeCaret() { MoveColRow(THexLayout::FirstHexColumn, 0, true, true); }
  // Selects count bytes from start, anchored at start, as an insertion leaves them.
  void SelectNewBytes(int start, int count);
  // Steps 1 and 2 of the gate: whether a change of this kind may be made now.
  bool UndoAllowed(TUndoKind kind, int count, int oldCount);
  void WriteUndoRecord(TUndoKind kind, int position, int count, int oldCount);
  // The gate, then the change: apply runs only when the gate allows it, and
  // when it raises, the document takes back the record, Modified and the
  // redo list before the error goes on, so a failed change leaves no trace.
  bool RecordAndApply(TUndoKind kind, int position, int count, int oldCount, const std::function<void()>& apply);
  // The gate, then the removal of start .. endExclusive - 1 with its marks.
  bool RecordRemoval(int start, int endExclusive);
  // After bytes went: the caret to (col, row), or to the last byte when that
  // cell lies at or past size; the grid laid out; nothing selected.
  void ShowRemoval(int col, int row, int size);
  // Puts the caret and the selection where a record says they were.
  void RestoreCaret(const TUndoCaret& caret);
  // Removes count recorded bytes at position, for a redo.
  void RedoRemoval(int position, int count);
  // ---- Key handlers (keyboard/): each says whether it took the key.
  bool TakeInsertKey(std::uint16_t& key);
  // Backspace and Delete: edit, and leave the key that goes on (0, or Left
  // for Backspace in overwrite mode).
  void EditWithKey(std::uint16_t& key, TShiftState shift);
  bool TakeMarkerKey(TShiftState shift, int key);
  bool TakePaneKey(TShiftState shift, int key);
  bool TakeSelectingKey(TShiftState shift, int key);
  bool TakeMoveKey(TShiftState shift, int key);
  void MoveTo(TGridCoord cell) { MoveColRow(cell.X, cell.Y, true, true); }
  // To another row, keeping the column as far as that row's length allows.
  void MoveToRow(int row);
  void StepLeft(bool inCharPane);
  void StepRight(bool inCharPane);
  // With variable lines: whether the cell is the last of its row in its pane.
  bool IsAtLineEnd(int col, int row) const;
  // The last cell of the row in the pane of col.
  int LineEndColumn(int col, int row) const;
  void TypeIntoHexPane(char typed, int position);
  void TypeIntoCharPane(char typed, int position);
  void MoveOnAfterTyping();

  THexDocument FDocument;
  THexLayout FLayout;
  TColors FColors;
  int FCharWidth = -1;
  int FRowHeight = 0;
  bool FInsertMode = false;
  TCaretBitmap FCaretBitmap;
  int FOffsetChars = -1;
  int FHighNibbleOffset = 0;
  bool FCharField = false;
  std::array<int, MarkerCount> FMarkers;
  int FSelStart = -1;
  int FSelAnchor = -1;
  int FSelEnd = -1;
  bool FSelecting = false;
  bool FAltCodeInput = false;
  bool FFocusFrame = true;
  TTranslationType FTranslation = ttAnsi;
  TOffsetDisplayStyle FOffsetDisplay = odHex;
  char FOffsetSeparator = ':';
  TCaretStyle FCaretStyle = csFull;
  bool FShowMarkerColumn = true;
  bool FMaskWhiteSpaces = true;
  char FMaskChar = '.';
  bool FNoSizeChange = false;
  bool FAllowInsertMode = false;
  bool FAutoCaretMode = true;
  // The redo list survives only the changes that Redo itself makes.
  bool FRedoing = false;
};
