// The text of a system EDIT window as a TTextControl.
#pragma once

#include <windows.h>

#include "platform/ui/forms.h"

class TEdit final : public TTextControl {
 public:
  explicit TEdit(HWND window) : FWindow(window) {}
  std::string Text() const override;
  void SetText(const std::string& text) override;

 private:
  HWND FWindow;
};
