#include "core/PanelPlacement.h"

#include <array>
#include <optional>

namespace {

enum class TSide { Right, Left, Below, Above };
// The order in which the sides are tried: reading on to the right is what users expect.
constexpr std::array<TSide, 4> kSides = {TSide::Right, TSide::Left, TSide::Below, TSide::Above};

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// How much room the work area leaves on one side of the window, across the panel's run.
int RoomOn(TSide side, const TScreenRect& work, const TScreenRect& window) {
  switch (side) {
    case TSide::Right: return work.Right() - (window.Right() + kPanelGap);
    case TSide::Left: return window.left - kPanelGap - work.left;
    case TSide::Below: return work.Bottom() - (window.Bottom() + kPanelGap);
    case TSide::Above: return window.top - kPanelGap - work.top;
  }
  return 0;
}

bool Sideways(TSide side) { return side == TSide::Right || side == TSide::Left; }

// The panel of size on that side of the window, lined up with the window's top (or left)
// edge as far as the work area allows.
TScreenRect Beside(TSide side, const TScreenRect& work, const TScreenRect& window, TPanelSize size) {
  TScreenRect at{0, 0, size.width, size.height};
  if (Sideways(side)) {
    at.left = side == TSide::Right ? window.Right() + kPanelGap : window.left - kPanelGap - size.width;
    at.top = Clamp(window.top, work.top, work.Bottom() - size.height);
  } else {
    at.top = side == TSide::Below ? window.Bottom() + kPanelGap : window.top - kPanelGap - size.height;
    at.left = Clamp(window.left, work.left, work.Right() - size.width);
  }
  // Only a window that lies off the work area itself moves the panel here.
  at.left = Clamp(at.left, work.left, work.Right() - size.width);
  at.top = Clamp(at.top, work.top, work.Bottom() - size.height);
  return at;
}

// The panel narrowed (or shortened) to the room on that side; nothing when that leaves it
// smaller than smallest.
std::optional<TPanelSize> FittedTo(TSide side, int room, TPanelSize wanted, TPanelSize smallest) {
  TPanelSize size = wanted;
  if (Sideways(side)) size.width = std::min(size.width, room);
  else size.height = std::min(size.height, room);
  if (size.width < smallest.width || size.height < smallest.height) return std::nullopt;
  return size;
}

// No side has room: the panel goes into one of the parts of the work area that keep clear
// of the buttons (left of, right of, above or below them), at the corner of that part where
// it covers least of the window; a larger panel wins among equals.
TScreenRect AwayFromTheButtons(const TScreenRect& work, const TScreenRect& window, const TScreenRect& buttons,
                               TPanelSize wanted, TPanelSize smallest) {
  const TScreenRect clear[] = {
      {work.left, work.top, buttons.left - kPanelGap - work.left, work.height},
      {buttons.Right() + kPanelGap, work.top, work.Right() - buttons.Right() - kPanelGap, work.height},
      {work.left, work.top, work.width, buttons.top - kPanelGap - work.top},
      {work.left, buttons.Bottom() + kPanelGap, work.width, work.Bottom() - buttons.Bottom() - kPanelGap},
  };
  std::optional<TScreenRect> best;
  bool bestFits = false;
  long long bestCover = 0;
  for (const TScreenRect& part : clear) {
    if (part.Empty()) continue;
    const int width = std::min(wanted.width, part.width), height = std::min(wanted.height, part.height);
    const bool fits = width >= smallest.width && height >= smallest.height;
    const TScreenRect corners[] = {{part.left, part.top, width, height},
                                   {part.Right() - width, part.top, width, height},
                                   {part.left, part.Bottom() - height, width, height},
                                   {part.Right() - width, part.Bottom() - height, width, height}};
    for (const TScreenRect& at : corners) {
      const long long cover = Intersection(at, window).Area();
      const bool better = !best || (fits && !bestFits) ||
                          (fits == bestFits && (cover < bestCover || (cover == bestCover && at.Area() > best->Area())));
      if (better) {
        best = at;
        bestFits = fits;
        bestCover = cover;
      }
    }
  }
  // Only a work area filled by the buttons leaves no clear part; then the panel takes a corner.
  return best.value_or(TScreenRect{work.left, work.top, std::min(wanted.width, work.width),
                                   std::min(wanted.height, work.height)});
}

}  // namespace

TScreenRect PlacePanel(const TScreenRect& workArea, const TScreenRect& window, const TScreenRect& buttons,
                       TPanelSize wanted, TPanelSize smallest) {
  // A panel larger than the screen is cut to it first: on the screen, whole, comes first.
  wanted = {std::min(wanted.width, workArea.width), std::min(wanted.height, workArea.height)};
  smallest = {std::min(smallest.width, wanted.width), std::min(smallest.height, wanted.height)};
  for (TSide side : kSides) {
    const int room = RoomOn(side, workArea, window);
    if (room >= (Sideways(side) ? wanted.width : wanted.height)) return Beside(side, workArea, window, wanted);
  }
  std::optional<TScreenRect> widest;
  for (TSide side : kSides) {
    const std::optional<TPanelSize> size = FittedTo(side, RoomOn(side, workArea, window), wanted, smallest);
    if (!size) continue;
    const TScreenRect at = Beside(side, workArea, window, *size);
    if (!widest || at.Area() > widest->Area()) widest = at;
  }
  if (widest) return *widest;
  return AwayFromTheButtons(workArea, window, buttons, wanted, smallest);
}

bool PanelNeedsPlacing(const TScreenRect& workArea, const TScreenRect& buttons, const TScreenRect& panel) {
  return !Contains(workArea, panel) || !Intersection(panel, buttons).Empty();
}
