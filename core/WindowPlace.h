// Where the main window starts and what of its place is kept at closing: the place it had
// when it closed, if that place still lies on a screen, else the designed place; and a
// window that never left the designed place adds nothing to the settings file.
#pragma once

#include <optional>
#include <vector>

#include "core/ScreenRect.h"

// The designed place: the frame's left and top, the client area's width and height.
inline constexpr TScreenRect kDesignedPlace{426, 215, 601, 523};

// True when a remembered place may be restored: its frame (the place with the window's
// borders, as the front end computes it) lies whole within one screen's work area, and the
// client area is not smaller than designed (the smallest at which no controls overlap).
bool PlaceFitsOnAScreen(const TScreenRect& place, const TScreenRect& frame,
                        const std::vector<TScreenRect>& workAreas);

// The place to record at closing: the window's place when it is not the designed one or a
// place was recorded before (so that the record follows the window back); else nothing.
std::optional<TScreenRect> PlaceToRecord(const TScreenRect& now, bool recordedBefore);
