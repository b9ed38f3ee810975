#include "artwork/PlaneTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "artwork/BasicContours.h"
#include "artwork/ContourArea.h"

namespace artwork {

PlaneTransform PlaneTransform::Shift(Point by) {
  PlaneTransform t;
  t.tx = by.x;
  t.ty = by.y;
  return t;
}

PlaneTransform PlaneTransform::Rotation(double degrees) {
  // Quarter turns are exact, so rotated rectangles keep their corners on the grid.
  const double turns = degrees / 90.0;
  double cosine = 0, sine = 0;
  if (turns == std::floor(turns)) {
    const long quarter = ((static_cast<long>(std::fmod(turns, 4.0)) % 4) + 4) % 4;
    static constexpr double kCos[] = {1, 0, -1, 0};
    static constexpr double kSin[] = {0, 1, 0, -1};
    cosine = kCos[quarter];
    sine = kSin[quarter];
  } else {
    const double radians = degrees * std::numbers::pi / 180.0;
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
  PlaneTransform t;
  t.a = cosine;
  t.b = -sine;
  t.c = sine;
  t.d = cosine;
  return t;
}

PlaneTransform PlaneTransform::Scale(double factor) {
  PlaneTransform t;
  t.a = t.d = factor;
  return t;
}

PlaneTransform PlaneTransform::Scale(double factorX, double factorY) {
  PlaneTransform t;
  t.a = factorX;
  t.d = factorY;
  return t;
}

PlaneTransform PlaneTransform::Mirror(bool mirrorX, bool mirrorY) {
  PlaneTransform t;
  t.a = mirrorX ? -1 : 1;
  t.d = mirrorY ? -1 : 1;
  return t;
}

PlaneTransform PlaneTransform::After(const PlaneTransform& first) const {
  PlaneTransform t;
  t.a = a * first.a + b * first.c;
  t.b = a * first.b + b * first.d;
  t.c = c * first.a + d * first.c;
  t.d = c * first.b + d * first.d;
  t.tx = a * first.tx + b * first.ty + tx;
  t.ty = c * first.tx + d * first.ty + ty;
  return t;
}

namespace {

// The arc from `from` along s as chords, each within `tolerance` of it.
void AddChords(Point from, const Segment& s, double tolerance, std::vector<Segment>& out) {
  const double radius = std::hypot(from.x - s.centre.x, from.y - s.centre.y);
  const double turn = ArcTurn(from, s);
  const double step = radius > tolerance ? 2 * std::acos(1 - tolerance / radius) : turn;
  const int chords = std::clamp(static_cast<int>(std::ceil(std::fabs(turn) / step)), 1, kMaxStretchChords);
  const double start = std::atan2(from.y - s.centre.y, from.x - s.centre.x);
  for (int i = 1; i < chords; ++i) {
    const double angle = start + turn * i / chords;
    out.push_back({{s.centre.x + radius * std::cos(angle), s.centre.y + radius * std::sin(angle)}, false, {}, false});
  }
  out.push_back({s.to, false, {}, false});  // the arc's own end, exactly
}

}  // namespace

void PlaneTransform::Apply(Path& path) const {
  if (!IsSimilarity()) {
    // Under a stretch a circle is an ellipse, which no arc describes: the arcs go first,
    // their chords as much closer as the stretch will take them apart.
    const double most = std::sqrt(std::max(a * a + c * c, b * b + d * d));
    const double tolerance = kStretchChordToleranceMm / std::max(most, 1.0);
    std::vector<Segment> straight;
    Point at = path.start;
    for (const Segment& s : path.segments) {
      if (s.arc) AddChords(at, s, tolerance, straight);
      else straight.push_back(s);
      at = s.to;
    }
    path.segments = std::move(straight);
  }
  const bool mirrors = Mirrors();
  path.start = Apply(path.start);
  for (Segment& s : path.segments) {
    s.to = Apply(s.to);
    if (s.arc) {
      s.centre = Apply(s.centre);
      if (mirrors) s.clockwise = !s.clockwise;
    }
  }
}

void PlaneTransform::Apply(Shape& shape) const {
  if (shape.IsRoundLine()) {
    // A turn, mirror and uniform scale keep a round draw round; anything else stretches it
    // into an outline of its own.
    if (IsSimilarity()) {
      shape.round.from = Apply(shape.round.from);
      shape.round.to = Apply(shape.round.to);
      shape.round.radius *= std::sqrt(std::fabs(a * d - b * c));
    } else {
      shape.contours.push_back(RoundLineContour(shape.round));
      shape.round = RoundLine{};
    }
  }
  for (Path& p : shape.contours) Apply(p);
}

}  // namespace artwork
