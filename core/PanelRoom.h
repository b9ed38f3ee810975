// How much of the screen the layer panel takes when it opens: its pictures are only useful
// large, so the window steps aside to the left edge of the work area (keeping its size) when
// that leaves the panel more room, and the panel takes the rest of the work area's width and
// its whole height. When the panel closes the window goes back to where it was, unless the
// user has moved it meanwhile.
#pragma once

#include "core/PanelPlacement.h"
#include "core/ScreenRect.h"

struct TPanelLayout {
  TScreenRect window;  // the window's frame while the panel is open
  TScreenRect panel;   // the panel's frame
};

// workArea, window, buttons and smallest as for PlacePanel; designed: the panel's frame size
// as designed, the least it asks for where the screen has room for it.
TPanelLayout LayOutPanel(const TScreenRect& workArea, const TScreenRect& window, const TScreenRect& buttons,
                         TPanelSize designed, TPanelSize smallest);

// Where the window goes when the panel closes: back to before (its frame when the panel
// opened) if it still stands where LayOutPanel put it (opened), else it stays at now.
TScreenRect WindowPlaceOnClosing(const TScreenRect& before, const TScreenRect& opened, const TScreenRect& now);
