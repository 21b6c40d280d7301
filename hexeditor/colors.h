// The hex editor's colour set. Each write compares first and then repaints
// the owning editor as little as the change needs.
#pragma once

#include "platform/types.h"

class THexEditor;

// Complements the three colour bytes; a system colour's index bytes are
// complemented as stored, not resolved first.
constexpr TColor InvertColor(TColor color) { return (~color) & 0x00FFFFFFu; }

class TColors {
 public:
  explicit TColors(THexEditor& editor);

  THexEditor& Editor;

  TColor Background() const { return FBackground; }
  TColor PositionBackground() const { return FPositionBackground; }
  TColor PositionText() const { return FPositionText; }
  TColor ChangedBackground() const { return FChangedBackground; }
  TColor ChangedText() const { return FChangedText; }
  TColor CursorFrame() const { return FCursorFrame; }
  TColor Offset() const { return FOffset; }
  TColor OddColumn() const { return FOddColumn; }
  TColor EvenColumn() const { return FEvenColumn; }
  TColor InvertedOddColumn() const { return FInvertedOddColumn; }
  TColor InvertedEvenColumn() const { return FInvertedEvenColumn; }

  void SetBackground(TColor value);
  void SetPositionBackground(TColor value);
  void SetPositionText(TColor value);
  void SetChangedBackground(TColor value);
  void SetChangedText(TColor value);
  void SetCursorFrame(TColor value);
  void SetOffset(TColor value);
  void SetOddColumn(TColor value);
  void SetEvenColumn(TColor value);

  // Copies the nine published colours of another set through the setters.
  void Assign(const TColors& source);

 private:
  void SetAndInvalidate(TColor& field, TColor value);

  TColor FOffset = clBlack;
  TColor FOddColumn = clBlue;
  TColor FInvertedOddColumn = InvertColor(clBlue);
  TColor FEvenColumn = clNavy;
  TColor FInvertedEvenColumn = InvertColor(clNavy);
  TColor FPositionBackground = clMaroon;
  TColor FCursorFrame = clNavy;
  TColor FBackground = clWindow;
  TColor FChangedText = clMaroon;
  TColor FPositionText = clWhite;
  TColor FChangedBackground = 0xA8FFFF;
};
