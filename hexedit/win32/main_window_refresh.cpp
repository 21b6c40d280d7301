// The caption, status bar, data inspector and menu state follow the control,
// but not at every key: held keys arrive faster than those windows redraw.
// The control's reports only mark them stale; a timer, which the system
// raises once no input and no posted message waits, refreshes them once for
// the whole batch.
#include "hexedit/win32/main_window.h"

namespace {

constexpr UINT_PTR StateRefreshTimer = 1;

}  // namespace

void TMainWindow::ScheduleStateRefresh() {
  if (FStateRefreshDue) return;
  FStateRefreshDue = true;
  ::SetTimer(FHandle, StateRefreshTimer, USER_TIMER_MINIMUM, nullptr);
}

bool TMainWindow::OnTimer(WPARAM id) {
  if (id != StateRefreshTimer) return false;
  ::KillTimer(FHandle, StateRefreshTimer);
  FStateRefreshDue = false;
  OnEditorStateChanged();
  return true;
}
