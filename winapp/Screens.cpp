#include "winapp/Screens.h"

namespace winapp {

namespace {

TScreenRect WorkAreaOfMonitor(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return ScreenRectOf(info.rcWork);
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  reinterpret_cast<std::vector<TScreenRect>*>(list)->push_back(WorkAreaOfMonitor(monitor));
  return TRUE;
}

}  // namespace

TScreenRect ScreenRectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

TScreenRect FrameOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return ScreenRectOf(r);
}

TScreenRect WorkAreaOf(HWND window) { return WorkAreaOfMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

std::vector<TScreenRect> WorkAreas() {
  std::vector<TScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace winapp
