#include "artwork/DrawSweep.h"

#include <cmath>
#include <numbers>

#include "artwork/BasicContours.h"
#include "artwork/ContourArea.h"

namespace artwork {

namespace {

// Arcs of non-polygonal apertures are walked in this many steps per turn for their hull.
constexpr int kHullStepsPerTurn = 64;

std::vector<Point> OutlinePoints(const Aperture& aperture, const PlaneTransform& turn) {
  std::vector<Point> points;
  for (const Shape& shape : aperture.shapes) {
    if (shape.polarity != Polarity::Dark) continue;
    for (const Path& path : shape.contours) {
      Point at = path.start;
      points.push_back(turn.Apply(at));
      for (const Segment& s : path.segments) {
        if (s.arc) {
          const double sweep = ArcTurn(at, s);
          const double r = std::hypot(at.x - s.centre.x, at.y - s.centre.y);
          const double a0 = std::atan2(at.y - s.centre.y, at.x - s.centre.x);
          const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * std::numbers::pi) *
                                                                   kHullStepsPerTurn)));
          for (int i = 1; i < steps; ++i) {
            const double a = a0 + sweep * i / steps;
            points.push_back(turn.Apply({s.centre.x + r * std::cos(a), s.centre.y + r * std::sin(a)}));
          }
        }
        points.push_back(turn.Apply(s.to));
        at = s.to;
      }
    }
  }
  return points;
}

Point Along(Point centre, Point through, double radius) {
  const double d = std::hypot(through.x - centre.x, through.y - centre.y);
  return {centre.x + (through.x - centre.x) / d * radius, centre.y + (through.y - centre.y) / d * radius};
}

}  // namespace

Shape LineSweep(Point from, Point to, const Aperture& aperture, const PlaneTransform& placement) {
  Shape shape;
  PlaneTransform turn = placement;
  turn.tx = turn.ty = 0;
  if (aperture.kind == ApertureKind::Circle) {
    const double scale = std::sqrt(std::fabs(turn.a * turn.d - turn.b * turn.c));
    if (aperture.width > 0) shape.round = RoundLine{from, to, aperture.width * scale / 2};
    return shape;
  }
  const std::vector<Point> outline = OutlinePoints(aperture, turn);
  std::vector<Point> both;
  for (const Point& p : outline) {
    both.push_back({p.x + from.x, p.y + from.y});
    both.push_back({p.x + to.x, p.y + to.y});
  }
  const std::vector<Point> hull = ConvexHull(std::move(both));
  if (hull.size() >= 3) shape.contours.push_back(PolygonPath(hull));
  return shape;
}

Shape ArcSweep(Point from, const Segment& arc, double width) {
  Shape shape;
  const double r = width / 2;
  const double radius = std::hypot(from.x - arc.centre.x, from.y - arc.centre.y);
  if (r <= 0) return shape;
  if (radius == 0 || (arc.to != from && std::hypot(arc.to.x - arc.centre.x, arc.to.y - arc.centre.y) == 0)) {
    shape.contours.push_back(StadiumPath(from, arc.to, r));
    return shape;
  }
  const Point c = arc.centre;
  if (arc.to == from) {
    shape.contours.push_back(CirclePath(c, radius + r));
    if (radius > r) shape.contours.push_back(Reversed(CirclePath(c, radius - r)));
    return shape;
  }
  // Walk the band counter-clockwise from its first end to its last.
  const Point first = arc.clockwise ? arc.to : from;
  const Point last = arc.clockwise ? from : arc.to;
  if (radius > r) {
    // One contour: outer arc, round end, inner arc back, round start.
    Path band;
    band.start = Along(c, first, radius + r);
    band.segments.push_back(Segment{Along(c, last, radius + r), true, c, false});
    band.segments.push_back(Segment{Along(c, last, radius - r), true, last, false});
    band.segments.push_back(Segment{Along(c, first, radius - r), true, c, true});
    band.segments.push_back(Segment{band.start, true, first, false});
    shape.contours.push_back(std::move(band));
    return shape;
  }
  // The pen is wider than the arc's radius: a pie to the outer radius and the two round ends.
  Path pie;
  pie.start = Along(c, first, radius + r);
  pie.segments.push_back(Segment{Along(c, last, radius + r), true, c, false});
  pie.segments.push_back(Segment{c, false, {}, false});
  pie.segments.push_back(Segment{pie.start, false, {}, false});
  shape.contours.push_back(std::move(pie));
  shape.contours.push_back(CirclePath(from, r));
  shape.contours.push_back(CirclePath(arc.to, r));
  return shape;
}

}  // namespace artwork
