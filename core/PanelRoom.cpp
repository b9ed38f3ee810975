#include "core/PanelRoom.h"

#include <algorithm>

namespace {

// The width of the room right of the window, or left of it, whichever is wider.
int WidestSideRoom(const TScreenRect& work, const TScreenRect& window) {
  return std::max(work.Right() - window.Right(), window.left - work.left) - kPanelGap;
}

TScreenRect Shifted(const TScreenRect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.width, r.height}; }

}  // namespace

TPanelLayout LayOutPanel(const TScreenRect& workArea, const TScreenRect& window, const TScreenRect& buttons,
                         TPanelSize designed, TPanelSize smallest) {
  // At the left edge, and whole on the work area from top to bottom where it fits.
  TScreenRect aside = window;
  aside.left = workArea.left;
  aside.top = std::max(workArea.top, std::min(window.top, workArea.Bottom() - window.height));
  TScreenRect at = window;
  if (WidestSideRoom(workArea, aside) > WidestSideRoom(workArea, window)) at = aside;
  const TScreenRect atButtons = Shifted(buttons, at.left - window.left, at.top - window.top);
  const TPanelSize wanted{std::max(designed.width, WidestSideRoom(workArea, at)),
                          std::max(designed.height, workArea.height)};
  return {at, PlacePanel(workArea, at, atButtons, wanted, smallest)};
}

TScreenRect WindowPlaceOnClosing(const TScreenRect& before, const TScreenRect& opened, const TScreenRect& now) {
  return now == opened ? before : now;
}
