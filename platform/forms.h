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
