// The focus of this file is agreement with gerbv, the reference viewer: a Gerber file read
// here must match gerbv's picture of the same frame at 300 dpi on at least 99.5% of the
// pixels, the pixels an edge crosses aside; and where gerbv does not follow the file, what
// it does instead. The shapes are sampled on a fine
// grid by a plain sampler of this file, so what is checked is the reader's geometry, not
// the anti-aliasing of the rasteriser. Uses gerbv's example files where the gerbv package has installed them, and small
// files of our own for what those do not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "artwork/ExcellonReader.h"
#include "artwork/GerberReader.h"
#include "artwork/BasicContours.h"
#include "artwork/LayerPicture.h"
#include "artwork/ContourArea.h"
#include "platform/testing/PythonPng.h"
#include "platform/testing/TempDir.h"

namespace artwork {
namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kRequiredAgreement = 0.995;
constexpr int kHalf = 128;
// tavelo-cli's one-layer pictures are 300 dpi unless asked otherwise.
constexpr double kDpi = 300;
// Arcs are sampled as chords this far, in pixels, from the circle.
constexpr double kChordPixels = 0.05;
constexpr int kMaxChordsPerArc = 4096;
const char* const kExamples = "/usr/share/doc/gerbv/examples/";

bool HaveGerbv() {
#ifdef _WIN32
  return false;
#else
  return std::system("gerbv --version > /dev/null 2>&1") == 0;
#endif
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Comparison {
  double agreement = 0;
  int width = 0, height = 0;
  std::string error;
};

// Which points of a grid of kSamples x kSamples per pixel each shape covers by the
// non-zero rule, painted or erased in order: a pixel whose points all agree is solid, one
// whose points differ is crossed by an edge.
class GridSampler {
 public:
  static constexpr int kSamples = 4;

  GridSampler(int width, int height, double scale, Point topLeft)
      : width_(width * kSamples), height_(height * kSamples), scale_(scale * kSamples), topLeft_(topLeft),
        dark_(static_cast<size_t>(width_) * height_) {}

  void Paint(const Shape& shape) {
    edges_.clear();
    for (const Path& p : shape.contours) AddEdges(p);
    if (shape.IsRoundLine()) AddEdges(RoundLineContour(shape.round));
    if (edges_.empty()) return;  // a shape with no height covers nothing
    double top = INFINITY, bottom = -INFINITY;
    for (const Edge& e : edges_) {
      top = std::min(top, e.y0);
      bottom = std::max(bottom, e.y1);
    }
    const int first = std::max(0, static_cast<int>(std::floor(top)));
    const int last = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)));
    for (int y = first; y <= last; ++y) PaintRow(y, shape.polarity == Polarity::Dark);
  }

  // How many of the pixel's points are dark, 0 to kSamples * kSamples.
  int DarkPoints(int x, int y) const {
    int count = 0;
    for (int sy = 0; sy < kSamples; ++sy) {
      for (int sx = 0; sx < kSamples; ++sx) {
        count += dark_[static_cast<size_t>(y * kSamples + sy) * width_ + x * kSamples + sx];
      }
    }
    return count;
  }

 private:
  struct Edge {
    double x0, y0, x1, y1;
    int winding;
  };

  Point ToGrid(Point p) const { return {(p.x - topLeft_.x) * scale_, (topLeft_.y - p.y) * scale_}; }

  void AddEdges(const Path& path) {
    std::vector<Point> points{ToGrid(path.start)};
    Point at = path.start;
    for (const Segment& s : path.segments) {
      if (s.arc) {
        const double r = std::hypot(at.x - s.centre.x, at.y - s.centre.y);
        const double turn = ArcTurn(at, s), a0 = std::atan2(at.y - s.centre.y, at.x - s.centre.x);
        const double step = 2 * std::acos(std::max(-1.0, 1 - kChordPixels / std::max(r * scale_, kChordPixels)));
        const int chords = std::min(kMaxChordsPerArc, std::max(2, static_cast<int>(std::ceil(std::fabs(turn) / step))));
        for (int i = 1; i < chords; ++i) {
          const double a = a0 + turn * i / chords;
          points.push_back(ToGrid({s.centre.x + r * std::cos(a), s.centre.y + r * std::sin(a)}));
        }
      }
      points.push_back(ToGrid(s.to));
      at = s.to;
    }
    for (size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i], b = points[(i + 1) % points.size()];
      if (a.y < b.y) edges_.push_back({a.x, a.y, b.x, b.y, 1});
      if (a.y > b.y) edges_.push_back({b.x, b.y, a.x, a.y, -1});
    }
  }

  void PaintRow(int y, bool dark) {
    const double centreY = y + 0.5;
    crossings_.clear();
    for (const Edge& e : edges_) {
      if (e.y0 <= centreY && centreY < e.y1) {
        crossings_.push_back({e.x0 + (centreY - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.winding});
      }
    }
    std::sort(crossings_.begin(), crossings_.end());
    int winding = 0;
    for (size_t i = 0; i + 1 < crossings_.size(); ++i) {
      winding += crossings_[i].second;
      if (winding == 0) continue;
      const int from = std::max(0, static_cast<int>(std::ceil(crossings_[i].first - 0.5)));
      const int to = std::min(width_ - 1, static_cast<int>(std::floor(crossings_[i + 1].first - 0.5)));
      for (int x = from; x <= to; ++x) dark_[static_cast<size_t>(y) * width_ + x] = dark;
    }
  }

  int width_, height_;
  double scale_;
  Point topLeft_;
  std::vector<bool> dark_;
  std::vector<Edge> edges_;
  std::vector<std::pair<double, int>> crossings_;
};

// Draws the file both ways over the frame of our extent and counts the pixels that agree.
Comparison CompareWithGerbv(const std::string& path) {
  Comparison result;
  const Artwork art = ReadGerber(ReadFile(path), path);
  const Box& box = art.frame.empty ? art.extent : art.frame;
  const double dpi = kDpi;
  const double scale = dpi / kMmPerInch;
  result.width = static_cast<int>(std::lround(box.Width() * scale));
  result.height = static_cast<int>(std::lround(box.Height() * scale));

  platform::testing::TempDir dir;
  const std::string png = dir / "gerbv.png";
  // gerbv frames its picture by the image's extent, top left at (min x, max y); its -O
  // option takes no negative origin, so the frame is left to it and must be ours too.
  const std::string command = "gerbv -x png -B 0 -D " + std::to_string(static_cast<int>(dpi)) +
                              " --foreground=#000000FF --background=#FFFFFF -o '" + png + "' '" + path +
                              "' > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    result.error = "gerbv failed: " + command;
    return result;
  }
  const platform::testing::DecodedPng theirs = platform::testing::PythonDecodePngFile(png);
  if (!theirs.ok) {
    result.error = "gerbv's PNG: " + theirs.error;
    return result;
  }
  if (std::abs(theirs.width - result.width) > 1 || std::abs(theirs.height - result.height) > 1) {
    result.error = "gerbv's frame is " + std::to_string(theirs.width) + "x" + std::to_string(theirs.height) +
                   ", ours " + std::to_string(result.width) + "x" + std::to_string(result.height);
    return result;
  }
  // gerbv's picture is cut to whole pixels at its top: the extent's bottom left corner is
  // the picture's, and its top lies a fraction of a pixel above or below the extent's.
  GridSampler ours(theirs.width, theirs.height, scale, {box.minX, box.minY + theirs.height / scale});
  for (const Shape& s : art.shapes) ours.Paint(s);
  // gerbv's pictures are not anti-aliased: its pixels are all 0 or 255, and where an edge
  // crosses a pixel it decides by its own rule. Pixels an edge of ours crosses are left out.
  constexpr int kAllPoints = GridSampler::kSamples * GridSampler::kSamples;
  long solid = 0, agree = 0;
  for (int y = 0; y < theirs.height; ++y) {
    for (int x = 0; x < theirs.width; ++x) {
      const int points = ours.DarkPoints(x, y);
      if (points != 0 && points != kAllPoints) continue;
      ++solid;
      const bool theirsDark = theirs.pixels[(static_cast<size_t>(y) * theirs.width + x) * theirs.channels] < kHalf;
      if (theirsDark == (points == kAllPoints)) ++agree;
    }
  }
  result.agreement = solid == 0 ? 0 : static_cast<double>(agree) / static_cast<double>(solid);
  return result;
}

class GerbvExamplesSlow : public ::testing::TestWithParam<const char*> {};

TEST_P(GerbvExamplesSlow, AgreesWithGerbv) {
  SKIP_WITHOUT_PYTHON();
  const std::string path = std::string(kExamples) + GetParam();
  if (!HaveGerbv() || !std::filesystem::exists(path)) GTEST_SKIP() << "gerbv or its examples are not installed";
  const Comparison c = CompareWithGerbv(path);
  ASSERT_TRUE(c.error.empty()) << c.error;
  EXPECT_GE(c.agreement, kRequiredAgreement) << GetParam() << " " << c.width << "x" << c.height;
  std::printf("%-60s %dx%d agreement %.4f%%\n", GetParam(), c.width, c.height, 100 * c.agreement);
}

// gerbv's Gerber examples. Those left out differ where gerbv does not follow the file (see
// GerbvDiffers): uwe's outline is drawn with a zero-size aperture, which gerbv paints as a
// hairline; cslk (silk), protel-pnp's GTL (a copper pour hatched with thin lines), the orcad
// files and Mentor-BoardStation's are mostly thin draws, which gerbv moves onto whole pixels
// (98.6-99.5% of the pixels here, where a pixel counts as solid when all its samples agree).
INSTANTIATE_TEST_SUITE_P(Files, GerbvExamplesSlow,
                         ::testing::Values("am-test/am-test.gbx", "amacro-ref/1.grb", "amacro-ref/full-ex.grb",
                                           "amacro-ref/jj1.grb", "dan/top_sr.gbx", "eaglecad1/top-cop.gbx",
                                           "ekf2/l1.grb", "ekf2/stp0.grb", "exposure/example.grb",
                                           "hellboard/hellboard.back.gbr", "jj/l1-3.grb",
                                           "nollezappare/EtchLayer2Bottom.gdo", "polarity/6_vbat.gbr",
                                           "thermal/dsp.GP1", "trailing/cd1r2.1_sieb1.off"));

// Where gerbv draws what the file does not say, our picture keeps to the file. Each case is
// a small file, a point, whether the file paints it and whether gerbv does, and why gerbv's
// picture is not the file's. Our side is always checked; gerbv's where it is installed, so
// that a gerbv that changes its ways is noticed.
// Flashes at (0, 0) and (1, 1) inch, so that ours and gerbv's pictures have one frame.
#define CORNERS "%ADD11C,0.01*%D11*X0Y0D03*X10000Y10000D03*"

TEST(GerbvDiffers, WhereGerbvDoesNotFollowTheFile) {
  enum class Cover { Empty, Edge, Full };
  struct Case {
    const char* why;
    const char* body;  // a Gerber file after %FSLAX24Y24*%%MOIN*%, or a whole drill file
    int dpi;
    Point inch;        // the pixel looked at holds this point
    Cover ours;
    bool gerbvPaints;
    bool drill = false;
  };
  const Case cases[] = {
      {"A zero-size aperture makes no image, yet gerbv draws its draws as a hairline a pixel wide.",
       "%ADD10C,0.1*%%ADD11C,0*%D10*X0Y0D03*X10000Y10000D03*D11*X0Y5000D02*X10000Y5000D01*", 300,
       {0.5, 0.5}, Cover::Empty, true},
      {"A rectangle along an arc sweeps its own shape, 0.04 inch across where the arc runs along x; "
       "gerbv strokes every arc with a round pen.",
       "%ADD10R,0.1X0.04*%D10*G75*X10000Y0D02*G03X0Y10000I-10000J0D01*", 300,
       {0.0845, 0.9665}, Cover::Empty, true},
      {"An obround 0.1 x 0.04 inch drawn along x leaves a band 0.04 inch high; gerbv draws it with "
       "a round pen 0.1 inch wide.",
       "%ADD10O,0.1X0.04*%%ADD11C,0.01*%D11*X0Y-1000D03*X10000Y1000D03*D10*X2000Y0D02*X8000Y0D01*", 300,
       {0.5, 0.035}, Cover::Empty, true},
      {"A draw 0.01 inch wide about y = 0.05 inch covers y 0.045 to 0.055, its edges across the middle "
       "of two pixel rows; gerbv moves thin draws onto whole pixels, here half a pixel down, and paints "
       "the whole row the bottom edge halves.",
       "%ADD10C,0.01*%%ADD11C,0.001*%D11*X0Y0D03*X10000Y1000D03*D10*X1000Y500D02*X9000D01*", 300,
       {0.5, 0.0445}, Cover::Edge, true},
      {"A flash lies where the file puts it: a 0.03 inch square at x = 0.405 inch covers pixels 39 to 41 "
       "at 100 dpi. gerbv moves each flash onto a whole pixel, here half a pixel right, and paints no pixel "
       "an edge then halves: pixels 40 and 41 only. A shape that fills its picture loses a row or a column "
       "so, which is most of what small pictures disagree on.",
       "%ADD12R,0.02X0.02*%D12*X100Y100D03*X9900Y9900D03*%ADD10R,0.03X0.03*%D10*X4050Y5000D03*", 100,
       {0.395, 0.5}, Cover::Full, false},
      {"A drill file routes a slot: G00 to its start, M15 down, G01 along, M16 up; gerbv knows none "
       "of these commands and leaves the slot out.",
       "M48\nINCH,TZ\nT1C0.02\nT2C0.05\n%\nT1\nX0Y0\nX10000Y10000\nT2\nG00X2000Y5000\nM15\n"
       "G01X8000Y5000\nM16\nM30\n", 100, {0.5, 0.5}, Cover::Full, false, true},
      {"A drill file sizes its tool 0 at 0.006 inch; gerbv refuses a size for T0 and draws its holes "
       "0.02 inch wide here.",
       "M48\nINCH,LZ\nT0C0.006\nT1C0.02\n%\nT1\nX0Y0\nX1.0Y1.0\nT0\nX0.5Y0.5\nM30\n", 1000, {0.507, 0.5},
       Cover::Empty, true, true},
      {"A circle primitive at (0.3, 0) turned 90 degrees lies at (0, 0.3) of the macro; gerbv leaves "
       "the circle where it was, unturned.",
       CORNERS "%AMCR*1,1,0.2,0.3,0,90*%%ADD10CR*%D10*X5000Y5000D03*", 300, {0.5, 0.8}, Cover::Full, false},
      {"A polygon primitive turns about the macro's origin, so one centred at (0.3, 0) turned 90 degrees "
       "lies at (0, 0.3); gerbv turns it about its own centre.",
       CORNERS "%AMPR*5,1,4,0.3,0,0.2,90*%%ADD10PR*%D10*X5000Y5000D03*", 300, {0.5, 0.8}, Cover::Full, false},
      {"A vector line with exposure off erases what the macro drew before it; gerbv paints it dark.",
       CORNERS "%AMLX*20,1,0.1,-0.2,0,0.2,0,0*20,0,0.04,0,-0.2,0,0.2,0*%%ADD10LX*%D10*X5000Y5000D03*", 300,
       {0.5, 0.5}, Cover::Empty, true},
      {"Parentheses come first: ($1+$2)x2 with 0.1 and 0.05 is a diameter of 0.3 inch; gerbv "
       "makes it 0.2.",
       CORNERS "%AMPAREN*1,1,($1+$2)x2,0,0*%%ADD10PAREN,0.1X0.05*%D10*X5000Y5000D03*", 300, {0.63, 0.5},
       Cover::Full, false},
      {"A macro may be named by one letter; gerbv reads no aperture from such a macro and flashes nothing.",
       CORNERS "%AMQ*1,1,0.2,0,0*%%ADD10Q*%D10*X5000Y5000D03*", 300, {0.5, 0.5}, Cover::Full, false},
      {"LR turns the aperture of the flashes after it, so a 0.4 x 0.1 rectangle turned 90 degrees stands "
       "0.4 inch high; gerbv does not know LR (nor LM and LS) and flashes it lying.",
       CORNERS "%ADD10R,0.4X0.1*%%LR90*%D10*X5000Y5000D03*", 300, {0.5, 0.65}, Cover::Full, false},
      {"LS scales the aperture of the flashes after it, so a 0.1 inch circle at scale 2 is 0.2 inch "
       "across; gerbv ignores LS.",
       CORNERS "%LS2*%%ADD10C,0.1*%D10*X5000Y5000D03*", 300, {0.58, 0.5}, Cover::Full, false},
      {"A block aperture (AB) flashed at (0.5, 0.5) puts its circle, defined at (0.25, 0.25), at (0.75, "
       "0.75); gerbv does not know AB and draws the block's contents where they were defined.",
       CORNERS "%ABD20*%%ADD21C,0.1*%D21*X2500Y2500D03*%AB*%D20*X5000Y5000D03*", 300, {0.75, 0.75},
       Cover::Full, false},
      {"ASAYBX puts the file's Y on the picture's X axis and its X on the Y axis, so a 0.3 x 0.1 "
       "rectangle at (0.3, 0.6) stands 0.3 high at (0.6, 0.3); gerbv also turns the signs of both and "
       "draws it at (0.4, 0.7) of this frame.",
       "%ASAYBX*%" CORNERS "%ADD10R,0.3X0.1*%D10*X3000Y6000D03*", 300, {0.6, 0.4}, Cover::Full, false},
      {"An outline primitive may have any number of points; gerbv keeps at most 102 parameters of a "
       "macro, drops the last points of this 52-point circle and leaves a wedge of it out.",
       CORNERS "%AMBIG*4,1,52,"
       "0.3,0,0.298,0.036,0.291,0.072,0.281,0.106,0.266,0.139,0.247,0.17,0.225,0.199,0.199,0.225,0.17,0."
       "247,0.139,0.266,0.106,0.281,0.072,0.291,0.036,0.298,-0,0.3,-0.036,0.298,-0.072,0.291,-0.106,0.28"
       "1,-0.139,0.266,-0.17,0.247,-0.199,0.225,-0.225,0.199,-0.247,0.17,-0.266,0.139,-0.281,0.106,-0.29"
       "1,0.072,-0.298,0.036,-0.3,-0,-0.298,-0.036,-0.291,-0.072,-0.281,-0.106,-0.266,-0.139,-0.247,-0.1"
       "7,-0.225,-0.199,-0.199,-0.225,-0.17,-0.247,-0.139,-0.266,-0.106,-0.281,-0.072,-0.291,-0.036,-0.2"
       "98,-0,-0.3,0.036,-0.298,0.072,-0.291,0.106,-0.281,0.139,-0.266,0.17,-0.247,0.199,-0.225,0.225,-0"
       ".199,0.247,-0.17,0.266,-0.139,0.281,-0.106,0.291,-0.072,0.298,-0.036,0.3,0,0*%%ADD10BIG*%D10*X50"
       "00Y5000D03*", 300,
       {0.697, 0.465}, Cover::Full, false},
  };
  const bool gerbv = HaveGerbv() && platform::testing::kHavePython;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string file = c.drill ? std::string(c.body) : std::string("%FSLAX24Y24*%%MOIN*%") + c.body + "M02*\n";
    const std::string name = c.drill ? "t.drl" : "t.gbr";
    const Artwork art = c.drill ? ReadExcellon(file, name) : ReadGerber(file, name);
    const Raster ours = RenderLayer(art, c.dpi);
    const LayerFrame frame = FrameLayer(art.frame.empty ? art.extent : art.frame, c.dpi);
    const PixelPoint at = frame.transform.Map({c.inch.x * kMmPerInch, c.inch.y * kMmPerInch});
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    ASSERT_TRUE(x >= 0 && y >= 0 && x < ours.Width() && y < ours.Height());
    const uint8_t cover = ours.At(x, y);
    EXPECT_EQ(cover == 0 ? Cover::Empty : cover == Raster::kFull ? Cover::Full : Cover::Edge, c.ours) << int(cover);
    if (!gerbv) continue;
    platform::testing::TempDir dir;
    const std::string gerber = dir / name, png = dir / "t.png";
    std::ofstream(gerber, std::ios::binary) << file;
    const std::string command = "gerbv -x png -B 0 -D " + std::to_string(c.dpi) +
                                " --foreground=#000000FF --background=#FFFFFF -o '" + png + "' '" + gerber +
                                "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const platform::testing::DecodedPng theirs = platform::testing::PythonDecodePngFile(png);
    ASSERT_TRUE(theirs.ok) << theirs.error;
    ASSERT_EQ(theirs.width, ours.Width());
    ASSERT_EQ(theirs.height, ours.Height());
    const bool theirsDark = theirs.pixels[(static_cast<size_t>(y) * theirs.width + x) * theirs.channels] < kHalf;
    EXPECT_EQ(theirsDark, c.gerbvPaints);
  }
}

#undef CORNERS

// Whole files that gerbv gets wrong: it stops, reads no image, or draws outside the file's
// extent. Ours draws a point the file paints; gerbv's failure is checked where it is
// installed, so that a gerbv that learns them is noticed and the case can move to the
// comparisons.
TEST(GerbvDiffers, FilesGerbvGetsWrongWhole) {
  enum class Gerbv { Stops, DrawsNothing, OtherFrame };
  struct Case {
    const char* why;
    const char* name;
    const char* file;
    Point inch;  // ours paints the pixel that holds this point
    Gerbv gerbv;
  };
  const Case cases[] = {
      {"A unary minus before a variable (-$1) is an expression of a macro; gerbv stops on it "
       "(\"Tried to pop an empty stack\").",
       "t.gbr", "%FSLAX24Y24*%%MOIN*%%AMNEG*$2=-$1+0.3*1,1,$2,0,0*%%ADD10NEG,0.1*%D10*X5000Y5000D03*M02*\n",
       {0.5, 0.5}, Gerbv::Stops},
      {"An Allegro drill tape has no M48 header: its tools are in comments and its coordinates in "
       "the default format; gerbv does not take it for a drill file (\"Unknown file type\").",
       "t.drl",
       ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;FILE  : a.drl\n;T01 Holesize 1. = 40.000000 Tolerance = "
       "+0.0/-0.0 PLATED MILS Quantity = 2\nT01\nX002500Y002500\nX010000Y002500\nM30\n",
       {0.25, 0.25}, Gerbv::DrawsNothing},
      {"INCH,LZ keeps the leading zeros and may leave trailing ones out, so in the format the file "
       "states (;FILE_FORMAT=2:3, as Protel and Altium write it) X0152 is 1.52 inch and Y00455 0.455; "
       "gerbv reads such numbers from the right, 0.152 inch, and so puts the holes of gerbv's own "
       "protel-pnp example beside their pads.",
       "t.drl", "M48\n;FILE_FORMAT=2:3\nINCH,LZ\nT1C0.020\n%\nT01\nX0152Y00455\nX03035Y0166\nM30\n",
       {1.52, 0.455}, Gerbv::OtherFrame},
      {"In single-quadrant mode (G74) the arc's offsets carry no sign, and some writers sign them "
       "anyway: the centre is still the one within a quarter turn, here (0.5, 0.5). gerbv takes the "
       "signs for directions and draws the arcs elsewhere, outside the file's extent.",
       "t.gbr",
       "%FSLAX24Y24*%%MOIN*%%ADD11C,0.01*%D11*X0Y0D03*X10000Y10000D03*%ADD10C,0.03*%D10*G74*X9000Y5000D02*"
       "G03X5000Y9000I-4000J0D01*X3000Y7000D02*G02X5000Y5000I0J-2000D01*M02*\n",
       {0.5 + 0.2 * std::numbers::sqrt2, 0.5 + 0.2 * std::numbers::sqrt2}, Gerbv::OtherFrame},
  };
  const bool gerbv = HaveGerbv() && platform::testing::kHavePython;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const bool drill = std::string(c.name).ends_with(".drl");
    const Artwork art = drill ? ReadExcellon(c.file, c.name) : ReadGerber(c.file, c.name);
    const Raster ours = RenderLayer(art, 300);
    const LayerFrame frame = FrameLayer(art.frame.empty ? art.extent : art.frame, 300);
    const PixelPoint at = frame.transform.Map({c.inch.x * kMmPerInch, c.inch.y * kMmPerInch});
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    ASSERT_TRUE(x >= 0 && y >= 0 && x < ours.Width() && y < ours.Height());
    EXPECT_EQ(ours.At(x, y), Raster::kFull);
    if (!gerbv) continue;
    platform::testing::TempDir dir;
    const std::string path = dir / c.name, png = dir / "t.png";
    std::ofstream(path, std::ios::binary) << c.file;
    const std::string command = "gerbv -x png -B 0 -D 300 --foreground=#000000FF --background=#FFFFFF -o '" + png +
                                "' '" + path + "' > /dev/null 2>&1";
    const bool stopped = std::system(command.c_str()) != 0 || !std::filesystem::exists(png);
    if (c.gerbv == Gerbv::Stops) {
      EXPECT_TRUE(stopped);
      continue;
    }
    ASSERT_FALSE(stopped);
    const platform::testing::DecodedPng theirs = platform::testing::PythonDecodePngFile(png);
    ASSERT_TRUE(theirs.ok) << theirs.error;
    if (c.gerbv == Gerbv::OtherFrame) {
      EXPECT_TRUE(theirs.width != ours.Width() || theirs.height != ours.Height());
      continue;
    }
    long theirsDark = 0;
    for (size_t i = 0; i < static_cast<size_t>(theirs.width) * theirs.height; ++i) {
      theirsDark += theirs.pixels[i * theirs.channels] < kHalf;
    }
    EXPECT_EQ(theirsDark, 0) << "gerbv drew " << theirsDark << " dark pixels";
  }
}

}  // namespace
}  // namespace artwork
