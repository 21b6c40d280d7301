// The data inspector beside the control: a title over a read-only text,
// along the right edge of the main window's client area.
#pragma once

#include <windows.h>

#include <string>

class TDataSidebar final {
 public:
  TDataSidebar(HWND parent, int textId);

  void Show(bool visible);
  // Places the sidebar along the right edge of a client area of the width and
  // height given; gives where the sidebar begins (the width when hidden).
  int PlaceAtRight(int clientWidth, int height);
  void SetText(const std::string& text);

 private:
  HWND FTitle = nullptr;
  HWND FText = nullptr;
  bool FVisible = true;
};
