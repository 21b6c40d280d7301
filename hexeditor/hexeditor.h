// THexEditor: a hex editor control. The document lives in a temporary
// working copy on disk and is read through a 64 KB window, so its size is
// bounded by the disk, not by memory.
//
// This header declares the whole control. Each concern is implemented in a
// file of its own beside this one:
//   hexeditor.cpp     state, properties, life cycle, state notification
//   layout.cpp        columns, widths, rows and the line map
//   colors.cpp        the colour set
//   working_copy.cpp  working file, loading and saving, stream primitives
//   byte_access.cpp   size, read window, SetMemory
//   search.cpp        Find (pattern_search.cpp: the in-memory scan)
//   translation.cpp   character translations (translation_tables.h)
//   cell_mapping.cpp  grid cells <-> byte positions
//   selection.cpp     selection and the mouse
//   cell_rules.cpp    SelectCell: the caret stays on the data
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hexeditor/colors.h"
#include "platform/file_stream.h"
#include "platform/grid.h"

enum class TCaretStyle : std::uint8_t { csFull, csLeftLine, csBottomLine };
using enum TCaretStyle;

enum class TOffsetDisplayStyle : std::uint8_t { odHex, odDec, odOctal, odNone };
using enum TOffsetDisplayStyle;

enum class TTranslationType : std::uint8_t { ttAnsi, ttDos8, ttASCII, ttMac, ttEBCDIC };
using enum TTranslationType;

// Posted to the control's own window to raise OnStateChanged later.
constexpr std::uint32_t HexEditorNotifyState = msg::User + 2;
constexpr std::uintptr_t NotifyStateTag = 7;

constexpr int ReadWindowSize = 65536;
constexpr int MarkerCount = 10;

// Monochrome bitmap from which the caret is shaped.
struct TBitmap {
  int Width = 0;
  int Height = 0;
};

// Returns the full name of a temporary file that does not exist yet: the
// temporary folder, the tick count as eight upper-case hex digits, ".KWAZ".
std::string NewWorkingFileName();
// The same with the folder and the tick source given, for callers and tests
// that must not depend on the environment.
std::string NewWorkingFileName(std::string_view temporaryFolder, const std::function<std::uint32_t()>& tickCount);

// Octal digits with one leading "0": 0 gives "00", 8 gives "010".
std::string IntToOctal(int value);

// Whether a file exists and can be read; readOnly tells whether it could
// also be opened for writing without sharing.
bool CheckFileAccess(const std::string& name, bool& readOnly);

class THexEditor : public TCustomGrid {
 public:
  explicit THexEditor(TControlHost& host);
  ~THexEditor() override;

  // ---- State. Read freely; change it only through the operations below.
  int CharWidth = -1;
  int RowHeight = 0;
  bool InsertMode = false;
  TBitmap CaretBitmap;
  int OffsetChars = -1;
  int HexColumns = 32;
  int CachedSize = -1;
  std::unique_ptr<TFileStream> WorkingFile;
  int HighNibbleOffset = 0;
  std::unique_ptr<std::vector<std::uint8_t>> UndoJournal;
  bool ReadOnlyFile = true;
  int HexGroupColumns = 4;
  bool CharField = false;
  std::unique_ptr<std::uint8_t[]> ReadWindow;
  int WindowStart = -1;
  std::string FileName = "---";
  std::string WorkingFileName;
  std::vector<bool> ChangedBytes;
  std::array<int, MarkerCount> Markers;
  int SelStart = -1;
  int SelAnchor = -1;
  int SelEnd = -1;
  bool Selecting = false;
  bool CanUndo = false;
  std::string UndoDescription = "No Undo";
  int UndoCount = 0;
  bool Modified = false;
  bool AltCodeInput = false;
  bool VariableLineLength = false;
  std::vector<int> LineMap;

  // ---- Published properties.
  bool ShowMarkerColumn() const { return FShowMarkerColumn; }
  void SetShowMarkerColumn(bool value);
  int BytesPerColumn() const { return HexGroupColumns / 2; }
  void SetBytesPerColumn(int value);
  TNotifyEvent OnStateChanged;
  TTranslationType Translation() const { return FTranslation; }
  void SetTranslation(TTranslationType value);
  bool CreateBackup = true;
  std::string BackupExtension = ".bak";
  TOffsetDisplayStyle OffsetDisplay() const { return FOffsetDisplay; }
  void SetOffsetDisplay(TOffsetDisplayStyle value);
  int BytesPerLine() const { return FBytesPerLine; }
  void SetBytesPerLine(int value);
  TCaretStyle CaretStyle() const { return FCaretStyle; }
  void SetCaretStyle(TCaretStyle value);
  TColors& Colors() { return *FColors; }
  const TColors& Colors() const { return *FColors; }
  // Copies the colours of another set into the control's own; the control
  // keeps the set it owns.
  void SetColors(const TColors& value) { FColors->Assign(value); }
  bool FocusFrame() const { return FFocusFrame; }
  void SetFocusFrame(bool value);
  char OffsetSeparator() const { return FOffsetSeparator; }
  void SetOffsetSeparator(char value);
  bool SwapNibbles() const { return (HighNibbleOffset & 0xFF) != 0; }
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

  bool InsertModeActive() const { return InsertMode && FAllowInsertMode && !FNoSizeChange; }
  void ResetUndo();
  void NotifyStateChanged();
  void CloseWorkingFile();

  // ---- Working copy and file input/output (working_copy.cpp).
  // True only when the file's bytes have become the document. A file that
  // cannot be read, or of 2 GiB or more, leaves the document as it was; a
  // copy that fails midway leaves an empty "Untitled" document.
  bool LoadFromFile(const std::string& name);
  // True when target now holds the document. The target is never left half
  // written: on any failure it keeps its old bytes.
  bool SaveToFile(const std::string& target);
  void CreateEmptyFile(const std::string& name);
  void EnsureWorkingFile();
  std::uint8_t ReadByteAt(int position);
  void WriteByteAt(int position, std::uint8_t value);
  void ReadBlockAt(void* buffer, int position, int count);
  void WriteBlockAt(const void* buffer, int position, int count);
  void MoveBlock(int source, int dest, int count);

  // ---- Byte access, read window and search (byte_access.cpp, search.cpp).
  int DataSize();
  void LoadWindow(int position);
  void UpdateWindowByte(int position, std::uint8_t value);
  void SetMemory(int position, std::uint8_t value);
  int Find(std::uint8_t* pattern, int count, int startPos, int endPos, bool ignoreCase, bool translate);

  // ---- Character translation (translation.cpp).
  // The ANSI character a document byte shows in the character pane.
  char TranslateToDisplay(std::uint8_t code) const;
  // The byte a typed ANSI character stores; 0 when it cannot be entered.
  std::uint8_t TranslateFromInput(char character) const;

  // ---- Grid layout and line map (layout.cpp).
  void UpdateColumnWidths();
  void UpdateOffsetColumnWidth();
  // Recomputes rows and columns after the document's size or line layout
  // changed; also empties the size cache and the read window and cuts
  // ChangedBytes back to the document size.
  void UpdateGridSize();
  int CountVariableRows();
  int LineStart(int line);
  int LineLength(int line);
  void SetLineLength(int line, int length);
  void FillLineMap();
  void ClearLineMap() { LineMap.clear(); }
  bool IsPastLineEnd(int col, int row);

  // ---- Cell and position mapping (cell_mapping.cpp). Columns: 0 offset,
  // 1 marker, 2..2B+1 hex (two per byte), 2B+2 gap, 2B+3..3B+2 characters.
  // The byte a cell shows, clamped at 0 but not at the end of the data; sets
  // CharField to whether the column lies in the character pane.
  int PositionOfCell(int col, int row);
  // The row that holds a position (-1 for a negative one with variable lines).
  int LineOfPosition(int position);
  // The cell that shows a position: the byte's first hex column, or its
  // character column; (2, 0) for a negative position. Leaves CharField alone.
  TGridCoord CellOfPosition(int position, bool inCharPane);
  // The column of the other pane that shows the same byte; inCharPane tells
  // whether col itself is in the character pane.
  int TwinColumn(int col, bool& inCharPane) const;
  int TwinColumn(int col) const;
  // The caret's byte, clamped to 0 .. DataSize - 1 (0 when empty); sets
  // CharField to the caret's pane.
  int CaretPosition();

  // ---- Selection and mouse (selection.cpp).
  // Reading SelStart and SelEnd gives the fields above: the lowest and the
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

  // ---- Cell selection rules (cell_rules.cpp).
  // True except while CanSelectCell applies its rules; moves that the rules
  // start themselves then meet only the short-row rule. One for all controls.
  static inline bool SelectCellGuard = true;
  // Whether a key or mouse button was down when the current input arrived.
  bool KeyIsDown(int virtualKey) const { return Host().KeyIsDown(virtualKey); }

 protected:
  void CreateWorkingFile();
  void WMNotifyState(const TMessage& message);

  // ---- Cell selection rules (cell_rules.cpp).
  // Keeps the caret on the data, and the selection and the mirror cells in
  // step with every change of the current cell.
  bool SelectCell(int col, int row) override;
  bool CanSelectCell(int col, int row);

 private:
  std::unique_ptr<TColors> FColors;
  int FBytesPerLine = 16;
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
