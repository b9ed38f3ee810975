// The focus of this file is the rasteriser's coverage: exact areas of polygons and arcs,
// the non-zero winding rule, clear polarity erasing in order, clipping and mirroring.
#include "artwork/Raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "artwork/BasicContours.h"
#include "artwork/ContourArea.h"
#include "artwork/PlaneTransform.h"
#include "platform/Exception.h"

namespace artwork {
namespace {

Segment Line(Point to) { return Segment{to, false, {}, false}; }

Path Rectangle(double x0, double y0, double x1, double y1, bool clockwise = false) {
  Path p;
  p.start = {x0, y0};
  if (clockwise) {
    p.segments = {Line({x0, y1}), Line({x1, y1}), Line({x1, y0}), Line({x0, y0})};
  } else {
    p.segments = {Line({x1, y0}), Line({x1, y1}), Line({x0, y1}), Line({x0, y0})};
  }
  return p;
}

Path Circle(Point c, double r, bool clockwise = false) {
  Path p;
  p.start = {c.x + r, c.y};
  p.segments.push_back({p.start, true, c, clockwise});
  return p;
}

Shape Of(std::vector<Path> contours, Polarity polarity = Polarity::Dark) {
  return Shape{std::move(contours), polarity};
}

// The painted area in pixels.
double PaintedArea(const Raster& r) {
  double sum = 0;
  for (uint8_t v : r.Pixels()) sum += v;
  return sum / Raster::kFull;
}

// What rounding each partly covered pixel to 1/255 may add up to, plus a little.
double RoundingSlack(const Raster& r) {
  int partial = 0;
  for (uint8_t v : r.Pixels()) partial += v != 0 && v != Raster::kFull;
  return partial * 0.5 / Raster::kFull + 1e-3;
}

// One pixel per millimetre, y down from the top of a picture `height` pixels high.
PixelTransform Unit(int height) { return PixelTransform{1, 0, double(height), false}; }

TEST(Raster, RectangleCoversItsAreaAndOnlyItsPixels) {
  struct Case {
    double x0, y0, x1, y1;
  };
  const Case cases[] = {
      {2, 3, 10, 7},          // on pixel corners
      {2.5, 3.25, 10.5, 7.75},  // half and quarter pixels
      {1.1, 1.3, 1.6, 1.9},   // inside one pixel
      {0.3, 4.7, 19.2, 5.1},  // a thin bar across a row boundary
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1);
    for (bool clockwise : {false, true}) {
      Raster r(20, 12);
      r.Fill(Of({Rectangle(c.x0, c.y0, c.x1, c.y1, clockwise)}), Unit(12));
      EXPECT_NEAR(PaintedArea(r), (c.x1 - c.x0) * (c.y1 - c.y0), RoundingSlack(r));
      for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
          // Pixel (x, y) spans millimetres [x, x+1] and [11-y, 12-y].
          const double ox = std::min(x + 1.0, c.x1) - std::max(double(x), c.x0);
          const double oy = std::min(12.0 - y, c.y1) - std::max(11.0 - y, c.y0);
          const double expected = std::max(0.0, ox) * std::max(0.0, oy) * 255;
          ASSERT_NEAR(r.At(x, y), expected, 1.0) << "pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(Raster, SlantedEdgeCoversTheExactArea) {
  // A right triangle whose hypotenuse crosses many pixels at a shallow and a steep slope.
  for (double run : {17.0, 3.0}) {
    Path p;
    p.start = {0.5, 0.5};
    p.segments = {Line({0.5 + run, 0.5}), Line({0.5, 0.5 + 20 - run}), Line({0.5, 0.5})};
    Raster r(24, 24);
    r.Fill(Of({p}), Unit(24));
    EXPECT_NEAR(PaintedArea(r), run * (20 - run) / 2, RoundingSlack(r));
  }
}

// The area of a straight-sided contour inside the rectangle 0..width by 0..height: the
// contour clipped against each side in turn, then the shoelace formula.
double AreaInside(const Path& contour, double width, double height) {
  std::vector<Point> poly = {contour.start};
  for (const Segment& s : contour.segments) poly.push_back(s.to);
  poly.pop_back();  // the closing corner repeats the start
  const auto clip = [&poly](auto inside, auto cross) {
    std::vector<Point> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Point a = poly[i], b = poly[(i + 1) % poly.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    poly = out;
  };
  const auto atX = [](double x) {
    return [x](Point a, Point b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto atY = [](double y) {
    return [y](Point a, Point b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  clip([](Point q) { return q.x >= 0; }, atX(0));
  clip([width](Point q) { return q.x <= width; }, atX(width));
  clip([](Point q) { return q.y >= 0; }, atY(0));
  clip([height](Point q) { return q.y <= height; }, atY(height));
  double twice = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Point a = poly[i], b = poly[(i + 1) % poly.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

TEST(Raster, EdgesThatLeaveThePictureStayInsideTheirRows) {
  // Triangles with corners on and off the picture, many on its top side and on pixel
  // boundaries: the steps along an edge round, and a position a hair left of the shape's
  // first column must not reach the cell before its row (AddressSanitizer sees that). The
  // painted area is the part of the triangle inside the picture.
  uint32_t seed = 12345;
  const auto next = [&seed](int n) { return int((seed = seed * 1664525u + 1013904223u) >> 8) % n; };
  const auto coordinate = [&next](int size) {
    const double base = next(size + 6) - 3;                  // also beyond either side
    const double hair[] = {0, 1e-13, -1e-13, 0.3, 0.7, 1.0 / 3};
    return base + hair[next(6)];
  };
  for (int i = 0; i < 20000; ++i) {
    Path p;
    p.start = {coordinate(8), coordinate(6)};
    p.segments = {Line({coordinate(8), coordinate(6)}), Line({coordinate(8), coordinate(6)}), Line(p.start)};
    Raster r(8, 6);
    r.Fill(Of({p}), Unit(6));
    // Slack also for pixels whose sliver of coverage rounds to nothing.
    const double slivers = r.Pixels().size() * 0.5 / Raster::kFull;
    ASSERT_NEAR(PaintedArea(r), AreaInside(p, 8, 6), RoundingSlack(r) + slivers) << i << ": " << p.start.x << "," << p.start.y << " " << p.segments[0].to.x << "," << p.segments[0].to.y << " " << p.segments[1].to.x << "," << p.segments[1].to.y;
  }
}

TEST(Raster, CircleCoversPiRSquared) {
  for (double radius : {0.7, 2.0, 10.3, 47.5}) {
    SCOPED_TRACE(radius);
    for (bool clockwise : {false, true}) {
      Raster r(100, 100);
      r.Fill(Of({Circle({50.2, 49.6}, radius, clockwise)}), Unit(100));
      const double area = std::numbers::pi * radius * radius;
      EXPECT_NEAR(PaintedArea(r), area, RoundingSlack(r));
      // A pixel wholly inside is full, one wholly outside is empty.
      if (radius > 2) {
        EXPECT_EQ(r.At(50, 50), Raster::kFull);
      }
      EXPECT_EQ(r.At(static_cast<int>(50.2 + radius + 1.5), 50), 0);
    }
  }
}

TEST(Raster, ArcEdgeFollowsTheCircle) {
  // A half disc, its flat side on y = 20 and its arc above, drawn from either end.
  const Point c{30, 20};
  const double radius = 15;
  for (bool clockwise : {false, true}) {
    Path p;
    const Point left{c.x - radius, c.y}, right{c.x + radius, c.y};
    p.start = clockwise ? left : right;
    p.segments = {{clockwise ? right : left, true, c, clockwise},
                  Line(clockwise ? left : right)};
    Raster r(60, 40);
    r.Fill(Of({p}), Unit(40));
    EXPECT_NEAR(PaintedArea(r), std::numbers::pi * radius * radius / 2, 0.1);
    // Each pixel's coverage matches the disc's, sampled finely, near and on the arc.
    for (int y = 4; y < 20; ++y) {
      for (int x = 14; x < 46; ++x) {
        int inside = 0;
        constexpr int kSamples = 16;
        for (int sy = 0; sy < kSamples; ++sy) {
          for (int sx = 0; sx < kSamples; ++sx) {
            const double mx = x + (sx + 0.5) / kSamples, my = 40 - (y + (sy + 0.5) / kSamples);
            if (my >= c.y && std::hypot(mx - c.x, my - c.y) < radius) ++inside;
          }
        }
        ASSERT_NEAR(r.At(x, y), inside * 255.0 / (kSamples * kSamples), 8) << x << "," << y;
      }
    }
  }
}

TEST(Raster, NonZeroWindingRule) {
  struct Case {
    const char* what;
    std::vector<Path> contours;
    double area;
  };
  const Case cases[] = {
      {"overlapping squares the same way round fill their union",
       {Rectangle(2, 2, 12, 12), Rectangle(7, 7, 17, 17)}, 175},
      {"an inner square the other way round is a hole",
       {Rectangle(2, 2, 18, 18), Rectangle(6, 6, 14, 14, true)}, 256 - 64},
      {"an inner square the same way round adds nothing",
       {Rectangle(2, 2, 18, 18), Rectangle(6, 6, 14, 14)}, 256},
      {"a ring of two circles", {Circle({10, 10}, 8), Circle({10, 10}, 4, true)},
       std::numbers::pi * (64 - 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Raster r(20, 20);
    r.Fill(Of(c.contours), Unit(20));
    EXPECT_NEAR(PaintedArea(r), c.area, 0.1);
  }
}

TEST(Raster, ClearErasesWhatIsBelowInFileOrder) {
  Raster r(20, 20);
  r.Fill(Of({Rectangle(2, 2, 18, 18)}), Unit(20));
  r.Fill(Of({Rectangle(6, 6, 14, 14)}, Polarity::Clear), Unit(20));
  EXPECT_EQ(r.At(10, 10), 0);
  EXPECT_EQ(r.At(3, 3), Raster::kFull);
  EXPECT_NEAR(PaintedArea(r), 256 - 64, 0.02);
  // Dark after clear paints again; a half-covered clear edge leaves half.
  r.Fill(Of({Rectangle(8, 8, 12, 12)}), Unit(20));
  r.Fill(Of({Rectangle(2, 2, 3.5, 18)}, Polarity::Clear), Unit(20));
  EXPECT_EQ(r.At(10, 10), Raster::kFull);
  EXPECT_NEAR(r.At(3, 10), 128, 1);
  EXPECT_NEAR(PaintedArea(r), 256 - 64 + 16 - 1.5 * 16, RoundingSlack(r));
}

TEST(Raster, RegionsThatMeetAlongAnEdgeLeaveNoSeam) {
  // The pieces of a pour are regions meeting along edges that cross pixels: their
  // coverages add up to the whole pixel, where painting one over the other left three
  // quarters, a faint seam.
  const auto region = [](Shape s) {
    s.region = true;
    return s;
  };
  Raster r(4, 4);
  r.Fill(region(Of({Rectangle(0, 0, 1.5, 4)})), Unit(4));
  EXPECT_NEAR(r.At(1, 2), 128, 1);
  r.Fill(region(Of({Rectangle(1.5, 0, 4, 4)})), Unit(4));
  EXPECT_EQ(r.At(1, 2), Raster::kFull);
  // The same for clear regions cut out of a dark area side by side.
  r.Fill(region(Of({Rectangle(0, 1, 2.25, 3)}, Polarity::Clear)), Unit(4));
  EXPECT_NEAR(r.At(2, 2), 191, 1);
  r.Fill(region(Of({Rectangle(2.25, 1, 4, 3)}, Polarity::Clear)), Unit(4));
  EXPECT_EQ(r.At(2, 2), 0);
  // Other shapes paint over: the round ends of two segments of a track lie on one another
  // at their joint, and adding would darken the joint's edge pixels to twice their cover.
  Raster joint(4, 4);
  joint.Fill(Of({Rectangle(1, 1, 1.5, 2)}), Unit(4));
  joint.Fill(Of({Rectangle(1, 1, 1.5, 2)}), Unit(4));
  EXPECT_NEAR(joint.At(1, 2), 191, 1);
}

TEST(Raster, ShapesPartlyOutsideAreClipped) {
  Raster r(10, 10);
  // Overhangs every side; then one wholly outside draws nothing.
  r.Fill(Of({Rectangle(-5, -5, 15, 4.5)}), Unit(10));
  r.Fill(Of({Circle({-30, 5}, 3)}), Unit(10));
  r.Fill(Of({Circle({5, 40}, 3)}), Unit(10));
  EXPECT_NEAR(PaintedArea(r), 45, 0.02);
  EXPECT_EQ(r.At(0, 9), Raster::kFull);
  EXPECT_EQ(r.At(9, 9), Raster::kFull);
  EXPECT_NEAR(r.At(0, 5), 128, 1);
  EXPECT_EQ(r.At(0, 4), 0);
}

TEST(Raster, MirroredPictureIsTheFlippedPicture) {
  // An L of two rectangles and an arc, framed by its box once as is and once mirrored.
  Artwork art;
  art.shapes.push_back(Of({Rectangle(1, 1, 3.3, 9)}));
  art.shapes.push_back(Of({Rectangle(1, 1, 8.2, 2.6)}));
  art.shapes.push_back(Of({Circle({7, 7}, 1.7)}));
  Box box;
  box.Add(Point{0, 0});
  box.Add(Point{10, 10});
  const double scale = 3.1;
  Raster plain(31, 31), mirrored(31, 31);
  plain.Draw(art, PixelTransform::Framing(box, scale, false));
  mirrored.Draw(art, PixelTransform::Framing(box, scale, true));
  EXPECT_GT(PaintedArea(plain), 100);
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 31; ++x) {
      ASSERT_NEAR(plain.At(x, y), mirrored.At(30 - x, y), 1) << x << "," << y;
    }
  }
  // The mirror changes sides: the L's upright is on the left as drawn, on the right
  // mirrored.
  EXPECT_EQ(plain.At(5, 15), Raster::kFull);
  EXPECT_EQ(mirrored.At(5, 15), 0);
}

TEST(Raster, RefusesPicturesBeyondItsSize) {
  EXPECT_THROW(Raster(20000, 5001), Exception);
  EXPECT_NO_THROW(Raster(1, 1));
  EXPECT_EQ(Raster(0, 7).Pixels().size(), 0u);
}

TEST(Raster, HolesAndSlotsAreFilled) {
  Artwork art;
  art.holes.push_back({{5, 5}, 4, std::nullopt, std::nullopt});
  art.holes.push_back({{12, 3}, 2, Point{12, 15}, std::nullopt});
  art.holes.push_back({{1, 1}, 0, std::nullopt, std::nullopt});  // no tool size: nothing
  Raster r(20, 20);
  r.Draw(art, Unit(20));
  EXPECT_NEAR(PaintedArea(r), std::numbers::pi * 4 + std::numbers::pi + 2 * 12, 0.1);
}

}  // namespace
TEST(Raster, RoundDrawCoversItsOutlineAndArea) {
  // A round aperture's draw, kept by its centre line, is drawn as the outline it stands for:
  // slanted, level, upright, a dot, partly outside the picture, and turned by a transform.
  struct Case {
    const char* what;
    RoundLine line;
  };
  const Case cases[] = {
      {"slanted", {{2.3, 3.1}, {15.7, 11.2}, 1.35}},
      {"level", {{2, 10}, {18, 10}, 0.4}},
      {"upright", {{10.5, 3}, {10.5, 17}, 2.6}},
      {"dot", {{7.2, 7.7}, {7.2, 7.7}, 3.05}},
      {"hair", {{1.1, 18.3}, {18.7, 1.4}, 0.05}},
      {"leaving the picture", {{-3, 5}, {12, 25}, 1.5}},
  };
  for (const Case& c : cases) {
    Raster round(20, 20), outline(20, 20);
    round.Fill(Shape(c.line, Polarity::Dark), Unit(20));
    outline.Fill(Of({RoundLineContour(c.line)}), Unit(20));
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) ASSERT_NEAR(round.At(x, y), outline.At(x, y), 1) << c.what << " " << x << "," << y;
    }
    if (std::string(c.what) != "leaving the picture") {
      const double length = std::hypot(c.line.to.x - c.line.from.x, c.line.to.y - c.line.from.y);
      const double r = c.line.radius;
      EXPECT_NEAR(PaintedArea(round), std::numbers::pi * r * r + 2 * r * length, RoundingSlack(round)) << c.what;
    }
  }
  // A transform that keeps circles round moves the centre line; one that stretches makes
  // the outline, stretched as any outline is.
  Shape turned(RoundLine{{1, 2}, {5, 3}, 1}, Polarity::Dark);
  PlaneTransform::Rotation(90).After(PlaneTransform::Scale(2)).Apply(turned);
  ASSERT_TRUE(turned.IsRoundLine());
  EXPECT_NEAR(turned.round.from.x, -4, 1e-12);
  EXPECT_NEAR(turned.round.to.y, 10, 1e-12);
  EXPECT_NEAR(turned.round.radius, 2, 1e-12);
  Shape stretched(RoundLine{{1, 2}, {5, 3}, 1}, Polarity::Dark);
  PlaneTransform squash;
  squash.a = 2;
  squash.Apply(stretched);
  EXPECT_FALSE(stretched.IsRoundLine());
  ASSERT_EQ(stretched.contours.size(), 1u);
  Path outline = RoundLineContour(RoundLine{{1, 2}, {5, 3}, 1});
  squash.Apply(outline);
  EXPECT_EQ(stretched.contours[0].start, outline.start);
  EXPECT_NEAR(SignedArea(stretched), SignedArea(outline), 1e-12);
}

}  // namespace artwork
