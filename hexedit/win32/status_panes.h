// The main window's status bar: its texts, and its parts laid out afresh
// whenever a text or the bar's size changes, from the texts' widths in the
// bar's font (hexedit/status_layout.h decides).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win32/status_bar.h"

class TStatusPanes final {
 public:
  TStatusPanes(HWND parent, int id);
  HWND Handle() const { return FBar.Handle(); }
  // Every part's text, the message first (TWindowView::StatusParts).
  void SetTexts(std::vector<std::string> texts);
  void SetMessage(const std::string& text);
  // Follows the parent's new size; returns the bar's height.
  int Resize();

 private:
  void LayOut();

  TStatusBar FBar;
  std::vector<std::string> FTexts;
};
