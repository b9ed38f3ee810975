#include "artwork/HoleOutline.h"

#include <cmath>

namespace artwork {

Shape HoleOutline(const Hole& hole, Polarity polarity) {
  Shape shape;
  shape.polarity = polarity;
  const double r = hole.diameter / 2;
  Path path;
  const Point a = hole.at;
  const bool slot = hole.slotEnd && !(*hole.slotEnd == a);
  if (!slot) {
    path.start = {a.x + r, a.y};
    path.segments.push_back({path.start, true, a, false});
  } else {
    const Point b = *hole.slotEnd;
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    // The unit normal to the slot's axis, to its left going from a to b.
    const double nx = -(b.y - a.y) / len * r, ny = (b.x - a.x) / len * r;
    path.start = {a.x - nx, a.y - ny};
    path.segments.push_back({{b.x - nx, b.y - ny}, false, {}, false});
    path.segments.push_back({{b.x + nx, b.y + ny}, true, b, false});
    path.segments.push_back({{a.x + nx, a.y + ny}, false, {}, false});
    path.segments.push_back({path.start, true, a, false});
  }
  shape.contours.push_back(std::move(path));
  return shape;
}

}  // namespace artwork
