// The screens as the placement rules below the window see them: the work area (the screen
// without its task bars) of each monitor, of the monitor a window is on, and a window's frame,
// as plain screen rectangles.
#pragma once

#include "platform/win32/WinApi.h"

#include <vector>

#include "core/ScreenRect.h"

namespace winapp {

TScreenRect ScreenRectOf(const RECT& r);
// The frame of a window in screen coordinates.
TScreenRect FrameOf(HWND window);
// The work area of the monitor that holds most of the window (the nearest one when none does).
TScreenRect WorkAreaOf(HWND window);
// The work areas of all monitors.
std::vector<TScreenRect> WorkAreas();

}  // namespace winapp
