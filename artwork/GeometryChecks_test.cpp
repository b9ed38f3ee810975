// The focus of this file is the checks made from a board's geometry: each is given a
// small made-up board that shows its fault and one that does not, and must name the file,
// the place and the size of what it found.
#include "artwork/GeometryChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace artwork {
namespace {

Stroke Line(Point a, Point b) { return Stroke{Path{a, {Segment{b, false, {}, false}}}, 0.1}; }

Box BoxOf(double x0, double y0, double x1, double y1) {
  Box b;
  b.Add(Point{x0, y0});
  b.Add(Point{x1, y1});
  return b;
}

// A 50 × 40 outline from its four sides, in any order and direction.
Artwork Outline(std::vector<Stroke> sides) {
  Artwork a;
  a.strokes = std::move(sides);
  a.extent = BoxOf(-0.05, -0.05, 50.05, 40.05);
  return a;
}

std::vector<Stroke> ClosedSides() {
  return {Line({0, 0}, {50, 0}), Line({0, 40}, {50, 40}), Line({50, 0}, {50, 40}), Line({0, 0}, {0, 40})};
}

Artwork Drawn(Box extent) {
  Artwork a;
  a.extent = extent;
  return a;
}

Hole HoleAt(double x, double y) { return Hole{{x, y}, 1, {}, {}}; }

Artwork Drill(std::vector<Hole> holes) {
  Artwork a;
  a.holes = std::move(holes);
  for (const Hole& h : a.holes) a.extent.Add(h.at);
  return a;
}

TEST(GeometryChecksTest, HolesOutsideTheBoardNameTheDrillFile) {
  const Artwork outline = Outline(ClosedSides());
  struct Case {
    const char* name;
    std::vector<Hole> holes;
    std::vector<std::string> findings;
  };
  const std::vector<Case> cases = {
      {"inside, and on the edge within the tolerance", {HoleAt(10, 10), HoleAt(50.4, 20)}, {}},
      {"one hole beyond the edge",
       {HoleAt(10, 10), HoleAt(51, 20)},
       {"钻孔文件 b.drl 有 1 个孔在板框之外（例如 (51, 20)，板框 (0, 0)–(50, 40)）：请检查它的单位（英寸或毫米）和省略零的方式"}},
      {"a slot that ends outside", {Hole{{45, 20}, 1, Point{55, 20}, {}}}, {"钻孔文件 b.drl 有 全部 1 个孔在板框之外（例如 (45, 20)，板框 (0, 0)–(50, 40)）：请检查它的单位（英寸或毫米）和省略零的方式"}},
      {"every hole elsewhere, spread over the board's size: another origin",
       {HoleAt(110, 110), HoleAt(150, 140)},
       {"钻孔文件 b.drl 有 全部 2 个孔在板框之外（例如 (110, 110)，板框 (0, 0)–(50, 40)）：孔的分布与板子大小相当，只是整体不在板上：钻孔文件的原点可能与其它层不同（如用了辅助原点）"}},
      {"a file read in inches that was in millimetres: all outside",
       {HoleAt(254, 254), HoleAt(508, 254)},
       {"钻孔文件 b.drl 有 全部 2 个孔在板框之外（例如 (254, 254)，板框 (0, 0)–(50, 40)）：请检查它的单位（英寸或毫米）和省略零的方式"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Artwork drill = Drill(c.holes);
    const BoardLayers layers = {{"b-Edge_Cuts.gbr", BoardRole::Outline, &outline, {}}, {"b.drl", BoardRole::Drill, &drill, {}}};
    EXPECT_EQ(HolesOutsideBoard(layers), c.findings);
  }
  const Artwork drill = Drill({HoleAt(500, 500)});
  EXPECT_TRUE(HolesOutsideBoard({{"b.drl", BoardRole::Drill, &drill, {}}}).empty()) << "no outline, no board to be outside";
}

TEST(GeometryChecksTest, HolesOutsideAShapedBoardFollowItsLoops) {
  // An L: the 50 × 40 board with its top right 20 × 20 corner cut away.
  const Artwork l = Outline({Line({0, 0}, {50, 0}), Line({50, 0}, {50, 20}), Line({50, 20}, {30, 20}),
                             Line({30, 20}, {30, 40}), Line({30, 40}, {0, 40}), Line({0, 40}, {0, 0})});
  // A round board of radius 20 about (20, 20): one full circle.
  const Artwork round = Outline({Stroke{Path{{40, 20}, {Segment{{40, 20}, true, {20, 20}, false}}}, 0.1}});
  struct Case {
    const char* name;
    const Artwork* outline;
    Point hole;
    bool outside;
  };
  const std::vector<Case> cases = {
      {"in the L's foot", &l, {40, 10}, false},
      {"in the cut-away corner, inside the box", &l, {40, 30}, true},
      {"on the cut's edge", &l, {30.3, 30}, false},
      {"inside the round board", &round, {20, 35}, false},
      {"in the round board's box corner", &round, {3, 3}, true},
      {"on the circle, between chords", &round, {20 + 20 * std::cos(0.3), 20 + 20 * std::sin(0.3)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Artwork drill = Drill({HoleAt(c.hole.x, c.hole.y), HoleAt(20, 10)});
    const BoardLayers layers = {{"o.gbr", BoardRole::Outline, c.outline, {}}, {"b.drl", BoardRole::Drill, &drill, {}}};
    EXPECT_EQ(HolesOutsideBoard(layers).size(), c.outside ? 1u : 0u);
  }
}

TEST(GeometryChecksTest, LayerThatOverlapsNoOtherIsNamed) {
  const Artwork top = Drawn(BoxOf(0, 0, 50, 40)), bottom = Drawn(BoxOf(1, 1, 49, 39));
  const Artwork moved = Drawn(BoxOf(100, 100, 150, 140)), empty;
  EXPECT_TRUE(LayersApart({{"t.GTL", BoardRole::Copper, &top, {}}, {"t.GBL", BoardRole::Copper, &bottom, {}},
                           {"t.GTO", BoardRole::Other, &empty, {}}})
                  .empty());
  EXPECT_EQ(LayersApart({{"t.GTL", BoardRole::Copper, &top, {}},
                         {"t.GBL", BoardRole::Copper, &bottom, {}},
                         {"t.GTS", BoardRole::Other, &moved, {}}}),
            (std::vector<std::string>{"t.GTS 的图形（(100, 100)–(150, 140)）与其它层都不重叠：它的原点可能与其它层不同"}));
}

TEST(GeometryChecksTest, OutlineGapsAreNamedWhereTheyAre) {
  struct Case {
    const char* name;
    std::vector<Stroke> sides;
    std::vector<std::string> findings;
  };
  std::vector<Stroke> short_side = ClosedSides();
  short_side[2] = Line({50, 0}, {50, 39.7});
  std::vector<Stroke> nearly = ClosedSides();
  nearly[1] = Line({0.005, 40.005}, {50, 40});
  // A round board: one full circle, its end on its start.
  const Stroke circle{Path{{10, 0}, {Segment{{10, 0}, true, {0, 0}, false}}}, 0.1};
  std::vector<Stroke> many;
  for (int i = 0; i < 5; ++i) many.push_back(Line({i * 10.0, 0}, {i * 10.0 + 5, 0}));
  std::vector<Stroke> dust;  // more open ends than are paired: the gaps are counted
  for (int i = 0; i <= 1000; ++i) dust.push_back(Line({i * 1.0, 0}, {i + 0.5, 0}));
  const std::vector<Case> cases = {
      {"closed, sides in any order and direction", ClosedSides(), {}},
      {"ends within the join tolerance", nearly, {}},
      {"a full circle", {circle}, {}},
      {"one side too short", short_side, {"板框没有闭合：o.gbr 在 (50, 40) 与 (50, 39.7) 之间断开 0.3 毫米"}},
      {"five dashes: three gaps named, the rest counted",
       many,
       {"板框没有闭合：o.gbr 在 (5, 0) 与 (10, 0) 之间断开 5 毫米", "板框没有闭合：o.gbr 在 (15, 0) 与 (20, 0) 之间断开 5 毫米",
        "板框没有闭合：o.gbr 在 (25, 0) 与 (30, 0) 之间断开 5 毫米", "板框另有 2 处断开"}},
      {"a thousand and one dashes", dust, {"板框没有闭合：有 1001 处断开，例如 (0, 0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Artwork outline = Outline(c.sides);
    EXPECT_EQ(OutlineGaps({{"o.gbr", BoardRole::Outline, &outline, {}}}), c.findings);
  }
}

TEST(GeometryChecksTest, CopperBeyondTheOutlineIsMeasured) {
  const Artwork outline = Outline(ClosedSides());
  const Artwork inside = Drawn(BoxOf(-0.1, 0, 50.1, 40)), beyond = Drawn(BoxOf(0, -1.25, 50, 40));
  const BoardLayers layers = {{"o.gbr", BoardRole::Outline, &outline, {}},
                              {"t.GTL", BoardRole::Copper, &inside, {}},
                              {"t.GBL", BoardRole::Copper, &beyond, {}}};
  EXPECT_EQ(CopperBeyondOutline(layers),
            (std::vector<std::string>{"铜层 t.GBL 的图形超出板框 1.25 毫米（铜层 (0, -1.25)–(50, 40)，板框 (0, 0)–(50, 40)）"}));
}

TEST(GeometryChecksTest, AllChecksTogetherOnABoardWithEveryFault) {
  std::vector<Stroke> sides = ClosedSides();
  sides.pop_back();
  const Artwork outline = Outline(sides), copper = Drawn(BoxOf(0, 0, 60, 40)), moved = Drawn(BoxOf(200, 200, 210, 210));
  const Artwork drill = Drill({HoleAt(55, 20)});
  const std::vector<std::string> findings = CheckBoardGeometry({{"o.gbr", BoardRole::Outline, &outline, {}},
                                                                {"t.GTL", BoardRole::Copper, &copper, {}},
                                                                {"t.GTO", BoardRole::Other, &moved, {}},
                                                                {"t.drl", BoardRole::Drill, &drill, {}}});
  ASSERT_EQ(findings.size(), 4u);
  EXPECT_TRUE(findings[0].starts_with("板框没有闭合：o.gbr 在 (0, 0) 与 (0, 40)"));
  EXPECT_TRUE(findings[1].starts_with("钻孔文件 t.drl"));
  EXPECT_TRUE(findings[2].starts_with("铜层 t.GTL 的图形超出板框 10 毫米"));
  EXPECT_TRUE(findings[3].starts_with("t.GTO 的图形"));
}

}  // namespace
}  // namespace artwork
