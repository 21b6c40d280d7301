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
//   markers.cpp          the ten row markers
//   caret.cpp            the caret's shape, focus and scrolling
//   painting/            DrawCell, one function per kind of column;
//                        cell_look.*: the texts and colours of cells as pure functions
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/colors.h"
#include "hexeditor/document/document.h"
#include "hexeditor/document/translation.h"
#include "hexeditor/layout/hex_layout.h"
#include "platform/grid.h"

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
  const TCaretBitmap& CaretBitmap() const { return FCaretBitmap; }
  int OffsetChars() const { return FOffsetChars; }
  int HexColumns() const { return FLayout.HexColumns(); }
  int HexGroupColumns() const { return FLayout.HexGroupColumns(); }
  int HighNibbleOffset() const { return FHighNibbleOffset; }
  const std::vector<std::uint8_t>* UndoJournal() const { return FUndoJournal.get(); }
  bool CharField() const { return FCharField; }
  const std::array<int, MarkerCount>& Markers() const { return FMarkers; }
  int SelStart() const { return FSelStart; }
  int SelAnchor() const { return FSelAnchor; }
  int SelEnd() const { return FSelEnd; }
  bool Selecting() const { return FSelecting; }
  bool CanUndo() const { return FCanUndo; }
  const std::string& UndoDescription() const { return FUndoDescription; }
  int UndoCount() const { return FUndoCount; }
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
  void CreateEmptyFile(const std::string& name);
  int DataSize() { return FDocument.DataSize(); }
  // Makes the read window hold the line's worth of bytes from position on.
  void LoadWindow(int position) { FDocument.LoadWindow(position, BytesPerLine()); }
  // Raw write of one byte: no undo, no repaint. Raises "Invalid SetMemory
  // index" outside 0 .. DataSize - 1.
  void SetMemory(int position, std::uint8_t value) { FDocument.SetMemory(position, value); }
  // The byte at a position. Raises "Invalid GetMemory index" outside 0 .. DataSize - 1.
  std::uint8_t GetMemory(int position) { return FDocument.GetMemory(position); }
  // The first occurrence of the pattern in startPos .. endPos, or -1; with
  // translate, the pattern is first brought into the Translation's code page.
  int Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase, bool translate);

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
  // Whether a byte is painted in the changed colours.
  bool ShowsChanged(int position) const;
  // Keeps the caret on byte 0 of the first row; the rules clear the selection.
  void HomeCaret() { MoveColRow(THexLayout::FirstHexColumn, 0, true, true); }

  THexDocument FDocument;
  THexLayout FLayout;
  TColors FColors;
  int FCharWidth = -1;
  int FRowHeight = 0;
  bool FInsertMode = false;
  TCaretBitmap FCaretBitmap;
  int FOffsetChars = -1;
  int FHighNibbleOffset = 0;
  std::unique_ptr<std::vector<std::uint8_t>> FUndoJournal;
  bool FCharField = false;
  std::array<int, MarkerCount> FMarkers;
  int FSelStart = -1;
  int FSelAnchor = -1;
  int FSelEnd = -1;
  bool FSelecting = false;
  bool FCanUndo = false;
  std::string FUndoDescription = "No Undo";
  int FUndoCount = 0;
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
};
