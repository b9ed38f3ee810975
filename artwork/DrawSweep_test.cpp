// The focus of this file is the area an aperture sweeps along a draw: for rectangles,
// polygons and obrounds along lines and arcs it must be the aperture moved along the path
// without turning, exactly. Each sweep is drawn by the rasteriser and every pixel it paints
// wholly or leaves wholly empty is checked against a brute-force search for a place on the
// path whose aperture covers the pixel's centre.
#include "artwork/DrawSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "artwork/Aperture.h"
#include "artwork/BasicContours.h"
#include "artwork/ContourArea.h"
#include "artwork/Raster.h"

namespace artwork {
namespace {

constexpr int kPixels = 240;
constexpr double kPixelsPerMm = 40;  // the picture spans -3 to 3 mm both ways
constexpr int kPathSteps = 2500;
constexpr double kNear = 0.4 / kPixelsPerMm;

Point OnPath(Point from, const Segment& path, double fraction) {
  if (!path.arc) return {from.x + (path.to.x - from.x) * fraction, from.y + (path.to.y - from.y) * fraction};
  const double r = std::hypot(from.x - path.centre.x, from.y - path.centre.y);
  const double a = std::atan2(from.y - path.centre.y, from.x - path.centre.x) + ArcTurn(from, path) * fraction;
  return {path.centre.x + r * std::cos(a), path.centre.y + r * std::sin(a)};
}

// The placed aperture, centred at the origin: a convex polygon's corners counter-clockwise,
// or an obround's segment between the centres of its round ends and their radius.
struct PlacedAperture {
  std::vector<Point> corners;
  Point a, b;
  double radius = 0;
  double reach = 0;  // no point of it lies farther from the centre

  PlacedAperture(const Aperture& aperture, const PlaneTransform& turn) {
    if (aperture.kind == ApertureKind::Obround) {
      const double across = aperture.frame.Width(), up = aperture.frame.Height();
      const double half = std::fabs(across - up) / 2;
      radius = std::min(across, up) / 2;
      a = turn.Apply(across >= up ? Point{-half, 0} : Point{0, -half});
      b = turn.Apply(across >= up ? Point{half, 0} : Point{0, half});
      reach = half + radius;
      return;
    }
    Path placed = aperture.shapes.front().contours.front();
    turn.Apply(placed);
    if (SignedArea(placed) < 0) placed = Reversed(placed);
    for (const Segment& s : placed.segments) {
      corners.push_back(s.to);
      reach = std::max(reach, std::hypot(s.to.x, s.to.y));
    }
  }

  bool Covers(Point p) const {
    if (corners.empty()) {
      const double dx = b.x - a.x, dy = b.y - a.y;
      const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy) <= radius;
    }
    for (size_t k = 0; k < corners.size(); ++k) {
      const Point u = corners[k], v = corners[(k + 1) % corners.size()];
      if ((v.x - u.x) * (p.y - u.y) - (v.y - u.y) * (p.x - u.x) < 0) return false;
    }
    return true;
  }
};

bool SweepCovers(const PlacedAperture& aperture, const std::vector<Point>& path, Point p) {
  for (const Point& c : path) {
    const Point q{p.x - c.x, p.y - c.y};
    if (std::fabs(q.x) > aperture.reach || std::fabs(q.y) > aperture.reach) continue;
    if (aperture.Covers(q)) return true;
  }
  return false;
}

Segment LineTo(Point to) { return Segment{to, false, {}, false}; }
Segment ArcTo(Point to, Point centre, bool clockwise) { return Segment{to, true, centre, clockwise}; }

TEST(DrawSweep, RectanglesPolygonsAndObroundsSweptExactly) {
  struct Case {
    const char* what;
    char letter;
    std::vector<double> parameters;
    double turnDegrees;
    Point from;
    Segment path;
  };
  const Case cases[] = {
      {"rectangle along a slanted line", 'R', {1.0, 0.4}, 0, {-1.5, -1}, LineTo({1.2, 0.8})},
      {"rectangle along a quarter arc", 'R', {1.0, 0.4}, 0, {1.5, 0}, ArcTo({0, 1.5}, {0, 0}, false)},
      {"turned rectangle along a clockwise arc", 'R', {1.0, 0.4}, 30, {0, 1.5}, ArcTo({1.5, 0}, {0, 0}, true)},
      {"rectangle along three quarters", 'R', {0.8, 0.3}, 0, {1.2, 0}, ArcTo({0, -1.2}, {0, 0}, false)},
      {"rectangle round a whole circle", 'R', {0.5, 0.5}, 0, {1.4, 0}, ArcTo({1.4, 0}, {0, 0}, false)},
      {"rectangle larger than its arc's radius", 'R', {1.6, 0.6}, 0, {0.4, 0}, ArcTo({-0.4, 0}, {0, 0}, false)},
      {"hexagon along an arc", 'P', {0.9, 6, 15}, 0, {1.3, 0}, ArcTo({-0.8, 1.024695}, {0, 0}, false)},
      {"obround along a line", 'O', {1.2, 0.5}, 0, {-1.5, 1}, LineTo({1.3, -0.7})},
      {"upright obround along a line", 'O', {0.4, 1.2}, 0, {-1.5, 0}, LineTo({1.5, 0.3})},
      // Its sweep folds back at the top, where the arc runs along the obround.
      {"obround along an arc", 'O', {1.2, 0.5}, 0, {1.4, 0}, ArcTo({-1.4, 0}, {0, 0}, false)},
      {"turned obround along a clockwise arc", 'O', {1.0, 0.4}, 60, {0, 1.4}, ArcTo({0, -1.4}, {0, 0}, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Aperture aperture = StandardAperture(c.letter, c.parameters);
    const PlaneTransform turn = PlaneTransform::Rotation(c.turnDegrees);
    const Shape swept = c.path.arc ? ArcSweep(c.from, c.path, aperture, turn) : LineSweep(c.from, c.path.to, aperture, turn);
    Raster raster(kPixels, kPixels);
    PixelTransform frame;
    frame.scale = kPixelsPerMm;
    frame.originX = frame.originY = kPixels / 2.0;
    raster.Fill(swept, frame);
    const PlacedAperture placed(aperture, turn);
    std::vector<Point> path;
    for (int k = 0; k <= kPathSteps; ++k) path.push_back(OnPath(c.from, c.path, static_cast<double>(k) / kPathSteps));
    int wrong = 0, checked = 0;
    for (int y = 0; y < kPixels; y += 4) {
      for (int x = 0; x < kPixels; x += 4) {
        const uint8_t cover = raster.At(x, y);
        if (cover != 0 && cover != Raster::kFull) continue;
        const Point centre{(x + 0.5 - kPixels / 2.0) / kPixelsPerMm, (kPixels / 2.0 - y - 0.5) / kPixelsPerMm};
        // The rasteriser draws arcs as chords a fraction of a pixel from the circle: only
        // a pixel whose centre and four points around it agree is certain.
        int inside = 0;
        for (const Point d : {Point{0, 0}, Point{kNear, 0}, Point{-kNear, 0}, Point{0, kNear}, Point{0, -kNear}}) {
          inside += SweepCovers(placed, path, {centre.x + d.x, centre.y + d.y});
        }
        if (inside != 0 && inside != 5) continue;
        ++checked;
        if ((inside == 5) != (cover == Raster::kFull)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked << " pixels";
  }
}

}  // namespace
}  // namespace artwork
