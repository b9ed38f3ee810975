#include "artwork/BoardRegion.h"

#include <algorithm>
#include <cmath>

#include "artwork/ContourArea.h"

namespace artwork {

namespace {

// The points of an arc after its start, as chords within the tolerance.
void AddArc(Point from, const Segment& arc, std::vector<Point>& points) {
  const double r = std::hypot(from.x - arc.centre.x, from.y - arc.centre.y);
  const double turn = ArcTurn(from, arc);
  const double start = std::atan2(from.y - arc.centre.y, from.x - arc.centre.x);
  // A chord of angle a strays r * (1 - cos(a / 2)) from its arc.
  const double step = r > kRegionChordToleranceMm ? 2 * std::acos(1 - kRegionChordToleranceMm / r) : std::fabs(turn);
  const int chords = std::clamp(static_cast<int>(std::ceil(std::fabs(turn) / step)), 1, kMaxChordsPerArc);
  for (int i = 1; i < chords; ++i) {
    const double a = start + turn * i / chords;
    points.push_back(Point{arc.centre.x + r * std::cos(a), arc.centre.y + r * std::sin(a)});
  }
  points.push_back(arc.to);
}

double DistanceToEdge(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

BoardRegion::BoardRegion(const std::vector<Path>& loops) {
  for (const Path& loop : loops) {
    std::vector<Point> points{loop.start};
    for (const Segment& s : loop.segments) {
      if (s.arc) AddArc(points.back(), s, points);
      else points.push_back(s.to);
    }
    if (!(points.back() == points.front())) points.push_back(points.front());
    edges_ += points.size() - 1;
    polygons_.push_back(std::move(points));
  }
}

bool BoardRegion::Contains(Point p, double tolerance) const {
  bool inside = false;
  for (const std::vector<Point>& polygon : polygons_) {
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
      const Point a = polygon[i], b = polygon[i + 1];
      if (DistanceToEdge(p, a, b) <= tolerance) return true;
      // Even-odd: count the edges a ray to the right crosses.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
  }
  return inside;
}

}  // namespace artwork
