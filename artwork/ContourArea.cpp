#include "artwork/ContourArea.h"

#include <cmath>
#include <numbers>

namespace artwork {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

double ChordTerm(Point p, Point q) { return (p.x * q.y - q.x * p.y) / 2; }

}  // namespace

double ArcTurn(Point from, const Segment& arc) {
  if (from == arc.to) return arc.clockwise ? -kFullTurn : kFullTurn;
  const double a0 = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x);
  const double a1 = std::atan2(arc.to.y - arc.centre.y, arc.to.x - arc.centre.x);
  double ccw = std::fmod(a1 - a0, kFullTurn);
  if (ccw <= 0) ccw += kFullTurn;
  if (!arc.clockwise) return ccw;
  double cw = kFullTurn - ccw;
  if (cw <= 0) cw += kFullTurn;
  return -cw;
}

double SignedArea(const Path& closedPath) {
  double area = 0;
  Point at = closedPath.start;
  for (const Segment& s : closedPath.segments) {
    area += ChordTerm(at, s.to);
    if (s.arc) {
      // The circular segment between the chord and the arc: r^2/2 (theta - sin theta).
      const double r = std::hypot(at.x - s.centre.x, at.y - s.centre.y);
      const double theta = ArcTurn(at, s);
      area += r * r / 2 * (theta - std::sin(theta));
    }
    at = s.to;
  }
  area += ChordTerm(at, closedPath.start);
  return area;
}

double SignedArea(const Shape& shape) {
  double area = 0;
  if (shape.IsRoundLine()) {
    const RoundLine& l = shape.round;
    area += std::numbers::pi * l.radius * l.radius + 2 * l.radius * std::hypot(l.to.x - l.from.x, l.to.y - l.from.y);
  }
  for (const Path& p : shape.contours) area += SignedArea(p);
  return area;
}

}  // namespace artwork
