// Where the layer panel opens: beside the main window where the screen has room for it
// (right, then left, below, above), else narrowed into the widest such room, and only when
// no side has room enough, over the main window where it covers the least and never over
// the window's buttons. Always whole on the screen.
#pragma once

#include "core/ScreenRect.h"

struct TPanelSize {
  int width = 0, height = 0;
};

// The space left between the panel and the window or the buttons.
inline constexpr int kPanelGap = 8;

// workArea: the screen's usable area (without task bars); window: the main window's frame;
// buttons: the rectangle holding its buttons (执行, 关闭); wanted: the panel's frame size,
// smallest: the least it may be narrowed to. All in screen pixels; returns the panel's frame.
TScreenRect PlacePanel(const TScreenRect& workArea, const TScreenRect& window, const TScreenRect& buttons,
                       TPanelSize wanted, TPanelSize smallest);

// True when an open panel at `panel` must be placed anew: the window has moved or grown so
// that the panel covers its buttons, or the panel no longer lies whole on the work area.
// A panel that keeps clear of both stays where it is (the user may have put it there).
bool PanelNeedsPlacing(const TScreenRect& workArea, const TScreenRect& buttons, const TScreenRect& panel);
