// The system's status bar at the bottom of a window, in parts of fixed
// widths with the first one taking what is left.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TStatusBar {
 public:
  TStatusBar(HWND parent, int id);
  HWND Handle() const { return FHandle; }
  // Pixel widths of the parts after the first, left to right.
  void SetPartWidths(std::vector<int> widths);
  void SetText(int part, const std::string& text);
  // Follows the parent's new size; returns the bar's height.
  int Resize();

 private:
  void ApplyParts();

  HWND FHandle;
  std::vector<int> FWidths;
};
