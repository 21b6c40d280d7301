// THexEditor: a hex editor control. It shows a document (THexDocument,
// document/) as rows of hex digits and characters laid out by a THexLayout
// (layout/), and lets the user or the program read and change its bytes.
//
// This header is the control's manual: its public part reads from life
// cycle and properties through the document, editing, undo, layout, cells,
// caret and selection, keys and markers to painting. Each section names the
// file that implements it; docs/ARCHITECTURE.md maps them all.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/document/document.h"
#include "hexeditor/document/translation.h"
#include "hexeditor/input/selection.h"
#include "hexeditor/layout/hex_layout.h"
#include "hexeditor/layout/offset_column.h"
#include "hexeditor/view/colors.h"
#include "platform/ui/grid.h"

struct TPaintContext;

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

  // ---- Life cycle.
  // A form's stored properties are set: start the empty document "Untitled".
  void Loaded() override;
  // A control created in code gets its empty document with its first window.
  void CreateWnd() override;
  void WndProc(TMessage& message) override;
  // Raised from the message queue after the selection, insert mode or the
  // undo state changed, never from inside the change itself.
  TNotifyEvent OnStateChanged;

  // ---- Published properties.
  bool ShowMarkerColumn() const { return FShowMarkerColumn; }
  void SetShowMarkerColumn(bool value);
  int BytesPerColumn() const { return FLayout.BytesPerColumn(); }
  void SetBytesPerColumn(int value);
  TTranslationType Translation() const { return FTranslation; }
  void SetTranslation(TTranslationType value);
  bool CreateBackup = true;
  std::string BackupExtension = ".bak";
  TOffsetDisplayStyle OffsetDisplay() const { return FOffsetColumn.Style(); }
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
  bool InsertMode() const { return FInsertMode; }
  // Insert mode as the user chooses it; in effect only as InsertModeActive says.
  void SetInsertMode(bool value) { FInsertMode = value; }
  // What the Insert key does: flips InsertMode, drops the change marks and
  // reshapes an automatic caret.
  void ToggleInsertMode();
  bool InsertModeActive() const { return FInsertMode && FAllowInsertMode && !FNoSizeChange; }

  // ---- The document and its file (document_access.cpp). Long operations
  // show the hourglass.
  const THexDocument& Document() const { return FDocument; }
  const std::string& FileName() const { return FDocument.FileName(); }
  const std::string& WorkingFileName() const { return FDocument.WorkingFileName(); }
  bool ReadOnlyFile() const { return FDocument.ReadOnlyFile(); }
  bool Modified() const { return FDocument.Modified(); }
  // True only when the file's bytes have become the document. A file that
  // cannot be read, or of 2 GiB or more, leaves the document as it was; a
  // copy that fails midway leaves an empty "Untitled" document.
  bool LoadFromFile(const std::string& name);
  // True when target now holds the document. The target is never left half
  // written: on any failure it keeps its old bytes.
  bool SaveToFile(const std::string& target);
  // The share done, 0 to 1, of a long load or save, heard between its blocks.
  using TFileProgress = std::function<bool(double done)>;
  // LoadFromFile and SaveToFile that tell progress how far they are; either
  // stops when progress returns false, and then fails with LastFileError
  // Stopped. A load with a progress that fails or is stopped leaves the
  // document as it was; a stopped save leaves the target and its backup as
  // they were.
  bool LoadFromFile(const std::string& name, const TFileProgress& progress);
  bool SaveToFile(const std::string& target, const TFileProgress& progress);
  // Why the last LoadFromFile or SaveToFile that failed failed: a kind to
  // act on, the system's text and the file concerned.
  const TFileError& LastFileError() const { return FDocument.LastError(); }
  void CreateEmptyFile(const std::string& name);

  // ---- Bytes.
  int DataSize() const { return FDocument.DataSize(); }
  // Raw write of one byte: no undo, no repaint. Raises "Invalid SetMemory
  // index" outside 0 .. DataSize - 1.
  void SetMemory(int position, std::uint8_t value) { FDocument.SetMemory(position, value); }
  // The byte at a position. Raises "Invalid GetMemory index" outside 0 .. DataSize - 1.
  std::uint8_t GetMemory(int position) { return FDocument.GetMemory(position); }
  // A run of bytes, as a host copies a selection. Raises "Invalid GetMemory
  // index" unless they all lie in the document.
  std::vector<std::uint8_t> GetBytes(int position, int count) const { return FDocument.GetBytes(position, count); }
  // The same into count bytes at buffer: a long pass reads through one buffer.
  void ReadBytes(int position, std::uint8_t* buffer, int count) const { FDocument.ReadBytes(position, buffer, count); }
  // The first occurrence of the pattern in startPos .. endPos, or -1; with
  // translate, the pattern is first brought into the Translation's code page.
  int Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase, bool translate);
  // Whether a byte counts as overwritten since the last load or save; never
  // in insert mode.
  bool IsByteChanged(int position) const;
  const std::vector<bool>& ChangedBytes() const { return FDocument.ChangedBytes(); }

  // ---- Character translation, with the control's Translation and mask.
  // The ANSI character a document byte shows in the character pane.
  char TranslateToDisplay(std::uint8_t code) const {
    return ::TranslateToDisplay(FTranslation, FMaskChar, FMaskWhiteSpaces, code);
  }
  // The byte a typed ANSI character stores; 0 when it cannot be entered.
  std::uint8_t TranslateFromInput(char character) const { return ::TranslateFromInput(FTranslation, character); }

  // ---- Undo gate and editing operations (editing.cpp).
  // Every change to the document first asks CreateUndo. The gate refuses
  // every kind but insertion and appending on an empty document, and under
  // NoSizeChange every kind that changes the size (a replacement only when
  // its counts differ). Allowed, it records the change with the caret and
  // the selection before it, and sets Modified once the record is written.
  // Allowed or not, it posts the state notification. An allowed change
  // empties the redo list.
  bool CreateUndo(TUndoKind kind, int position, int count, int oldCount);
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
  // Replaces the selection with count bytes that rewrite makes from the
  // selection's own bytes, handed over in stretches, so that a replacement
  // of many megabytes never has them all in memory at once. Otherwise as
  // ReplaceSelection: one undo step, caret and selection placed alike; under
  // NoSizeChange the gate refuses a count other than the selection's.
  // Nothing without a selection or for a count below 1. When rewrite makes
  // another number of bytes, or raises, the document is as before and the
  // error is raised. Whether the change was made.
  bool RewriteSelection(int count, const TRewrite& rewrite);
  // Deletes the selection, or the byte under the caret.
  void DeleteSelection();

  // ---- Undo and redo (undo_redo.cpp). The control binds no keys to them.
  // The undo state follows the journal: CanUndo while it holds a record,
  // UndoDescription gives the name the host gave the newest record, or else
  // names its kind ("No Undo" without one).
  bool CanUndo() const { return UndoCount() > 0; }
  const std::string& UndoDescription() const;
  // Names the changes made from now on, until another name is set (empty:
  // none), so that a host can describe its own steps in its own words.
  void SetUndoName(std::string name) { FDocument.SetUndoName(std::move(name)); }
  const std::string& UndoName() const { return FDocument.UndoName(); }
  int UndoCount() const { return FDocument.UndoCount(); }
  bool CanRedo() const { return FDocument.CanRedo(); }
  // The undo journal's bytes (see document/undo_journal.h); none until the
  // first record and after ResetUndo.
  const std::vector<std::uint8_t>* UndoJournal() const {
    return FDocument.UndoJournal() ? &FDocument.UndoJournal()->Bytes() : nullptr;
  }
  // Forgets every undo and redo step.
  void ResetUndo();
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

  // ---- Grid layout and line map (view/grid_sizing.cpp).
  // The columns and lines as they are laid out now.
  const THexLayout& Layout() const { return FLayout; }
  int CharWidth() const { return FCharWidth; }
  int RowHeight() const { return FRowHeight; }
  int OffsetChars() const { return FOffsetColumn.Chars(); }
  int HexColumns() const { return FLayout.HexColumns(); }
  int HexGroupColumns() const { return FLayout.HexGroupColumns(); }
  // Recomputes rows and columns after the document's size or line layout
  // changed; the document empties its size cache and read window and cuts
  // ChangedBytes back to its size.
  void UpdateGridSize();
  // Lines take their lengths from the line map; code that uses the control
  // sets it, writing BytesPerLine clears it.
  bool VariableLineLength() const { return FLayout.VariableLineLength(); }
  void SetVariableLineLength(bool value) { FLayout = FLayout.WithVariableLineLength(value); }
  const std::vector<int>& LineMap() const { return FLayout.LineMap(); }
  int LineStart(int line) const { return FLayout.LineStart(line); }
  int LineLength(int line) const { return FLayout.LineLength(line); }
  // Raises "Invalid Line Length argument" outside 1 .. BytesPerLine.
  void SetLineLength(int line, int length);
  void ClearLineMap() { FLayout = FLayout.WithoutLineMap(); }
  bool IsPastLineEnd(int col, int row) const { return FLayout.IsPastLineEnd(col, row); }

  // ---- Cells and positions (input/cell_mapping.cpp); the columns are
  // THexLayout's.
  // The byte a cell shows, clamped at 0 but not at the end of the data; sets
  // CharField to whether the column lies in the character pane.
  int PositionOfCell(int col, int row);
  // Whether the character pane holds the cell last given to PositionOfCell
  // or, when the caret moved since, the caret's cell.
  bool CharField() const { return FCharField; }
  // The row that holds a position (-1 for a negative one with variable lines).
  int LineOfPosition(int position) const { return FLayout.LineOfPosition(position); }
  // The cell that shows a position: the byte's first hex column, or its
  // character column; (2, 0) for a negative position. Leaves CharField alone.
  TGridCoord CellOfPosition(int position, bool inCharPane) const;
  // The column of the other pane that shows the same byte; inCharPane tells
  // whether col itself is in the character pane.
  int TwinColumn(int col, bool& inCharPane) const { return FLayout.TwinColumn(col, inCharPane); }
  int TwinColumn(int col) const;

  // ---- Caret and selection (input/selection.cpp). The caret is the grid's
  // current cell; moves go through the cell rules (input/cell_rules.cpp),
  // which keep it on the data and extend or clear the selection.
  // The caret's byte, clamped to 0 .. DataSize - 1 (0 when empty).
  int CaretPosition() const;
  // The selection: SelStart and SelEnd are the lowest and the highest
  // selected position, SelAnchor where the selecting began; all three -1
  // when nothing is selected. Writing goes through SetSelStart and
  // SetSelEnd. An insert-mode selection may hold no byte (see TSelection).
  const TSelection& Selection() const { return FSelection; }
  int SelStart() const { return FSelection.Start; }
  int SelAnchor() const { return FSelection.Anchor; }
  int SelEnd() const { return FSelection.End; }
  bool Selecting() const { return FSelection.Selecting; }
  bool IsSelected(int position) const { return FSelection.Contains(position); }
  int SelLength() const { return FSelection.Length(); }
  void ClearSelection(bool repaint);
  // Places the caret on a byte, in the caret's pane, and selects nothing.
  // Raises "Invalid SelStart" outside 0 .. DataSize - 1.
  void SetSelStart(int value);
  // Selects from the caret's byte to a byte; the caret stays. Raises
  // "Invalid SelEnd" outside 0 .. DataSize - 1.
  void SetSelEnd(int value);
  // Selects the bytes first to last, both included, in either mode, and
  // puts the caret on first in the caret's pane. Raises "Invalid
  // SelectRange" unless 0 <= first <= last < DataSize.
  void SelectRange(int first, int last);
  // Puts the caret on Offset counted from the start (origin 0), the caret
  // (1) or the last byte (2). Without Strict a target outside the document
  // goes to its first or last byte; with Strict it changes nothing and gives
  // False, as does an empty document.
  bool Seek(int offset, int origin, bool strict);
  // A left click clears the selection and, unless it is a double click,
  // arms Selecting, so that dragging selects. With Shift held it keeps the
  // selection and extends it from the caret, or from the anchor of the
  // selection there is, to the clicked byte.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  // Scrolls as the grid does; the caret follows its cell.
  void MouseWheel(TShiftState shift, int delta, int x, int y) override;
  // True except while the cell rules apply; moves that the rules start
  // themselves then meet only the short-row rule. One for all controls.
  static inline bool SelectCellGuard = true;

  // ---- Keys and characters (input/). The control binds no keys to Undo or
  // Redo; a key it does not take reaches OnKeyDown and the grid's own
  // navigation. Insert flips InsertMode; Backspace and Delete delete in
  // insert mode (and Ctrl+Delete in either mode); arrows, Home, End, the
  // page keys, Tab and Ctrl+T move the caret, Shift selects, Ctrl+digit
  // jumps to a marker and Ctrl+Shift+digit sets it. A typed character edits
  // the byte at the caret and never reaches OnKeyPress.
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  // Notes whether Alt was the key released: the next character typed is
  // then an Alt+keypad code.
  void KeyUp(std::uint16_t& key, TShiftState shift) override;
  bool AltCodeInput() const { return FAltCodeInput; }

  // ---- Markers (input/markers.cpp): the grid rows of markers 0 to 9, -1 when unset.
  const std::array<int, MarkerCount>& Markers() const { return FMarkers; }
  // Raises "SetMarker : Invalid marker index" for an index outside 0 to 9.
  void SetMarker(int index, int row);
  // The marker's row, or the caret's row while the marker is unset.
  int GetMarker(int index) const;
  // The lowest marker set to the row; -1 when none is.
  int MarkerOfRow(int row) const;

  // ---- Painting (view/draw_cells.cpp, view/painters.*) and the caret's
  // shape (view/caret.cpp).
  // Paints in the control's Font; the grid asks DrawCell for each cell.
  void Paint(TCanvas& canvas, const TRect& updateRect) override;
  // The bitmap the caret is shaped from while the control has the focus.
  const TCaretBitmap& CaretBitmap() const { return FCaretBitmap; }

 protected:
  void WMNotifyState(const TMessage& message);
  // A typed character (input/char_input.cpp): edits the byte at the
  // caret. Characters never go on to OnKeyPress.
  void WMChar(const TMessage& message);
  // ---- Caret and focus (view/caret.cpp), each after the grid's own handling.
  void WMSetFocus();
  void WMKillFocus();
  // WM_VSCROLL and WM_HSCROLL.
  void WMScroll();

  void DrawCell(int col, int row, const TRect& rect, std::uint8_t state) override;

  // ---- Cell selection rules (input/cell_rules.cpp).
  // Keeps the caret on the data, and the selection and the mirror cells in
  // step with every change of the current cell.
  bool SelectCell(int col, int row) override;

 private:
  // Posts the message that raises OnStateChanged later; nothing without a window.
  void NotifyStateChanged();
  void ColorsChanged(TColors::TChange change);
  // Makes the caret anew, hidden, from CaretBitmap; it exists while the
  // control has the focus.
  void CreateCaretShape();
  // The caret to the current cell's corner, or to the parking place when
  // the cell is out of view.
  void CaretToCurrentCell();
  // Makes the read window hold the line's worth of bytes from position on.
  void LoadWindow(int position) { FDocument.LoadWindow(position, BytesPerLine()); }
  int WindowStart() const { return FDocument.WindowStart(); }
  const std::uint8_t* ReadWindow() const { return FDocument.ReadWindow(); }
  // ---- Grid layout (view/grid_sizing.cpp).
  // Measures the font; sets the row height and every column's width.
  void UpdateColumnWidths();
  // The offset column for the last line's start, and its width.
  void UpdateOffsetColumnWidth();
  // ---- Painting (view/draw_cells.cpp).
  // The bytes as the byte painter reads them.
  class TPaintedBytes;
  // The caret on its cell, or the frame on its twin, while the control has the focus.
  void DrawCaretMarks(const TPaintContext& paint, int col, int row, const TRect& rect);
  // Keeps the caret on byte 0 of the first row; the rules clear the selection.
  void HomeCaret() { MoveColRow(THexLayout::FirstHexColumn, 0, true, true); }
  // Selects count bytes from start, anchored at start, as an insertion leaves them.
  void SelectNewBytes(int start, int count);
  // ---- Editing (editing.cpp, undo_redo.cpp).
  // What the document's edit engine needs to know of the control.
  TEditMode EditMode() const;
  // Where the caret and the selection stand, for a record to give back.
  TUndoCaret CaretToRemember() const;
  // The gate, then the change through the document's engine, all or
  // nothing; data are the bytes it puts in. Too large a change raises
  // before the gate is asked; once asked, the host hears of it.
  bool MakeChange(const TChange& change, TBytesIn bytes = {});
  // ReplaceSelection's change once the selection is known to exist.
  bool ReplaceSelectionBy(TBytesIn bytes);
  // The gate, then the removal of start .. endExclusive - 1 with its marks.
  bool RecordRemoval(int start, int endExclusive);
  // The range DeleteSelection removes and the cell the caret goes to.
  void DeletionRange(int& start, int& endExclusive, int& col, int& row);
  // After bytes went: the caret to (col, row), or to the last byte when that
  // cell lies at or past size; the grid laid out; nothing selected.
  void ShowRemoval(int col, int row, int size);
  // Puts the caret and the selection where a record says they were.
  void RestoreCaret(const TUndoCaret& caret);
  // Removes count recorded bytes at position, for a redo.
  void RedoRemoval(int position, int count);

  // ---- Caret and selection (input/).
  // The caret's cell as a place: its byte (not clamped at the end of the
  // data), its pane and, in the hex pane, which of the byte's two columns.
  TCellPlace CaretPlace() const { return FLayout.PlaceOfCell(Col(), Row()); }
  // The selection's anchor, or the caret's byte when nothing is selected.
  int AnchorOrCaret() const { return FSelection.AnchorOr(CaretPlace().Position); }
  // The end away from the anchor, or the caret's byte.
  int ActiveEndOrCaret() const { return FSelection.ActiveEndOr(CaretPlace().Position); }
  // Extends the selection from its anchor (or, first, from the From cell) to
  // the To cell, and repaints the rows whose selection changed.
  void ExtendSelection(int fromCol, int fromRow, int toCol, int toRow);
  // Repaints the two panes of the rows that hold the positions between the two.
  void InvalidateRows(int position1, int position2);
  // The rules of SelectCell for a cell the grid itself accepts.
  bool CanSelectCell(int col, int row);
  // Whether a key or mouse button was down when the current input arrived.
  bool KeyIsDown(int virtualKey) const { return Host().KeyIsDown(virtualKey); }

  // Makes an undone change again through the operation that first made it.
  void ReplayChange(const TUndoHeader& header, const std::vector<std::uint8_t>& written);

  // ---- Key handlers (input/): each says whether it took the key.
  // Handles one key with the modifiers that came with it; true when taken,
  // also when the caret cannot move.
  bool NavigateKey(TShiftState shift, std::uint8_t key);
  // Deletes the byte before the caret (backward) or under it, when the undo
  // gate allows it.
  void DeleteAtCaret(bool backward);
  bool TakeInsertKey(std::uint16_t& key);
  // Backspace and Delete: edit, and leave the key that goes on (0, or Left
  // for Backspace in overwrite mode).
  void EditWithKey(std::uint16_t& key, TShiftState shift);
  bool TakeMarkerKey(TShiftState shift, int key);
  bool TakePaneKey(TShiftState shift, int key);
  bool TakeSelectingKey(TShiftState shift, int key);
  // Later moves extend; a selection made without Selecting starts afresh.
  void ArmSelecting();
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
  void TypeIntoHexPane(char typed, const TCellPlace& caret);
  void TypeIntoCharPane(char typed, int position);
  void MoveOnAfterTyping();

  THexDocument FDocument;
  THexLayout FLayout;
  TColors FColors;
  int FCharWidth = -1;
  int FRowHeight = 0;
  bool FInsertMode = false;
  TCaretBitmap FCaretBitmap;
  // The offset style and the width that holds the last line's offset.
  TOffsetColumn FOffsetColumn;
  // Which of a byte's two hex columns shows its high nibble: the storage of SwapNibbles.
  int FHighNibbleOffset = 0;
  bool FCharField = false;
  std::array<int, MarkerCount> FMarkers;
  TSelection FSelection;
  bool FAltCodeInput = false;
  bool FFocusFrame = true;
  TTranslationType FTranslation = ttAnsi;
  char FOffsetSeparator = ':';
  TCaretStyle FCaretStyle = csFull;
  bool FShowMarkerColumn = true;
  bool FMaskWhiteSpaces = true;
  char FMaskChar = '.';
  bool FNoSizeChange = false;
  bool FAllowInsertMode = false;
  bool FAutoCaretMode = true;
};
