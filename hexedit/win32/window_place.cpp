/*
 * Links the window-placement rules to the system. It converts between RECT and TRect, lists each
 * monitor's work area, and sizes a new window against the primary work area. It also reads and
 * writes the restored place through GetWindowPlacement and SetWindowPlacement.
 */
#include "hexedit/win32/window_place.h"

#include <algorithm>
#include <vector>

#include "platform/win32/gdi_values.h"

namespace {

TRect RectOf(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
RECT RectOf(const TRect& rect) { return {rect.Left, rect.Top, rect.Right, rect.Bottom}; }

RECT PrimaryWorkArea() {
  RECT workArea{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
  return workArea;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM screens) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // A monitor whose info can't be read is skipped; returning TRUE keeps the enumeration going.
  if (::GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<TRect>*>(screens)->push_back(RectOf(info.rcWork));
  return TRUE;
}

}  // namespace

TScreens CurrentScreens() {
  TScreens screens;
  screens.PrimaryWorkArea = RectOf(PrimaryWorkArea());
  screens.PixelsPerInch = ScreenPixelsPerInch();
  ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&screens.WorkAreas));
  return screens;
}

TNewWindowPlace NewWindowPlace(int width, int height) {
  const RECT workArea = PrimaryWorkArea();
  TNewWindowPlace place;
  place.Width = std::min<int>(width, workArea.right - workArea.left);
  place.Height = std::min<int>(height, workArea.bottom - workArea.top);
  // Only a window that had to shrink gets the work area's corner; otherwise Left and Top stay
  // CW_USEDEFAULT.
  if (place.Width < width || place.Height < height) {
    place.Left = workArea.left;
    place.Top = workArea.top;
  }
  return place;
}

void RestorePlace(HWND window, const TRect& restored) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  ::GetWindowPlacement(window, &placement);
  // SW_HIDE keeps the window hidden while its restored rectangle is set; showing it is up to the
  // caller.
  placement.showCmd = SW_HIDE;
  placement.rcNormalPosition = RectOf(restored);
  ::SetWindowPlacement(window, &placement);
}

std::optional<TWindowPlace> PlaceOf(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!::GetWindowPlacement(window, &placement)) return std::nullopt;
  // Only the restored rectangle and the maximised state are kept, so a minimised window counts as
  // not maximised.
  return TWindowPlace{RectOf(placement.rcNormalPosition), placement.showCmd == SW_SHOWMAXIMIZED};
}
