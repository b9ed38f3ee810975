#include "artwork/ApertureMacro.h"

#include <cmath>
#include <numbers>

#include "artwork/BasicContours.h"
#include "artwork/GerberError.h"
#include "artwork/MacroExpression.h"
#include "artwork/PlaneTransform.h"

namespace artwork {

namespace {

enum PrimitiveCode {
  kComment = 0,
  kCircle = 1,
  kVectorLineOld = 2,
  kOutline = 4,
  kPolygon = 5,
  kMoire = 6,
  kThermal = 7,
  kVectorLine = 20,
  kCentreLine = 21,
  kLowerLeftLine = 22,
};

constexpr int kMinPolygonVertices = 3;
constexpr int kMaxPolygonVertices = 12;

std::vector<std::string_view> SplitCommas(std::string_view statement) {
  std::vector<std::string_view> fields;
  size_t begin = 0;
  for (;;) {
    const size_t comma = statement.find(',', begin);
    fields.push_back(statement.substr(begin, comma == std::string_view::npos ? comma : comma - begin));
    if (comma == std::string_view::npos) return fields;
    begin = comma + 1;
  }
}

void Require(const std::vector<double>& p, size_t count, int code) {
  if (p.size() < count) {
    throw GerberFault("宏图元 " + std::to_string(code) + " 需要 " + std::to_string(count) +
                      " 个参数，只有 " + std::to_string(p.size()) + " 个");
  }
}

Polarity Exposure(double value) { return value == 0 ? Polarity::Clear : Polarity::Dark; }

double Rotation(const std::vector<double>& p, size_t index) { return index < p.size() ? p[index] : 0; }

Shape Rotated(Shape shape, double degrees) {
  if (degrees != 0) PlaneTransform::Rotation(degrees).Apply(shape);
  return shape;
}

Shape OneContour(Path path, Polarity polarity) {
  Shape s;
  s.contours.push_back(std::move(path));
  s.polarity = polarity;
  return s;
}

Shape VectorLine(const std::vector<double>& p) {
  // exposure, width, start x, start y, end x, end y, rotation: a rectangle along the line.
  const Point a{p[2], p[3]}, b{p[4], p[5]};
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  Shape s;
  s.polarity = Exposure(p[0]);
  if (length == 0) return s;
  const Point n{-(b.y - a.y) / length * p[1] / 2, (b.x - a.x) / length * p[1] / 2};
  s.contours.push_back(PolygonPath({{a.x - n.x, a.y - n.y}, {b.x - n.x, b.y - n.y},
                                    {b.x + n.x, b.y + n.y}, {a.x + n.x, a.y + n.y}}));
  return Rotated(std::move(s), Rotation(p, 6));
}

Shape Outline(const std::vector<double>& p) {
  // exposure, n, then n+1 points (the last the first again), rotation.
  const double n = p[1];
  if (n < 1 || n != std::floor(n) || n > static_cast<double>(p.size())) {
    throw GerberFault("宏图元 4 的顶点数无效");
  }
  const size_t corners = static_cast<size_t>(n) + 1;
  Require(p, 2 + 2 * corners, kOutline);
  std::vector<Point> points;
  for (size_t i = 0; i < corners; ++i) points.push_back({p[2 + 2 * i], p[3 + 2 * i]});
  if (points.back() == points.front()) points.pop_back();
  return Rotated(OneContour(PolygonPath(points), Exposure(p[0])), Rotation(p, 2 + 2 * corners));
}

Shape RegularPolygon(Polarity polarity, Point centre, double diameter, int vertices, double rotation) {
  std::vector<Point> corners;
  for (int i = 0; i < vertices; ++i) {
    const double angle = 2 * std::numbers::pi * i / vertices;
    corners.push_back({centre.x + diameter / 2 * std::cos(angle), centre.y + diameter / 2 * std::sin(angle)});
  }
  return Rotated(OneContour(PolygonPath(corners), polarity), rotation);
}

int VertexCount(double value) {
  if (value != std::floor(value) || value < kMinPolygonVertices || value > kMaxPolygonVertices) {
    throw GerberFault("多边形的顶点数应为 3 到 12");
  }
  return static_cast<int>(value);
}

std::vector<Shape> Moire(const std::vector<double>& p) {
  // centre x, y, outer diameter, ring thickness, gap, most rings, cross thickness and length, rotation.
  const Point c{p[0], p[1]};
  const double thickness = p[3], gap = p[4];
  if (p[5] > kMaxMoireRings) throw GerberFault("莫尔图元的环数超过 " + std::to_string(kMaxMoireRings));
  std::vector<Shape> shapes;
  double outer = p[2] / 2;
  for (int ring = 0; ring < p[5] && outer > 0 && thickness > 0; ++ring) {
    Shape s = OneContour(CirclePath(c, outer), Polarity::Dark);
    const double inner = outer - thickness;
    if (inner > 0) s.contours.push_back(Reversed(CirclePath(c, inner)));
    shapes.push_back(Rotated(std::move(s), p[8]));
    outer = inner - gap;
  }
  if (p[6] > 0 && p[7] > 0) {
    shapes.push_back(Rotated(OneContour(RectanglePath(c, p[7], p[6]), Polarity::Dark), p[8]));
    shapes.push_back(Rotated(OneContour(RectanglePath(c, p[6], p[7]), Polarity::Dark), p[8]));
  }
  return shapes;
}

// One quarter of a thermal ring, in the quadrant of +x +y before turning by `quarter` right
// angles: the ring between the radii, outside the cross of half width h.
std::optional<Path> ThermalQuarter(double outer, double inner, double h) {
  if (outer * outer <= 2 * h * h) return std::nullopt;
  const double reachOuter = std::sqrt(outer * outer - h * h);
  Path p;
  p.start = {reachOuter, h};
  p.segments.push_back(Segment{{h, reachOuter}, true, {0, 0}, false});
  if (inner * inner > 2 * h * h) {
    const double reachInner = std::sqrt(inner * inner - h * h);
    p.segments.push_back(Segment{{h, reachInner}, false, {}, false});
    p.segments.push_back(Segment{{reachInner, h}, true, {0, 0}, true});
  } else {
    p.segments.push_back(Segment{{h, h}, false, {}, false});
  }
  p.segments.push_back(Segment{p.start, false, {}, false});
  return p;
}

std::vector<Shape> Thermal(const std::vector<double>& p) {
  // centre x, y, outer diameter, inner diameter, gap, rotation.
  const double outer = p[2] / 2, inner = std::max(p[3] / 2, 0.0), h = p[4] / 2;
  std::vector<Shape> shapes;
  const std::optional<Path> quarter = ThermalQuarter(outer, inner, h);
  if (!quarter || outer <= inner) return shapes;
  for (int q = 0; q < 4; ++q) {
    Shape s = OneContour(*quarter, Polarity::Dark);
    PlaneTransform::Shift({p[0], p[1]}).After(PlaneTransform::Rotation(90.0 * q)).Apply(s);
    shapes.push_back(Rotated(std::move(s), p[5]));
  }
  return shapes;
}

std::vector<Shape> Primitive(int code, const std::vector<double>& p) {
  switch (code) {
    case kCircle: {
      Require(p, 4, code);
      return {Rotated(OneContour(CirclePath({p[2], p[3]}, p[1] / 2), Exposure(p[0])), Rotation(p, 4))};
    }
    case kVectorLine:
    case kVectorLineOld:
      Require(p, 6, code);
      return {VectorLine(p)};
    case kCentreLine:
      Require(p, 5, code);
      return {Rotated(OneContour(RectanglePath({p[3], p[4]}, p[1], p[2]), Exposure(p[0])), Rotation(p, 5))};
    case kLowerLeftLine:
      Require(p, 5, code);
      return {Rotated(OneContour(RectanglePath({p[3] + p[1] / 2, p[4] + p[2] / 2}, p[1], p[2]), Exposure(p[0])),
                      Rotation(p, 5))};
    case kOutline:
      Require(p, 4, code);
      return {Outline(p)};
    case kPolygon:
      Require(p, 5, code);
      return {RegularPolygon(Exposure(p[0]), {p[2], p[3]}, p[4], VertexCount(p[1]), Rotation(p, 5))};
    case kMoire:
      Require(p, 9, code);
      return Moire(p);
    case kThermal:
      Require(p, 6, code);
      return Thermal(p);
    default:
      throw GerberFault("未知的宏图元 " + std::to_string(code));
  }
}

Box AroundCentre(Point centre, double halfWidth, double halfHeight) {
  Box box;
  box.Add(Point{centre.x - halfWidth, centre.y - halfHeight});
  box.Add(Point{centre.x + halfWidth, centre.y + halfHeight});
  return box;
}

// The box gerbv gives a primitive; `p` has been checked by Primitive().
Box GerbvPrimitiveBox(int code, const std::vector<double>& p) {
  switch (code) {
    case kCircle: return AroundCentre({p[2], p[3]}, p[1] / 2, p[1] / 2);
    case kVectorLine:
    case kVectorLineOld: {
      Box box = AroundCentre({p[2], p[3]}, p[1] / 2, p[1] / 2);
      box.Add(AroundCentre({p[4], p[5]}, p[1] / 2, p[1] / 2));
      return box;
    }
    case kCentreLine:
    case kLowerLeftLine: {
      const Point centre = code == kCentreLine ? Point{p[3], p[4]} : Point{p[3] + p[1] / 2, p[4] + p[2] / 2};
      const double radius = std::hypot(p[1], p[2]) / 2;
      return AroundCentre(centre, radius, radius);
    }
    case kOutline: {
      Box box;
      const size_t corners = static_cast<size_t>(p[1]);
      for (size_t k = 0; k <= corners && 3 + 2 * k < p.size(); ++k) box.Add(Point{p[2 + 2 * k], p[3 + 2 * k]});
      return box;
    }
    case kPolygon: return AroundCentre({p[2], p[3]}, p[4] / 2, p[4] / 2);
    case kMoire:
    case kThermal: return AroundCentre({p[0], p[1]}, p[2] / 2, p[2] / 2);
    default: return {};
  }
}

int PrimitiveCodeOf(std::string_view field) {
  int code = 0;
  if (field.empty() || field.size() > 3) throw GerberFault("宏语句无法识别：" + std::string(field.substr(0, 40)));
  for (const char c : field) {
    if (!std::isdigit(static_cast<unsigned char>(c))) {
      throw GerberFault("宏语句无法识别：" + std::string(field.substr(0, 40)));
    }
    code = code * 10 + (c - '0');
  }
  return code;
}

}  // namespace

std::vector<Shape> InstantiateMacro(const ApertureMacro& macro, const std::vector<double>& parameters,
                                    GeometryBudget& budget, Box* gerbvFrame) {
  MacroVariables variables;
  for (size_t i = 0; i < parameters.size() && i < kMaxMacroVariable; ++i) {
    variables[static_cast<int>(i + 1)] = parameters[i];
  }
  std::vector<Shape> shapes;
  for (const std::string& statement : macro.statements) {
    if (statement.empty()) continue;
    if (statement[0] == '$') {
      const size_t equals = statement.find('=');
      if (equals == std::string::npos) throw GerberFault("宏变量赋值缺少 =");
      std::string_view name = std::string_view(statement).substr(0, equals);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      variables[MacroVariableNumber(name)] =
          EvaluateMacroExpression(std::string_view(statement).substr(equals + 1), variables);
      continue;
    }
    const std::vector<std::string_view> fields = SplitCommas(statement);
    // A comment's text is free: it may hold commas and anything else.
    if (statement[0] == '0' && (statement.size() == 1 || !std::isdigit(static_cast<unsigned char>(statement[1])))) {
      continue;
    }
    const int code = PrimitiveCodeOf(fields[0]);
    if (code == kComment) continue;
    std::vector<double> values;
    for (size_t i = 1; i < fields.size(); ++i) values.push_back(EvaluateMacroExpression(fields[i], variables));
    std::vector<Shape> made = Primitive(code, values);
    if (gerbvFrame) gerbvFrame->Add(GerbvPrimitiveBox(code, values));
    for (Shape& s : made) {
      if (s.contours.empty()) continue;
      budget.Charge(GeometryBytes(s));
      shapes.push_back(std::move(s));
    }
  }
  return shapes;
}

}  // namespace artwork
