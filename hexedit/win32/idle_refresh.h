// The caption, status bar, data inspector and menu state follow the control,
// but not at every key: held keys arrive faster than those windows redraw.
// The control's reports only mark them stale; a timer, which the system
// raises once no input and no posted message waits, refreshes them once for
// the whole batch.
#pragma once

#include <windows.h>

#include <functional>
#include <utility>

class TIdleRefresh final {
 public:
  TIdleRefresh(HWND window, std::function<void()> refresh) : FWindow(window), FRefresh(std::move(refresh)) {}

  void Schedule();
  // For WM_TIMER: true when the timer was this one's, which then refreshed.
  bool OnTimer(WPARAM id);

 private:
  HWND FWindow;
  std::function<void()> FRefresh;
  bool FDue = false;
};
