// Focus: which closed loop of a mechanical layer is taken as the board's edge: the one
// around the copper, not a part's outline, a drawing frame or a title's letters.
#include "artwork/OutlineStandIn.h"

#include <gtest/gtest.h>

#include <vector>

#include "artwork/PathBounds.h"

namespace artwork {
namespace {

Stroke Line(Point a, Point b) { return Stroke{Path{a, {Segment{b, false, {}, false}}}, 0.1}; }

// The four sides of a rectangle, each drawn on its own as board tools draw them.
std::vector<Stroke> Rectangle(double x0, double y0, double x1, double y1) {
  const Point c[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  std::vector<Stroke> sides;
  for (int i = 0; i < 4; ++i) sides.push_back(Line(c[(i + 1) % 4], c[i]));
  return sides;
}

Artwork Mechanical(const std::vector<std::vector<Stroke>>& drawings) {
  Artwork a;
  for (const auto& d : drawings) a.strokes.insert(a.strokes.end(), d.begin(), d.end());
  return a;
}

Box BoxOf(double x0, double y0, double x1, double y1) {
  Box b;
  b.Add(Point{x0, y0});
  b.Add(Point{x1, y1});
  return b;
}

TEST(OutlineStandInTest, TakesTheLoopAroundTheCopper) {
  const auto board = Rectangle(0, 0, 100, 80);
  const auto frame = Rectangle(-50, -50, 250, 200);  // a drawing frame: 45,000 against 8,000
  const auto part = Rectangle(10, 10, 30, 20);       // a connector's outline on the board
  const auto letterO = Rectangle(0, 90, 3, 95);      // a title's letter above the board
  const auto keepOut = Rectangle(1, 1, 99, 79);      // a keep-out 1 mm inside the edge
  const Box copper = BoxOf(2, 2, 98, 95);            // the layer's legend above the board
  struct Case {
    const char* what;
    std::vector<std::vector<Stroke>> drawings;
    std::optional<Box> edge;
  } cases[] = {
      {"the board among a frame, a part and a letter", {frame, letterO, part, board}, BoxOf(0, 0, 100, 80)},
      {"the edge, not the keep-out inside it", {keepOut, board}, BoxOf(0, 0, 100, 80)},
      {"only a frame: better than the copper's box", {frame, part}, BoxOf(-50, -50, 250, 200)},
      {"only a part's outline", {part, letterO}, std::nullopt},
      {"no loop at all", {{Line({0, 0}, {100, 0}), Line({100, 0}, {100, 80})}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Artwork> outline = OutlineStandIn(Mechanical(c.drawings), copper);
    ASSERT_EQ(outline.has_value(), c.edge.has_value());
    if (!outline) continue;
    ASSERT_EQ(outline->strokes.size(), 1u) << "the loop alone, nothing else of the layer";
    const Box got = PathBox(outline->strokes[0].path);
    EXPECT_DOUBLE_EQ(got.minX, c.edge->minX);
    EXPECT_DOUBLE_EQ(got.minY, c.edge->minY);
    EXPECT_DOUBLE_EQ(got.maxX, c.edge->maxX);
    EXPECT_DOUBLE_EQ(got.maxY, c.edge->maxY);
    EXPECT_DOUBLE_EQ(outline->strokes[0].width, 0.1);
  }
  EXPECT_FALSE(OutlineStandIn(Mechanical({board}), Box{})) << "no copper: nothing to bound";
}

}  // namespace
}  // namespace artwork
