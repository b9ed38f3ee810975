// The focus of this file is the one-layer picture: its frame matches gerbv's PNG export
// (size and placement at any resolution) and its pixels agree with gerbv's drawing of the
// same file.
#include "artwork/LayerPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "artwork/GerberReader.h"
#include "platform/testing/PythonPng.h"
#include "platform/testing/TempDir.h"

namespace artwork {
namespace {

Segment Line(Point to) { return Segment{to, false, {}, false}; }

Path Rectangle(double x0, double y0, double x1, double y1) {
  Path p;
  p.start = {x0, y0};
  p.segments = {Line({x1, y0}), Line({x1, y1}), Line({x0, y1}), Line({x0, y0})};
  return p;
}

Path Circle(Point c, double r) {
  Path p;
  p.start = {c.x + r, c.y};
  p.segments.push_back({p.start, true, c, false});
  return p;
}

Box BoxOf(double x0, double y0, double x1, double y1) {
  Box b;
  b.Add(Point{x0, y0});
  b.Add(Point{x1, y1});
  return b;
}

TEST(LayerPicture, FrameIsTheExtentCutToWholePixels) {
  struct Case {
    double width, height, dpi;
    int pixelsWide, pixelsHigh;  // as gerbv -x png -D dpi -B 0 makes them
  };
  const Case cases[] = {
      {10, 5, 100, 39, 19},   {10, 5, 254, 100, 50}, {10, 5, 300, 118, 59},
      {10, 5, 127, 50, 25},   {10, 5, 333, 131, 65}, {35.5, 13, 20, 27, 10},
      {5, 5, 100, 19, 19},    {5, 5, 137, 27, 27},   {5, 5, 359, 71, 71},
      {5, 5, 803, 158, 158},  {5, 5, 951, 188, 188}, {22.5, 18.5, 300, 266, 218},
      {0.001, 0.001, 300, 1, 1},  // a single tiny flash still gives a pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.dpi);
    const LayerFrame frame = FrameLayer(BoxOf(-3, 7, c.width - 3, c.height + 7), c.dpi);
    EXPECT_EQ(frame.width, c.pixelsWide);
    EXPECT_EQ(frame.height, c.pixelsHigh);
    // The extent's bottom left corner is the picture's.
    const PixelPoint corner = frame.transform.Map({-3, 7});
    EXPECT_NEAR(corner.x, 0, 1e-9);
    EXPECT_NEAR(corner.y, c.pixelsHigh, 1e-9);
  }
  const LayerFrame nothing = FrameLayer(Box{}, 300);
  EXPECT_EQ(nothing.width, 1);
  EXPECT_EQ(nothing.height, 1);
}

// gerbv frames a layer by boxes of its own reckoning, which the frame follows so that the
// two pictures cover the same ground; the shapes themselves stay as the file says. Two
// flashes at (0, 0) and (1, 0.5) inch of an aperture, or a region 1 x 0.5 inch drawn with an
// aperture selected, framed at 1000 dpi; the sizes are gerbv's.
TEST(LayerPicture, FrameIsGerbvsBoxesOfTheObjects) {
  struct Case {
    const char* what;
    const char* aperture;  // the AM and AD commands
    bool region;
    int pixelsWide, pixelsHigh;
  };
  const Case cases[] = {
      // A region is no draw: the aperture does not touch it, yet gerbv's box grows by its half size.
      {"region, circle selected", "%ADD10C,0.1*%", true, 1101, 601},
      {"region, rectangle selected", "%ADD10R,0.1X0.3*%", true, 1101, 801},
      {"region, polygon selected", "%ADD10P,0.2X4X45*%", true, 1201, 701},
      {"region, macro selected", "%AMBOX*21,1,0.4,0.1,0,0,0*%%ADD10BOX*%", true, 1001, 501},
      // A polygon flash by its circle, not by its corners.
      {"hexagon", "%ADD10P,0.4X6*%", false, 1401, 901},
      // Macro primitives: clear ones count, rotation is left out, a centre line by the
      // circle through its corners, a vector line by its ends widened by half its width.
      {"clear circle", "%AMRING*1,0,0.4,0,0*1,1,0.2,0,0*%%ADD10RING*%", false, 1401, 901},
      {"centre line turned 45", "%AMBAR*21,1,0.4,0.1,0,0,45*%%ADD10BAR*%", false, 1413, 913},
      {"centre line off centre, turned 90", "%AMBAR*21,1,0.4,0.1,0.3,0,90*%%ADD10BAR*%", false, 1413, 913},
      {"vector line", "%AMLINE*20,1,0.1,0,0,0.4,0,0*%%ADD10LINE*%", false, 1501, 601},
      {"outline turned 45", "%AMTRI*4,1,3,0,0,0.4,0,0,0.4,0,0,45*%%ADD10TRI*%", false, 1401, 901},
      {"macro polygon", "%AMHEX*5,1,6,0,0,0.4,0*%%ADD10HEX*%", false, 1401, 901},
      {"moire by its rings", "%AMTGT*6,0,0,0.4,0.05,0.05,2,0.01,0.6,0*%%ADD10TGT*%", false, 1401, 901},
      // A circle a whole number of pixels wide in inches keeps its last pixel.
      {"circle", "%AMDOT*1,1,0.4,0,0*%%ADD10DOT*%", false, 1401, 901},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = c.region ? "D10*G36*X0Y0D02*X10000D01*Y5000D01*X0D01*Y0D01*G37*"
                                      : "D10*X0Y0D03*X10000Y5000D03*";
    const Artwork art = ReadGerber("%FSLAX24Y24*%%MOIN*%" + std::string(c.aperture) + body + "M02*", "t.gbr");
    const Raster picture = RenderLayer(art, 1000);
    EXPECT_EQ(picture.Width(), c.pixelsWide);
    EXPECT_EQ(picture.Height(), c.pixelsHigh);
  }
}

// A draw with a zero-size aperture paints nothing; gerbv still frames its ends.
TEST(LayerPicture, FrameTakesInDrawsOfZeroSize) {
  const Artwork art = ReadGerber("%FSLAX24Y24*%%MOIN*%%ADD10C,0.1*%%ADD11C,0*%D10*X0Y0D03*X10000Y5000D03*"
                                 "D11*X20000Y5000D03*X0Y0D02*X-10000Y0D01*M02*",
                                 "t.gbr");
  const Raster picture = RenderLayer(art, 1000);
  EXPECT_EQ(picture.Width(), 3001);
  EXPECT_EQ(picture.Height(), 601);
}

TEST(LayerPicture, PngIsBlackOnWhite) {
  SKIP_WITHOUT_PYTHON();
  Artwork art;
  art.shapes.push_back({{Rectangle(0, 0, 2.54, 2.54)}, Polarity::Dark});
  art.shapes.push_back({{Rectangle(0, 0, 1.27, 1.27)}, Polarity::Clear});
  art.extent = BoxOf(0, 0, 2.54, 2.54);
  const platform::testing::DecodedPng png = platform::testing::PythonDecodePng(RenderLayerPng(art, 100));
  ASSERT_TRUE(png.ok) << png.error;
  ASSERT_EQ(png.width, 10);
  ASSERT_EQ(png.height, 10);
  EXPECT_EQ(png.colourType, 0);
  EXPECT_EQ(png.pixels[0], 0);          // top left: painted
  EXPECT_EQ(png.pixels[9 * 10], 255);   // bottom left: cleared
}

// gerbv is a Linux program here, installed for the tests (Debian `gerbv`).
bool HaveGerbv() {
#ifdef _WIN32
  return false;
#else
  return std::system("gerbv --version >/dev/null 2>&1") == 0;
#endif
}

// A flash of each kind, an arc region and a clear region over a flash, written as Gerber
// for gerbv and built here as the reader would build it. The region's aperture pads its
// extent in gerbv's frame, so the region keeps clear of the frame's edges.
const char* const kGerber =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10R,6.0X4.0*%\n%ADD11C,5.0*%\n"
    "D10*\nX3000000Y2000000D03*\n"
    "D11*\nX20000000Y16000000D03*\n"
    "G36*\nX8000000Y8000000D02*\nX16000000Y8000000D01*\nG75*\nG03*\n"
    "X8000000Y8000000I-4000000J0D01*\nG37*\n"
    "%LPC*%\nG36*\nX1000000Y1000000D02*\nX5000000Y1000000D01*\nX5000000Y3000000D01*\n"
    "X1000000Y3000000D01*\nX1000000Y1000000D01*\nG37*\nM02*\n";

Artwork GerberAsBuilt() {
  Artwork art;
  art.shapes.push_back({{Rectangle(0, 0, 6, 4)}, Polarity::Dark});
  art.shapes.push_back({{Circle({20, 16}, 2.5)}, Polarity::Dark});
  Path half;
  half.start = {8, 8};
  half.segments = {Line({16, 8}), Segment{{8, 8}, true, {12, 8}, false}};
  art.shapes.push_back({{half}, Polarity::Dark});
  art.shapes.push_back({{Rectangle(1, 1, 5, 3)}, Polarity::Clear});
  art.extent = BoxOf(0, 0, 22.5, 18.5);
  return art;
}

TEST(LayerPicture, AgreesWithGerbv) {
  SKIP_WITHOUT_PYTHON();
  if (!HaveGerbv()) GTEST_SKIP() << "gerbv is not installed";
  platform::testing::TempDir dir;
  const std::string gerber = dir.Write("layer.gbr", kGerber);
  const Artwork art = GerberAsBuilt();
  for (int dpi : {50, 300, 599}) {
    SCOPED_TRACE(dpi);
    const std::string out = dir / ("gerbv" + std::to_string(dpi) + ".png");
    const std::string command = "gerbv -x png -D " + std::to_string(dpi) +
                                " -B 0 --foreground=#000000FF --background=#FFFFFF -o '" + out +
                                "' '" + gerber + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const platform::testing::DecodedPng theirs = platform::testing::PythonDecodePngFile(out);
    ASSERT_TRUE(theirs.ok) << theirs.error;
    const Raster ours = RenderLayer(art, dpi);
    ASSERT_EQ(ours.Width(), theirs.width);
    ASSERT_EQ(ours.Height(), theirs.height);
    // Pixels wholly painted or wholly bare here must be the same there; anti-aliased edge
    // pixels are left aside.
    long compared = 0, differ = 0;
    for (int y = 0; y < ours.Height(); ++y) {
      for (int x = 0; x < ours.Width(); ++x) {
        const uint8_t cover = ours.At(x, y);
        if (cover != 0 && cover != Raster::kFull) continue;
        const size_t at = (static_cast<size_t>(y) * theirs.width + x) * theirs.channels;
        const bool theirsDark = theirs.pixels[at] < 128;
        ++compared;
        differ += theirsDark != (cover == Raster::kFull);
      }
    }
    EXPECT_GT(compared, ours.Width() * ours.Height() * 9 / 10);
    // gerbv draws flashed rectangles snapped to whole pixels: a row or column along some
    // of their edges differs, well under the 0.5% the pictures may differ by.
    EXPECT_LE(differ, compared / 400) << differ << " of " << compared << " differ";
  }
}

}  // namespace
}  // namespace artwork
