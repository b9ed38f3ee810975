#include "artwork/PathBounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "artwork/ContourArea.h"

namespace artwork {

namespace {

void AddArc(Box& box, Point from, const Segment& arc) {
  const double r = std::hypot(from.x - arc.centre.x, from.y - arc.centre.y);
  const double turn = ArcTurn(from, arc);
  // Walk counter-clockwise from the arc's first end to its last.
  const double start = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x) + (turn < 0 ? turn : 0);
  const double length = std::fabs(turn);
  constexpr double kQuarter = std::numbers::pi / 2;
  double first = std::ceil(start / kQuarter) * kQuarter;
  for (double a = first; a <= start + length; a += kQuarter) {
    box.Add(Point{arc.centre.x + r * std::cos(a), arc.centre.y + r * std::sin(a)});
  }
}

}  // namespace

Box PathBox(const Path& path) {
  Box box;
  box.Add(path.start);
  Point at = path.start;
  for (const Segment& s : path.segments) {
    if (s.arc) AddArc(box, at, s);
    box.Add(s.to);
    at = s.to;
  }
  return box;
}

Box ShapeBox(const Shape& shape) {
  Box box;
  if (shape.IsRoundLine()) {
    // The box of the discs at both ends.
    const RoundLine& l = shape.round;
    box.Add(Point{std::min(l.from.x, l.to.x) - l.radius, std::min(l.from.y, l.to.y) - l.radius});
    box.Add(Point{std::max(l.from.x, l.to.x) + l.radius, std::max(l.from.y, l.to.y) + l.radius});
  }
  for (const Path& p : shape.contours) box.Add(PathBox(p));
  return box;
}

}  // namespace artwork
