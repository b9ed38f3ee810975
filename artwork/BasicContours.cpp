#include "artwork/BasicContours.h"

#include <algorithm>
#include <cmath>

namespace artwork {

namespace {

Segment Line(Point to) { return Segment{to, false, {}, false}; }
Segment Arc(Point to, Point centre, bool clockwise) { return Segment{to, true, centre, clockwise}; }

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

}  // namespace

Path CirclePath(Point centre, double radius) {
  Path p;
  p.start = {centre.x + radius, centre.y};
  p.segments.push_back(Arc(p.start, centre, false));
  return p;
}

Path RectanglePath(Point c, double w, double h) {
  const double x0 = c.x - w / 2, x1 = c.x + w / 2, y0 = c.y - h / 2, y1 = c.y + h / 2;
  return PolygonPath({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Path ObroundPath(Point c, double w, double h) {
  if (w > h) return StadiumPath({c.x - (w - h) / 2, c.y}, {c.x + (w - h) / 2, c.y}, h / 2);
  if (h > w) return StadiumPath({c.x, c.y - (h - w) / 2}, {c.x, c.y + (h - w) / 2}, w / 2);
  return CirclePath(c, w / 2);
}

Path StadiumPath(Point a, Point b, double r) {
  Path p;
  SetStadiumPath(a, b, r, p);
  return p;
}

void SetStadiumPath(Point a, Point b, double r, Path& p) {
  p.segments.clear();
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length == 0) {
    p.start = {a.x + r, a.y};
    p.segments.push_back(Arc(p.start, a, false));
    return;
  }
  // n: the unit normal to the left of a -> b, scaled to the radius.
  const Point n{-(b.y - a.y) / length * r, (b.x - a.x) / length * r};
  p.start = {a.x - n.x, a.y - n.y};
  p.segments.push_back(Line({b.x - n.x, b.y - n.y}));
  p.segments.push_back(Arc({b.x + n.x, b.y + n.y}, b, false));
  p.segments.push_back(Line({a.x + n.x, a.y + n.y}));
  p.segments.push_back(Arc(p.start, a, false));
}

Path RoundLineContour(const RoundLine& line) { return StadiumPath(line.from, line.to, line.radius); }

Path PolygonPath(const std::vector<Point>& corners) {
  Path p;
  if (corners.empty()) return p;
  p.start = corners.front();
  for (size_t i = 1; i < corners.size(); ++i) p.segments.push_back(Line(corners[i]));
  p.segments.push_back(Line(corners.front()));
  return p;
}

Path Reversed(const Path& path) {
  Path r;
  if (path.segments.empty()) {
    r.start = path.start;
    return r;
  }
  r.start = path.segments.back().to;
  for (size_t i = path.segments.size(); i-- > 0;) {
    const Segment& s = path.segments[i];
    const Point from = i == 0 ? path.start : path.segments[i - 1].to;
    r.segments.push_back(s.arc ? Arc(from, s.centre, !s.clockwise) : Line(from));
  }
  return r;
}

std::vector<Point> ConvexHull(std::vector<Point> points) {
  std::sort(points.begin(), points.end(),
            [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() < 3) return points;
  std::vector<Point> hull(2 * points.size());
  size_t k = 0;
  for (const Point& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

}  // namespace artwork
