// The focus of this file is the board picture: which colour each part of a small board
// takes on either side, the outline's loops bounding the substrate, and the PNG it makes.
#include "artwork/BoardPicture.h"
#include "artwork/BoardSides.h"

#include <gtest/gtest.h>

#include <numbers>

#include "artwork/OutlineLoops.h"
#include "artwork/PixelTransform.h"
#include "artwork/Raster.h"
#include "platform/Exception.h"
#include "platform/testing/PythonPng.h"

namespace artwork {
namespace {

Segment Line(Point to) { return Segment{to, false, {}, false}; }

Path Rectangle(double x0, double y0, double x1, double y1) {
  Path p;
  p.start = {x0, y0};
  p.segments = {Line({x1, y0}), Line({x1, y1}), Line({x0, y1}), Line({x0, y0})};
  return p;
}

Stroke Draw(Point from, Point to) { return Stroke{Path{from, {Line(to)}}, 0.2}; }

Artwork Filled(std::vector<Path> rectangles) {
  Artwork art;
  for (Path& p : rectangles) {
    art.extent.Add(p.start);
    for (const Segment& s : p.segments) art.extent.Add(s.to);
    art.shapes.push_back({{std::move(p)}, Polarity::Dark});
  }
  return art;
}

// A 20 x 10 mm board with a square cut-out, its edges drawn one at a time out of order
// and one of them backwards; a pad with a hole and a track on top, a pad below.
struct SmallBoard {
  Artwork outline, topCopper, bottomCopper, topMask, topSilk, bottomSilk, drill;
  BoardLayers layers;

  SmallBoard() {
    outline.strokes = {Draw({20, 0}, {20, 10}), Draw({15, 6}, {18, 6}), Draw({0, 10}, {0, 0}),
                       Draw({0, 0}, {20, 0}),   Draw({18, 6}, {18, 9}), Draw({0, 10}, {20, 10}),
                       Draw({18, 9}, {15, 9}),  Draw({15, 9}, {15, 6})};
    outline.extent.Add(Point{0, 0});
    outline.extent.Add(Point{20, 10});
    topCopper = Filled({Rectangle(2, 2, 6, 6), Rectangle(6, 3.5, 12, 4.5)});
    bottomCopper = Filled({Rectangle(16, 1, 19, 3)});
    topMask = Filled({Rectangle(1.5, 1.5, 6.5, 6.5), Rectangle(13, 1, 14, 2)});
    // The second silk bar runs across the mask opening at (13, 1)-(14, 2).
    topSilk = Filled({Rectangle(8, 7, 12, 8), Rectangle(12.5, 1.2, 14.5, 1.8)});
    bottomSilk = Filled({Rectangle(8, 7, 12, 8)});
    drill.holes.push_back({{4, 4}, 1, std::nullopt, std::nullopt});
    drill.extent.Add(Point{3.5, 3.5});
    drill.extent.Add(Point{4.5, 4.5});
    layers.outline = &outline;
    layers.topCopper = &topCopper;
    layers.bottomCopper = &bottomCopper;
    layers.topMask = &topMask;
    layers.topSilk = &topSilk;
    layers.bottomSilk = &bottomSilk;
    layers.drills = {&drill};
  }
};

Rgb PixelAt(const RgbPicture& p, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * p.width + x) * 3;
  return {p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]};
}

// The pixel under board point (x, y) millimetres at 10 pixels a millimetre.
Rgb At(const RgbPicture& p, double x, double y, BoardSide side) {
  const double px = side == BoardSide::Top ? x * 10 : (20 - x) * 10;
  return PixelAt(p, static_cast<int>(px), static_cast<int>((10 - y) * 10));
}

TEST(BoardPicture, EachPartTakesItsColourOnEitherSide) {
  const SmallBoard b;
  const BoardColours c = ColoursOf();
  const RgbPicture top = DrawBoard(b.layers, BoardSide::Top, 200, c);
  const RgbPicture bottom = DrawBoard(b.layers, BoardSide::Bottom, 200, c);
  ASSERT_EQ(top.width, 200);
  ASSERT_EQ(top.height, 100);
  ASSERT_EQ(bottom.height, 100);
  struct Case {
    const char* what;
    BoardSide side;
    double x, y;
    Rgb expected;
  };
  const Case cases[] = {
      {"mask on bare substrate", BoardSide::Top, 10, 1, c.maskOnSubstrate},
      {"track under the mask", BoardSide::Top, 9, 4, c.maskOnCopper},
      {"pad in its opening", BoardSide::Top, 5.3, 5.3, c.finish},
      {"opening beside the pad", BoardSide::Top, 1.7, 4, c.substrate},
      {"opening on no copper, the silk across it left out", BoardSide::Top, 13.5, 1.5, c.substrate},
      {"silk over mask", BoardSide::Top, 10, 7.5, c.silk},
      {"silk over mask beside the opening", BoardSide::Top, 12.7, 1.5, c.silk},
      {"the hole", BoardSide::Top, 4.05, 4.05, c.background},
      {"the cut-out", BoardSide::Top, 16.5, 7.5, c.background},
      {"the bottom pad is not on top", BoardSide::Top, 17.5, 2, c.maskOnSubstrate},
      // Below: no mask layer, so all open; the pad seen from below, on the mirrored side.
      {"bottom pad", BoardSide::Bottom, 17.5, 2, c.finish},
      {"bottom substrate", BoardSide::Bottom, 10, 1, c.substrate},
      {"silk below, with no mask layer to cut it", BoardSide::Bottom, 10, 7.5, c.silk},
      {"top copper is not below", BoardSide::Bottom, 9, 4, c.substrate},
      {"the hole from below", BoardSide::Bottom, 4.05, 4.05, c.background},
      {"the cut-out from below", BoardSide::Bottom, 16.5, 7.5, c.background},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Rgb got = At(k.side == BoardSide::Top ? top : bottom, k.x, k.y, k.side);
    EXPECT_EQ(got, k.expected) << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }
  // Seen from below, the bottom pad sits near the left edge of the picture.
  EXPECT_EQ(PixelAt(bottom, 25, 80), c.finish);
  EXPECT_EQ(PixelAt(bottom, 175, 80), c.substrate);
}

TEST(BoardPicture, EdgesBlendWithTheBackground) {
  SmallBoard b;
  const BoardColours c = ColoursOf(MaskColour::Black, Finish::Hasl);
  // 205 pixels for 20 mm make 102.5 rows for 10: the bottom edge halves the last row.
  const RgbPicture top = DrawBoard(b.layers, BoardSide::Top, 205, c);
  ASSERT_EQ(top.height, 103);
  const Rgb edge = PixelAt(top, 100, 102), inside = PixelAt(top, 100, 50);
  EXPECT_EQ(inside, c.maskOnSubstrate);
  EXPECT_NE(edge, inside);
  EXPECT_NE(edge, c.background);
}

TEST(BoardPicture, BothSidesAtOnceAreEachSideDrawnAlone) {
  const SmallBoard b;
  const BoardColours c = ColoursOf(MaskColour::Black, Finish::Hasl);
  // An odd width, so that edges blend and any difference of drawing shows.
  const BoardSidePictures both = DrawBothSides(b.layers, 205, c);
  const RgbPicture top = DrawBoard(b.layers, BoardSide::Top, 205, c);
  const RgbPicture bottom = DrawBoard(b.layers, BoardSide::Bottom, 205, c);
  EXPECT_EQ(both.top.height, top.height);
  EXPECT_TRUE(both.top.rgb == top.rgb);
  EXPECT_EQ(both.bottom.height, bottom.height);
  EXPECT_TRUE(both.bottom.rgb == bottom.rgb);
  EXPECT_FALSE(top.rgb == bottom.rgb);
}

TEST(BoardPicture, BothSidesAtOnceRaiseWhatASideRaises) {
  const SmallBoard b;
  // 20 x 10 mm at this width is far more pixels than a picture may have: both sides fail,
  // and the side on the other thread is waited for before the exception leaves.
  EXPECT_THROW(DrawBothSides(b.layers, 200'000), Exception);
}

TEST(BoardPicture, WithoutOutlineTheCopperBoxIsTheBoard) {
  const Artwork copper = Filled({Rectangle(0, 0, 2, 2), Rectangle(8, 3, 10, 5)});
  BoardLayers layers;
  layers.topCopper = &copper;
  const BoardColours c = ColoursOf(MaskColour::Red);
  const RgbPicture top = DrawBoard(layers, BoardSide::Top, 100, c);
  ASSERT_EQ(top.height, 50);
  EXPECT_EQ(PixelAt(top, 5, 45), c.finish);     // a pad: no mask layer, so open
  EXPECT_EQ(PixelAt(top, 95, 5), c.finish);
  EXPECT_EQ(PixelAt(top, 95, 45), c.substrate);  // between them, still board
  EXPECT_EQ(PixelAt(top, 5, 5), c.substrate);
}

TEST(BoardPicture, PngDecodesToThePicture) {
  SKIP_WITHOUT_PYTHON();
  const SmallBoard b;
  const RgbPicture picture = DrawBoard(b.layers, BoardSide::Bottom, 120);
  const platform::testing::DecodedPng png =
      platform::testing::PythonDecodePng(RenderBoardPng(b.layers, BoardSide::Bottom, 120));
  ASSERT_TRUE(png.ok) << png.error;
  EXPECT_EQ(png.width, 120);
  EXPECT_EQ(png.height, 60);
  EXPECT_EQ(png.colourType, 2);
  EXPECT_TRUE(png.pixels == picture.rgb);
}

TEST(BoardColours, EverySchemeIsNamedAndCopperShowsThroughItsMask) {
  for (const char* name : {"green", "red", "blue", "black", "white", "purple"}) {
    SCOPED_TRACE(name);
    const std::optional<MaskColour> mask = MaskColourNamed(name);
    ASSERT_TRUE(mask.has_value());
    const BoardColours c = ColoursOf(*mask);
    EXPECT_GT(c.maskOnCopper.r + c.maskOnCopper.g + c.maskOnCopper.b,
              c.maskOnSubstrate.r + c.maskOnSubstrate.g + c.maskOnSubstrate.b);
    EXPECT_NE(c.silk, c.maskOnSubstrate);
  }
  EXPECT_FALSE(MaskColourNamed("Green").has_value());
  EXPECT_EQ(ColoursOf().maskOnSubstrate, ColoursOf(*MaskColourNamed("green")).maskOnSubstrate);
  EXPECT_NE(ColoursOf(MaskColour::Green, *FinishNamed("hasl")).finish,
            ColoursOf(MaskColour::Green, *FinishNamed("enig")).finish);
}

double PaintedArea(const Raster& r) {
  double sum = 0;
  for (uint8_t v : r.Pixels()) sum += v;
  return sum / Raster::kFull;
}

TEST(OutlineLoops, JoinsDrawsInAnyOrderAndDirectionIncludingArcs) {
  // A 30 x 20 rectangle with corners rounded to radius 3, each edge and corner its own
  // draw, shuffled, some reversed, the joins off by a few micrometres; and a stray draw.
  const double r = 3;
  std::vector<Stroke> strokes = {
      Draw({3, 0}, {27, 0.004}),
      Stroke{Path{{30, 17}, {Segment{{27, 20}, true, {27, 17}, false}}}, 0.1},
      Draw({3, 20}, {27, 20}),  // backwards: the loop runs the other way here
      Stroke{Path{{0, 3}, {Segment{{3, 0}, true, {3, 3}, false}}}, 0.1},
      Draw({0, 17}, {0, 3}),
      Stroke{Path{{27.003, 0}, {Segment{{30, 3}, true, {27, 3}, false}}}, 0.1},
      Draw({40, 40}, {45, 41}),
      Stroke{Path{{0, 17}, {Segment{{3, 20}, true, {3, 17}, true}}}, 0.1},  // backwards
      Draw({30, 3}, {30, 17}),
  };
  const std::vector<Path> loops = OutlineLoops(strokes);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].segments.size(), 8u);
  Raster raster(40, 30);
  raster.Fill(Shape{loops, Polarity::Dark}, PixelTransform{1, 5, 25, false},
              Raster::FillRule::EvenOdd);
  EXPECT_NEAR(PaintedArea(raster), 30 * 20 - (4 - std::numbers::pi) * r * r, 0.2);
}

TEST(OutlineLoops, CutOutsAreHolesWhicheverWayTheyRun) {
  const SmallBoard b;
  const std::vector<Path> loops = OutlineLoops(b.outline.strokes);
  ASSERT_EQ(loops.size(), 2u);
  Raster raster(20, 10);
  raster.Fill(Shape{loops, Polarity::Dark}, PixelTransform{1, 0, 10, false},
              Raster::FillRule::EvenOdd);
  EXPECT_NEAR(PaintedArea(raster), 200 - 9, 0.01);
}

}  // namespace
}  // namespace artwork
