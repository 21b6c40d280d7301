// Forms as stored descriptions: what each control is, where it sits and how
// it looks. A host builds real windows from them; tests read them.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

enum class TControlKind : std::uint8_t { Form, Label, Edit, Button, Custom };
enum class TAlignment : std::uint8_t { taLeftJustify, taCenter };

struct TControlDescription {
  std::string Name;
  TControlKind Kind = TControlKind::Label;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::string Caption;  // the text of a label, button, form or edit box (UTF-8)
  TFont Font;
  bool ParentFont = true;
  int TabOrder = -1;
  bool Visible = true;
  bool WordWrap = false;
  TAlignment Alignment = TAlignment::taLeftJustify;
};

// Stored forms are laid out at 96 pixels per inch.
constexpr int DesignPixelsPerInch = 96;

// value * numerator / denominator, rounded half away from zero as the
// system's MulDiv rounds, without overflow in between.
int MulDivRounded(int value, int numerator, int denominator);

// A stored description laid out for a screen of pixelsPerInch: positions,
// sizes and font heights grow with it, as the designer's 96 pixels per inch
// become the screen's. A form keeps its own place on the screen.
TControlDescription ScaledDescription(TControlDescription description, int pixelsPerInch);

enum class TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation };
using enum TMsgDlgType;

// The text of an edit box, whoever holds it: a real window or memory.
class TTextControl {
 public:
  virtual ~TTextControl() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class TMemoryTextControl final : public TTextControl {
 public:
  explicit TMemoryTextControl(std::string text = {}) : FText(std::move(text)) {}
  std::string Text() const override { return FText; }
  void SetText(const std::string& text) override { FText = text; }

 private:
  std::string FText;
};
