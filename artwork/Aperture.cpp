#include "artwork/Aperture.h"

#include <cmath>
#include <numbers>
#include <string>

#include "artwork/BasicContours.h"
#include "artwork/GerberError.h"
#include "artwork/PlaneTransform.h"

namespace artwork {

namespace {

constexpr int kMinPolygonVertices = 3;
constexpr int kMaxPolygonVertices = 12;

void RequireCount(const std::vector<double>& p, size_t least, size_t most, char letter) {
  if (p.size() < least || p.size() > most) {
    throw GerberFault(std::string("光圈 ") + letter + " 的参数个数不对（" + std::to_string(p.size()) + " 个）");
  }
  for (const double v : p) {
    if (v < 0 && letter != 'P') throw GerberFault(std::string("光圈 ") + letter + " 的尺寸不能为负");
  }
}

// The hole parameters that follow the figure's own: one value a round hole, two a rectangle.
void CutHole(Shape& shape, const std::vector<double>& p, size_t first) {
  if (p.size() == first + 1 && p[first] > 0) {
    shape.contours.push_back(Reversed(CirclePath({0, 0}, p[first] / 2)));
  } else if (p.size() == first + 2 && p[first] > 0 && p[first + 1] > 0) {
    shape.contours.push_back(Reversed(RectanglePath({0, 0}, p[first], p[first + 1])));
  }
}

Aperture WithFigure(ApertureKind kind, Path figure, const std::vector<double>& p, size_t holeAt) {
  Aperture a;
  a.kind = kind;
  Shape s;
  s.contours.push_back(std::move(figure));
  CutHole(s, p, holeAt);
  a.shapes.push_back(std::move(s));
  return a;
}

Box CentredBox(double width, double height) {
  Box box;
  box.Add(Point{-width / 2, -height / 2});
  box.Add(Point{width / 2, height / 2});
  return box;
}

Path RegularPolygon(double diameter, int vertices, double rotationDegrees) {
  std::vector<Point> corners;
  for (int i = 0; i < vertices; ++i) {
    const double angle = 2 * std::numbers::pi * i / vertices;
    corners.push_back({diameter / 2 * std::cos(angle), diameter / 2 * std::sin(angle)});
  }
  Path p = PolygonPath(corners);
  PlaneTransform::Rotation(rotationDegrees).Apply(p);
  return p;
}

}  // namespace

Aperture StandardAperture(char letter, const std::vector<double>& p) {
  switch (letter) {
    case 'C': {
      RequireCount(p, 1, 3, letter);
      Aperture a = WithFigure(ApertureKind::Circle, CirclePath({0, 0}, p[0] / 2), p, 1);
      if (p[0] == 0) a.shapes.clear();
      a.width = a.height = p[0];
      a.frame = CentredBox(p[0], p[0]);
      return a;
    }
    case 'R':
    case 'O': {
      if (p.size() == 1) return StandardAperture(letter, {p[0], p[0]});  // old files: a square
      RequireCount(p, 2, 4, letter);
      const bool rectangle = letter == 'R';
      Aperture a = WithFigure(rectangle ? ApertureKind::Rectangle : ApertureKind::Obround,
                              rectangle ? RectanglePath({0, 0}, p[0], p[1]) : ObroundPath({0, 0}, p[0], p[1]),
                              p, 2);
      if (p[0] == 0 || p[1] == 0) a.shapes.clear();
      a.width = std::min(p[0], p[1]);
      a.height = std::max(p[0], p[1]);
      a.frame = CentredBox(p[0], p[1]);
      return a;
    }
    case 'P': {
      RequireCount(p, 2, 5, letter);
      if (p[0] < 0 || (p.size() > 3 && p[3] < 0) || (p.size() > 4 && p[4] < 0)) {
        throw GerberFault("光圈 P 的尺寸不能为负");
      }
      if (p[1] != std::floor(p[1]) || p[1] < kMinPolygonVertices || p[1] > kMaxPolygonVertices) {
        throw GerberFault("多边形的顶点数应为 3 到 12");
      }
      const double rotation = p.size() > 2 ? p[2] : 0;
      Aperture a = WithFigure(ApertureKind::Polygon, RegularPolygon(p[0], static_cast<int>(p[1]), rotation), p, 3);
      if (p[0] == 0) a.shapes.clear();
      a.width = a.height = p[0] * std::cos(std::numbers::pi / p[1]);
      a.frame = CentredBox(p[0], p[0]);  // its circle, however it is turned
      return a;
    }
    default:
      throw GerberFault(std::string("未知的光圈模板 ") + letter);
  }
}

}  // namespace artwork
