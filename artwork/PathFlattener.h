// Turns a shape's contours into closed polygons in pixel space for the rasteriser: lines
// as they are, arcs as chords short enough that the polygon strays from the true circle by
// far less than a pixel, with the area of the circle kept.
#pragma once

#include <cstddef>
#include <vector>

#include "artwork/Geometry.h"
#include "artwork/PixelTransform.h"

namespace artwork {

class PathFlattener {
 public:
  // How far, in pixels, a chord may lie from its arc.
  static constexpr double kChordTolerance = 1.0 / 32;

  // Replaces the polygons held with those of shape's contours under t; an open path is
  // closed by a line back to its start.
  void Flatten(const Shape& shape, const PixelTransform& t);

  // The points of all polygons, one after the other; polygon i is
  // [PolygonStart(i), PolygonStart(i+1)).
  const std::vector<PixelPoint>& Points() const { return points_; }
  size_t PolygonCount() const { return starts_.size() - 1; }
  size_t PolygonStart(size_t i) const { return starts_[i]; }
  // The bounding box of all points, in pixels.
  double MinX() const { return minX_; }
  double MinY() const { return minY_; }
  double MaxX() const { return maxX_; }
  double MaxY() const { return maxY_; }

 private:
  void AddPath(const Path& path, const PixelTransform& t);
  void AddArc(Point from, const Segment& arc, const PixelTransform& t);

  // How an arc of a radius (in pixels) and sweep is cut into chords: their count, how far
  // out the inner vertices sit, the rotation from one to the next. Kept for the last radius
  // and sweep: the arcs of one aperture's flashes and draws repeat them, and the arc cosine,
  // sine and cosine they take are among the dearest parts of flattening.
  struct ArcSteps {
    double radius = -1, sweep = 0;
    int n = 0;
    double outward = 1, cos = 1, sin = 0;
  };
  const ArcSteps& StepsOf(double radius, double sweep);

  std::vector<PixelPoint> points_;
  std::vector<size_t> starts_{0};
  Path roundContour_;  // a round draw's outline, its room kept from shape to shape
  ArcSteps steps_;
  double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
};

}  // namespace artwork
