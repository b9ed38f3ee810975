#include "artwork/DrawSweep.h"

#include <algorithm>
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

// The corners of a rectangle or polygon aperture's outline, placed; nothing for other kinds.
std::vector<Point> PolygonCorners(const Aperture& aperture, const PlaneTransform& turn) {
  std::vector<Point> corners;
  if (aperture.shapes.empty() || aperture.shapes.front().contours.empty()) return corners;
  const Path& outline = aperture.shapes.front().contours.front();
  for (const Segment& s : outline.segments) corners.push_back(turn.Apply(s.to));
  return corners;
}

// An obround is the segment between the centres of its round ends widened by their radius.
struct ObroundAxis {
  Point a, b;
  double radius = 0;
};

ObroundAxis AxisOf(const Aperture& obround, const PlaneTransform& turn) {
  const double across = obround.frame.Width(), up = obround.frame.Height();
  const double scale = std::sqrt(std::fabs(turn.a * turn.d - turn.b * turn.c));
  ObroundAxis axis;
  const double half = std::fabs(across - up) / 2;
  axis.a = turn.Apply(across >= up ? Point{-half, 0} : Point{0, -half});
  axis.b = turn.Apply(across >= up ? Point{half, 0} : Point{0, half});
  axis.radius = std::min(across, up) / 2 * scale;
  return axis;
}

Point Plus(Point p, Point offset) { return {p.x + offset.x, p.y + offset.y}; }

// The arc from `from` moved by `offset`.
Segment Moved(const Segment& arc, Point offset) {
  return Segment{Plus(arc.to, offset), true, Plus(arc.centre, offset), arc.clockwise};
}

// The angles at which the arc from `from` runs parallel to the direction d (there the
// sweep of a segment along d folds back on itself), in the order the arc meets them, as
// fractions of its turn strictly between its ends.
std::vector<double> ParallelFractions(Point from, const Segment& arc, Point d) {
  const double turn = ArcTurn(from, arc);
  const double a0 = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x);
  // The tangent at angle a is parallel to d where a = atan2(d) +- 90 degrees.
  const double normal = std::atan2(d.y, d.x) + std::numbers::pi / 2;
  std::vector<double> fractions;
  for (int k = -4; k <= 4; ++k) {
    const double angle = normal + k * std::numbers::pi;
    const double f = (angle - a0) / turn;
    if (f > 0 && f < 1) fractions.push_back(f);
  }
  std::sort(fractions.begin(), fractions.end());
  return fractions;
}

Point OnArc(Point from, const Segment& arc, double fraction) {
  const double r = std::hypot(from.x - arc.centre.x, from.y - arc.centre.y);
  const double a = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x) + ArcTurn(from, arc) * fraction;
  return {arc.centre.x + r * std::cos(a), arc.centre.y + r * std::sin(a)};
}

// The area the segment from offset a to offset b sweeps along the arc: between the arc
// moved by a and by b, closed by the segment at both ends, cut where the arc runs parallel
// to the segment so that no piece folds over itself; each piece counter-clockwise so that
// the non-zero rule fills their union.
void AddSegmentAlongArc(Shape& shape, Point from, const Segment& arc, Point a, Point b) {
  if (a == b) return;
  std::vector<double> cuts = ParallelFractions(from, arc, {b.x - a.x, b.y - a.y});
  cuts.push_back(1);
  Point start = from;
  for (const double f : cuts) {
    const Point end = f == 1 ? arc.to : OnArc(from, arc, f);
    const Segment piece{end, true, arc.centre, arc.clockwise};
    Path band;
    band.start = Plus(start, a);
    band.segments.push_back(Moved(piece, a));
    band.segments.push_back(Segment{Plus(end, b), false, {}, false});
    band.segments.push_back(Segment{Plus(start, b), true, Plus(arc.centre, b), !arc.clockwise});
    band.segments.push_back(Segment{band.start, false, {}, false});
    const double area = SignedArea(band);
    if (area < 0) band = Reversed(band);
    if (area != 0) shape.contours.push_back(std::move(band));
    start = end;
  }
}

void AddPolygonAt(Shape& shape, const std::vector<Point>& corners, Point at) {
  std::vector<Point> placed;
  for (const Point& c : corners) placed.push_back(Plus(at, c));
  Path p = PolygonPath(placed);
  if (SignedArea(p) < 0) p = Reversed(p);
  shape.contours.push_back(std::move(p));
}

// An obround along a line or arc: the sweep of its axis widened by its radius, which is
// the axis's sweep itself and, around its sides, the path moved to both ends of the axis
// and the axis where the sweep starts, ends and folds back (where an arc runs parallel to
// the axis), each swept by a circle.
Shape ObroundSweep(Point from, const Segment& path, const ObroundAxis& axis) {
  Shape shape;
  const double width = 2 * axis.radius;
  for (const Point end : {axis.a, axis.b}) {
    const Segment moved = path.arc ? Moved(path, end) : Segment{Plus(path.to, end), false, {}, false};
    const Shape side = path.arc ? ArcSweep(Plus(from, end), moved, width)
                                : Shape{{StadiumPath(Plus(from, end), moved.to, axis.radius)}, Polarity::Dark};
    shape.contours.insert(shape.contours.end(), side.contours.begin(), side.contours.end());
  }
  std::vector<Point> turns{from, path.to};
  if (path.arc && axis.a != axis.b) {
    for (const double f : ParallelFractions(from, path, {axis.b.x - axis.a.x, axis.b.y - axis.a.y})) {
      turns.push_back(OnArc(from, path, f));
    }
  }
  for (const Point at : turns) {
    shape.contours.push_back(StadiumPath(Plus(at, axis.a), Plus(at, axis.b), axis.radius));
  }
  if (path.arc) {
    AddSegmentAlongArc(shape, from, path, axis.a, axis.b);
  } else {
    AddPolygonAt(shape, {axis.a, axis.b, Plus(axis.b, {path.to.x - from.x, path.to.y - from.y}),
                         Plus(axis.a, {path.to.x - from.x, path.to.y - from.y})},
                 from);
    if (shape.contours.back().segments.empty() || SignedArea(shape.contours.back()) == 0) shape.contours.pop_back();
  }
  return shape;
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
  if (aperture.kind == ApertureKind::Obround) {
    return aperture.shapes.empty() ? shape : ObroundSweep(from, Segment{to, false, {}, false}, AxisOf(aperture, turn));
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

Shape ArcSweep(Point from, const Segment& arc, const Aperture& aperture, const PlaneTransform& placement) {
  PlaneTransform turn = placement;
  turn.tx = turn.ty = 0;
  if (aperture.shapes.empty()) return {};
  if (aperture.kind == ApertureKind::Obround) return ObroundSweep(from, arc, AxisOf(aperture, turn));
  // A rectangle or polygon: the aperture at both ends, and each side swept along the arc.
  // A point of the sweep lies in the aperture at the earliest place that reaches it: at the
  // start, or on a side's sweep.
  const std::vector<Point> corners = PolygonCorners(aperture, turn);
  Shape shape;
  AddPolygonAt(shape, corners, from);
  AddPolygonAt(shape, corners, arc.to);
  for (size_t k = 0; k < corners.size(); ++k) {
    AddSegmentAlongArc(shape, from, arc, corners[k], corners[(k + 1) % corners.size()]);
  }
  return shape;
}

}  // namespace artwork
