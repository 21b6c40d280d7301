/*
 * Every setter ends in Store, so a colour is never written without its notification; only the
 * background reports TChange::Background.
 */
#include "hexeditor/view/colors.h"

void TColors::Store(TColor& field, TColor value, TChange change) {
  if (field == value) return;
  field = value;
  Tell(change);
}

void TColors::SetBackground(TColor value) { Store(FBackground, value, TChange::Background); }

// The inverse is kept in step before the owner hears of the change.
void TColors::SetOddColumn(TColor value) {
  if (FOddColumn == value) return;
  // For example, 0x00FF8000 gives 0x00007FFF. The check above stops an unchanged colour from
  // recomputing its inverse.
  FInvertedOddColumn = InvertColor(value);
  Store(FOddColumn, value, TChange::Other);
}

void TColors::SetEvenColumn(TColor value) {
  if (FEvenColumn == value) return;
  FInvertedEvenColumn = InvertColor(value);
  Store(FEvenColumn, value, TChange::Other);
}

void TColors::SetPositionBackground(TColor value) { Store(FPositionBackground, value, TChange::Other); }
void TColors::SetPositionText(TColor value) { Store(FPositionText, value, TChange::Other); }
void TColors::SetChangedBackground(TColor value) { Store(FChangedBackground, value, TChange::Other); }
void TColors::SetChangedText(TColor value) { Store(FChangedText, value, TChange::Other); }
void TColors::SetCursorFrame(TColor value) { Store(FCursorFrame, value, TChange::Other); }
void TColors::SetOffset(TColor value) { Store(FOffset, value, TChange::Other); }

// Each setter notifies on its own, so OnChange fires once for each colour that differs from the
// source. OnChange itself is not copied, and the inverses follow through the odd and even setters.
void TColors::Assign(const TColors& source) {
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
