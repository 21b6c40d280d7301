// DrawCell: the control hands each cell to the painter of its kind of
// column (painters.h), with its layout, colours and bytes. On the caret's
// row it also places the caret and frames the twin cell in the other pane.
#include "hexeditor/hexeditor.h"
#include "hexeditor/view/painters.h"

// The document's bytes through the read window, with the control's change
// marks and selection.
class THexEditor::TPaintedBytes final : public TByteSource {
 public:
  TPaintedBytes(THexEditor& editor, int dataSize) : FEditor(editor), FDataSize(dataSize) {}
  int DataSize() const override { return FDataSize; }
  const std::uint8_t* Line(int lineStart, int count) override {
    THexDocument& document = FEditor.FDocument;
    document.LoadWindow(lineStart, count);
    return document.ReadWindow() + (lineStart - document.WindowStart());
  }
  bool IsChanged(int position) const override { return FEditor.IsByteChanged(position); }
  bool IsSelected(int position) const override { return FEditor.IsSelected(position); }

 private:
  THexEditor& FEditor;
  int FDataSize;
};

void THexEditor::Paint(TCanvas& canvas, const TRect& updateRect) {
  canvas.SetFont(Font);
  TCustomGrid::Paint(canvas, updateRect);
}

void THexEditor::DrawCell(int col, int row, const TRect& rect, std::uint8_t /*state*/) {
  const TPaintContext paint{Canvas(), FLayout, FColors, Font.Color};
  const int size = DataSize();
  if (size < 1 && row == 0) {
    PaintEmptyDocumentCell(paint, FOffsetColumn, FOffsetSeparator, col, rect);
    // The one cell the caret can stand on. The caret belongs to the focused
    // window: moving it for another one would move that window's caret.
    if (col == THexLayout::FirstHexColumn && Focused()) Host().SetCaretPos(TPoint{rect.Left, rect.Top});
    return;
  }
  switch (FLayout.KindOfColumn(col)) {
    case TColumnKind::Offset:
      PaintOffsetCell(paint, FOffsetColumn, FOffsetSeparator, row, rect);
      break;
    case TColumnKind::Marker:
      PaintMarkerCell(paint, MarkerOfRow(row), rect);
      break;
    case TColumnKind::Gap:
      PaintGapCell(paint, rect);
      break;
    case TColumnKind::Hex:
    case TColumnKind::Char: {
      TPaintedBytes bytes(*this, size);
      const TByteLook look{SwapNibbles(), FTranslation, FMaskChar, FMaskWhiteSpaces};
      if (PaintByteCell(paint, bytes, look, col, row, rect)) DrawCaretMarks(paint, col, row, rect);
      break;
    }
    case TColumnKind::Outside:
      break;
  }
}

void THexEditor::DrawCaretMarks(const TPaintContext& paint, int col, int row, const TRect& rect) {
  if (row != Row() || !Focused()) return;
  if (col == Col()) {
    // Painting follows scrolling, so this is where the caret's cell is now.
    Host().SetCaretPos(TPoint{rect.Left, rect.Top});
    return;
  }
  if (col == TwinColumn(Col())) PaintTwinFrame(paint, rect, FCharWidth, FFocusFrame);
}
