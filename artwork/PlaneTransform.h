// An affine map of the plane (mirror, rotation, scale, then a shift) applied to the points
// and arcs of paths and shapes: how apertures are placed, turned and mirrored, and how the
// image parameters of old files move the whole picture. A similarity keeps arcs circular; a
// stretch (an old file's SF with unequal X and Y) turns them into chords.
#pragma once

#include "artwork/Geometry.h"

namespace artwork {

// A stretched arc's chords stay this close (millimetres) to the ellipse: far below a pixel
// at any resolution a board is drawn at.
inline constexpr double kStretchChordToleranceMm = 0.0005;
// An arc never becomes more chords than this, whatever its radius.
inline constexpr int kMaxStretchChords = 4096;

}  // namespace artwork

namespace artwork {

struct PlaneTransform {
  // x' = a*x + b*y + tx, y' = c*x + d*y + ty
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static PlaneTransform Shift(Point by);
  static PlaneTransform Rotation(double degrees);
  static PlaneTransform Scale(double factor);
  static PlaneTransform Scale(double factorX, double factorY);
  static PlaneTransform Mirror(bool mirrorX, bool mirrorY);  // x -> -x, y -> -y

  // This transform after `first`: (then.After(first))(p) == then(first(p)).
  PlaneTransform After(const PlaneTransform& first) const;
  bool Mirrors() const { return a * d - b * c < 0; }
  // Keeps circles circles: a turn, a mirror and a uniform scale.
  bool IsSimilarity() const { return (a == d && b == -c) || (a == -d && b == c); }
  bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

  Point Apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  void Apply(Path& path) const;
  void Apply(Shape& shape) const;
};

}  // namespace artwork
