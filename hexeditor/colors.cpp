/*
 * Setters for the hex editor's colours: each returns at once when the value is unchanged,
 * otherwise stores it and repaints the owning editor. Most only invalidate; the background also
 * becomes the editor's own colour and repaints at once, and the column colours keep their inverted
 * twins in step.
 */
#include "hexeditor/colors.h"

#include "hexeditor/hexeditor.h"

TColors::TColors(THexEditor& editor) : Editor(editor) {}

// Shared by the six colours that need only a later repaint.
void TColors::SetAndInvalidate(TColor& field, TColor value) {
  if (field == value) return;
  field = value;
  Editor.Invalidate();
}

void TColors::SetBackground(TColor value) {
  if (FBackground == value) return;
  FBackground = value;
  Editor.SetColor(value);
  Editor.Repaint();
}

void TColors::SetOddColumn(TColor value) {
  if (FOddColumn == value) return;
  FOddColumn = value;
  // The inverted colour is derived only here, so it follows every change of the odd column.
  FInvertedOddColumn = InvertColor(value);
  Editor.Invalidate();
}

void TColors::SetEvenColumn(TColor value) {
  if (FEvenColumn == value) return;
  FEvenColumn = value;
  FInvertedEvenColumn = InvertColor(value);
  Editor.Invalidate();
}

void TColors::SetPositionBackground(TColor value) { SetAndInvalidate(FPositionBackground, value); }
void TColors::SetPositionText(TColor value) { SetAndInvalidate(FPositionText, value); }
void TColors::SetChangedBackground(TColor value) { SetAndInvalidate(FChangedBackground, value); }
void TColors::SetChangedText(TColor value) { SetAndInvalidate(FChangedText, value); }
void TColors::SetCursorFrame(TColor value) { SetAndInvalidate(FCursorFrame, value); }
void TColors::SetOffset(TColor value) { SetAndInvalidate(FOffset, value); }

void TColors::Assign(const TColors& source) {
  // Each setter compares first, so copying an equal set repaints nothing.
  SetBackground(source.Background());
  SetPositionBackground(source.PositionBackground());
  SetPositionText(source.PositionText());
  SetChangedBackground(source.ChangedBackground());
  SetChangedText(source.ChangedText());
  SetCursorFrame(source.CursorFrame());
  SetOffset(source.Offset());
  SetOddColumn(source.OddColumn());
  SetEvenColumn(source.EvenColumn());
}
