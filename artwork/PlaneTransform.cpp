#include "artwork/PlaneTransform.h"

#include <cmath>
#include <numbers>

#include "artwork/BasicContours.h"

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

void PlaneTransform::Apply(Path& path) const {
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
    const bool similar = (a == d && b == -c) || (a == -d && b == c);
    if (similar) {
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
