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

// The widest turn of a chord of an arc of radius r pixels: its sagitta r(1 - cos(step/2))
// stays within the tolerance.
double ChordStep(double radius) {
  constexpr double kQuarter = std::numbers::pi / 2;
  if (!(radius > PathFlattener::kChordTolerance)) return kQuarter;
  return std::min(kQuarter, 2 * std::acos(1 - PathFlattener::kChordTolerance / radius));
}

}  // namespace

const PathFlattener::ArcSteps& PathFlattener::StepsOf(double radius, double sweep) {
  if (radius != steps_.radius || sweep != steps_.sweep) {
    steps_.radius = radius;
    steps_.sweep = sweep;
    steps_.n = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / ChordStep(radius))));
    const double step = sweep / steps_.n;
    // Inner vertices sit a little outside the circle, so that each chord cuts off as much
    // area outside the arc as it leaves inside: the polygon's area is the circle's.
    steps_.outward = steps_.n > 1 ? std::sqrt(step / std::sin(step)) : 1;
    steps_.cos = std::cos(step);
    steps_.sin = std::sin(step);
  }
  return steps_;
}

void PathFlattener::AddArc(Point from, const Segment& arc, const PixelTransform& t) {
  const double sweep = Sweep(from, arc);
  const double r0 = std::hypot(from.x - arc.centre.x, from.y - arc.centre.y);
  const double r1 = std::hypot(arc.to.x - arc.centre.x, arc.to.y - arc.centre.y);
  const ArcSteps& steps = StepsOf(std::max(r0, r1) * t.scale, sweep);
  const int n = steps.n;
  const double outward = steps.outward;
  // The direction of each vertex follows by one rotation per chord instead of a sine and
  // a cosine each.
  const double cs = steps.cos, sn = steps.sin;
  double ux = r0 > 0 ? (from.x - arc.centre.x) / r0 : 1;
  double uy = r0 > 0 ? (from.y - arc.centre.y) / r0 : 0;
  for (int i = 1; i < n; ++i) {
    const double nx = ux * cs - uy * sn;
    uy = ux * sn + uy * cs;
    ux = nx;
    // A spiral when the end radius differs from the start's (rounding in the file).
    const double r = (r0 + (r1 - r0) * i / n) * outward;
    points_.push_back(t.Map({arc.centre.x + ux * r, arc.centre.y + uy * r}));
  }
  points_.push_back(t.Map(arc.to));
}

void PathFlattener::AddPath(const Path& path, const PixelTransform& t) {
  points_.push_back(t.Map(path.start));
  Point at = path.start;
  for (const Segment& s : path.segments) {
    if (s.arc) {
      AddArc(at, s, t);
    } else {
      points_.push_back(t.Map(s.to));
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
  // The bounds in one pass once every point is there, rather than four comparisons in each
  // addition, which kept it from being inlined into the loops that add.
  if (points_.empty()) return;
  minX_ = maxX_ = points_.front().x;
  minY_ = maxY_ = points_.front().y;
  for (const PixelPoint& p : points_) {
    minX_ = std::min(minX_, p.x);
    maxX_ = std::max(maxX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxY_ = std::max(maxY_, p.y);
  }
}

}  // namespace artwork
