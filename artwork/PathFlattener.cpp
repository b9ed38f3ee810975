#include "artwork/PathFlattener.h"

#include "artwork/BasicContours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// The signed angle an arc sweeps, counter-clockwise positive; a full turn when it ends
// where it starts.
double Sweep(Point from, const Segment& arc) {
  if (from == arc.to) return arc.clockwise ? -kTurn : kTurn;
  const double a0 = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x);
  const double a1 = std::atan2(arc.to.y - arc.centre.y, arc.to.x - arc.centre.x);
  double d = a1 - a0;
  if (arc.clockwise && d > 0) d -= kTurn;
  if (!arc.clockwise && d < 0) d += kTurn;
  return d;
}

// The number of chords for an arc of radius r pixels sweeping |sweep|: each chord's
// sagitta r(1 - cos(step/2)) stays within the tolerance.
int ChordCount(double radius, double sweep) {
  constexpr double kQuarter = std::numbers::pi / 2;
  double step = kQuarter;
  if (radius > PathFlattener::kChordTolerance) {
    step = std::min(kQuarter, 2 * std::acos(1 - PathFlattener::kChordTolerance / radius));
  }
  return std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / step)));
}

}  // namespace

void PathFlattener::Add(PixelPoint p) {
  if (points_.empty()) {
    minX_ = maxX_ = p.x;
    minY_ = maxY_ = p.y;
  } else {
    minX_ = std::min(minX_, p.x);
    maxX_ = std::max(maxX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxY_ = std::max(maxY_, p.y);
  }
  points_.push_back(p);
}

void PathFlattener::AddArc(Point from, const Segment& arc, const PixelTransform& t) {
  const double sweep = Sweep(from, arc);
  const double r0 = std::hypot(from.x - arc.centre.x, from.y - arc.centre.y);
  const double r1 = std::hypot(arc.to.x - arc.centre.x, arc.to.y - arc.centre.y);
  const int n = ChordCount(std::max(r0, r1) * t.scale, sweep);
  const double step = sweep / n;
  // Inner vertices sit a little outside the circle, so that each chord cuts off as much
  // area outside the arc as it leaves inside: the polygon's area is the circle's.
  const double outward = n > 1 ? std::sqrt(step / std::sin(step)) : 1;
  // The direction of each vertex follows by one rotation per chord instead of a sine and
  // a cosine each.
  const double cs = std::cos(step), sn = std::sin(step);
  double ux = r0 > 0 ? (from.x - arc.centre.x) / r0 : 1;
  double uy = r0 > 0 ? (from.y - arc.centre.y) / r0 : 0;
  for (int i = 1; i < n; ++i) {
    const double nx = ux * cs - uy * sn;
    uy = ux * sn + uy * cs;
    ux = nx;
    // A spiral when the end radius differs from the start's (rounding in the file).
    const double r = (r0 + (r1 - r0) * i / n) * outward;
    Add(t.Map({arc.centre.x + ux * r, arc.centre.y + uy * r}));
  }
  Add(t.Map(arc.to));
}

void PathFlattener::AddPath(const Path& path, const PixelTransform& t) {
  Add(t.Map(path.start));
  Point at = path.start;
  for (const Segment& s : path.segments) {
    if (s.arc) {
      AddArc(at, s, t);
    } else {
      Add(t.Map(s.to));
    }
    at = s.to;
  }
  starts_.push_back(points_.size());
}

void PathFlattener::Flatten(const Shape& shape, const PixelTransform& t) {
  points_.clear();
  starts_.assign(1, 0);
  if (shape.IsRoundLine()) {
    SetStadiumPath(shape.round.from, shape.round.to, shape.round.radius, roundContour_);
    AddPath(roundContour_, t);
  }
  for (const Path& path : shape.contours) AddPath(path, t);
}

}  // namespace artwork
