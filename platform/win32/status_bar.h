// The system's status bar at the bottom of a window, in parts whose right
// edges the program gives, and the width of a text in the bar's font.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TStatusBar {
 public:
  TStatusBar(HWND parent, int id);
  HWND Handle() const { return FHandle; }
  // Each part's right edge in the bar's pixels, left to right.
  void SetPartRights(const std::vector<int>& rights);
  void SetText(int part, const std::string& text);
  // The pixels a text takes in the bar's font.
  int TextWidth(const std::string& text) const;
  int Width() const;
  // Follows the parent's new size; returns the bar's height.
  int Resize();

 private:
  HWND FHandle;
};
