// The hex editor's colour set. Each write compares first and then tells its
// owner what changed, so that the owner repaints as little as the change needs.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/types.h"

// Complements the three colour bytes; a system colour's index bytes are
// complemented as stored, not resolved first.
constexpr TColor InvertColor(TColor color) { return (~color) & 0x00FFFFFFu; }

class TColors {
 public:
  // The background is also the owning control's colour and repaints at
  // once; any other colour only needs a repaint.
  enum class TChange : std::uint8_t { Background, Other };

  TColors() = default;
  // A set belongs to one owner: copy colours with Assign.
  TColors(const TColors&) = delete;
  TColors& operator=(const TColors&) = delete;

  // Called after each write that changed a colour.
  std::function<void(TChange)> OnChange;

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
  // Stores a new value and tells the owner; the same value again does nothing.
  void Store(TColor& field, TColor value, TChange change);
  void Tell(TChange change) const {
    if (OnChange) OnChange(change);
  }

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
