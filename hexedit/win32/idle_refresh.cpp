/*
 * Many reports between two timer ticks cost one refresh: Schedule starts the shortest timer only
 * while none is due, and OnTimer stops it and refreshes.
 */
#include "hexedit/win32/idle_refresh.h"

namespace {

constexpr UINT_PTR RefreshTimer = 1;

}  // namespace

void TIdleRefresh::Schedule() {
  if (FDue) return;
  FDue = true;
  ::SetTimer(FWindow, RefreshTimer, USER_TIMER_MINIMUM, nullptr);
}

bool TIdleRefresh::OnTimer(WPARAM id) {
  if (id != RefreshTimer) return false;
  ::KillTimer(FWindow, RefreshTimer);
  FDue = false;
  FRefresh();
  return true;
}
