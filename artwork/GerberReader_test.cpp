// The focus of this file is the geometry the Gerber reader makes: each small file of the
// table must give exactly the listed shapes (polarity and exact area, arcs included), and
// the extent, strokes and notes that go with them.
#include "artwork/GerberReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "artwork/BasicContours.h"
#include "artwork/ContourArea.h"
#include "artwork/GeometryBudget.h"
#include "artwork/GerberError.h"
#include "artwork/MacroExposure.h"
#include "artwork/PlaneTransform.h"

namespace artwork {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-9;
const std::string kMetric = "%FSLAX26Y26*%\n%MOMM*%\n";

// A small budget keeps the tests that reach it quick; GerberBounds_test checks the real one.
constexpr size_t kTestBudget = size_t{1} << 20;

Artwork Read(const std::string& text) { return ReadGerber(text, "t.gbr", kTestBudget); }

// Each shape as its area, negative for clear shapes.
std::vector<double> AreasOf(const Artwork& a) {
  std::vector<double> areas;
  for (const Shape& s : a.shapes) {
    const double area = std::fabs(SignedArea(s));
    areas.push_back(s.polarity == Polarity::Dark ? area : -area);
  }
  return areas;
}

// The area of {x >= h, y >= h, x^2 + y^2 <= r^2}: one quarter of a thermal's outer disc.
double QuarterBeyondCross(double r, double h) {
  if (r * r <= 2 * h * h) return 0;
  const auto f = [r](double x) { return (x * std::sqrt(r * r - x * x) + r * r * std::asin(x / r)) / 2; };
  const double reach = std::sqrt(r * r - h * h);
  return f(reach) - f(h) - h * (reach - h);
}

struct AreaCase {
  const char* what;
  std::string body;  // after the metric header
  std::vector<double> areas;
};

class GerberAreas : public ::testing::TestWithParam<AreaCase> {};

TEST_P(GerberAreas, ShapesHaveTheirExactAreas) {
  const AreaCase& c = GetParam();
  const std::vector<double> areas = AreasOf(Read(kMetric + c.body));
  ASSERT_EQ(areas.size(), c.areas.size()) << c.what;
  for (size_t i = 0; i < areas.size(); ++i) EXPECT_NEAR(areas[i], c.areas[i], kTolerance) << c.what << " #" << i;
}

const double kThermalQuarter = QuarterBeyondCross(1.0, 0.1) - QuarterBeyondCross(0.8, 0.1);

INSTANTIATE_TEST_SUITE_P(
    Table, GerberAreas,
    ::testing::Values(
        AreaCase{"circle", "%ADD10C,1*%\nD10*\nX0Y0D03*\n", {kPi / 4}},
        AreaCase{"circle with hole", "%ADD10C,1X0.4*%\nD10*\nX0Y0D03*\n", {kPi / 4 - kPi * 0.04}},
        AreaCase{"rectangle with hole", "%ADD10R,2X1X0.5*%\nD10*\nX0Y0D03*\n", {2 - kPi * 0.0625}},
        AreaCase{"rectangle with old rectangular hole", "%ADD10R,2X1X0.5X0.2*%\nD10*\nX0Y0D03*\n", {1.9}},
        AreaCase{"obround", "%ADD10O,2X1*%\nD10*\nX0Y0D03*\n", {1 + kPi / 4}},
        AreaCase{"upright obround", "%ADD10O,1X3*%\nD10*\nX0Y0D03*\n", {2 + kPi / 4}},
        AreaCase{"square polygon", "%ADD10P,2X4*%\nD10*\nX0Y0D03*\n", {2}},
        AreaCase{"hexagon turned, with hole", "%ADD10P,2X6X30X0.5*%\nD10*\nX0Y0D03*\n",
                 {3 * std::sqrt(3.0) / 2 - kPi * 0.0625}},
        AreaCase{"round draw", "%ADD10C,1*%\nD10*\nX0Y0D02*\nX10000000Y0D01*\n", {10 + kPi / 4}},
        AreaCase{"zero-length draw is a dot", "%ADD10C,1*%\nD10*\nX0Y0D02*\nD01*\n", {kPi / 4}},
        AreaCase{"square draw along x", "%ADD10R,1X1*%\nD10*\nX0Y0D02*\nX10000000Y0D01*\n", {11}},
        AreaCase{"square draw slanted: hexagon", "%ADD10R,1X1*%\nD10*\nX0Y0D02*\nX3000000Y4000000D01*\n",
                 {1 + 3 + 4}},
        AreaCase{"quarter arc draw", "%ADD10C,0.2*%\nD10*\nG75*\nX1000000Y0D02*\nG03X0Y1000000I-1000000J0D01*\n",
                 {kPi * (1.1 * 1.1 - 0.9 * 0.9) / 4 + kPi * 0.01}},
        AreaCase{"clockwise quarter, single quadrant", "%ADD10C,0.2*%\nD10*\nG74*\nX0Y1000000D02*\nG02X1000000Y0I0J1000000D01*\n",
                 {kPi * (1.1 * 1.1 - 0.9 * 0.9) / 4 + kPi * 0.01}},
        AreaCase{"full circle draw", "%ADD10C,0.2*%\nD10*\nG75*\nX1000000Y0D02*\nG02X1000000Y0I-1000000J0D01*\n",
                 {kPi * (1.1 * 1.1 - 0.9 * 0.9)}},
        AreaCase{"pen wider than the arc", "%ADD10C,4*%\nD10*\nG75*\nX1000000Y0D02*\nG03X-1000000Y0I-1000000J0D01*\n",
                 {kPi * 9 / 2 + 2 * kPi * 4}},  // the pie and the two ends, summed
        AreaCase{"region with an arc", "G36*\nX0Y0D02*\nG01X2000000Y0D01*\nY1000000D01*\nG75*\nG03X0I-1000000J0D01*\nG01Y0D01*\nG37*\n",
                 {2 + kPi / 2}},
        AreaCase{"region of two contours, unclosed closed", "G36*\nX0Y0D02*\nX1000000D01*\nY1000000D01*\nX0D01*\nX5000000Y0D02*\nX7000000D01*\nY2000000D01*\nG37*\n",
                 {1, 2}},
        AreaCase{"dark then clear", "%ADD10C,1*%\nD10*\nX0Y0D03*\n%LPC*%\nX0Y0D03*\n%LPD*%\n", {kPi / 4, -kPi / 4}},
        AreaCase{"scale and rotation of the aperture", "%ADD10R,2X1*%\n%LS2*%\n%LR30*%\nD10*\nX0Y0D03*\n", {8}},
        AreaCase{"macro: variables and expressions",
                 "%AMSQ*$3=$1x0.5*21,1,$1,($3+$2)-(-$2)x2/2,0,0*%\n%ADD10SQ,2X0.25*%\nD10*\nX0Y0D03*\n",
                 {2 * 1.5}},  // (1 + 0.25) - (-0.25 x 2 / 2)
        AreaCase{"macro: lines, outline, polygon",
                 "%AMLINES*20,1,0.5,0,0,4,0,90*21,1,2,1,5,5,45*22,1,1,1,0,0,0*4,1,3,0,0,2,0,0,2,0,0,30*5,1,4,0,0,2,0*%\n"
                 "%ADD10LINES*%\nD10*\nX0Y0D03*\n",
                 {2, 2, 1, 2, 2}},
        AreaCase{"macro: thermal", "%AMT*7,0,0,2,1.6,0.2,20*%\n%ADD10T*%\nD10*\nX0Y0D03*\n",
                 {kThermalQuarter, kThermalQuarter, kThermalQuarter, kThermalQuarter}},
        AreaCase{"macro: moire", "%AMM*6,0,0,4,0.5,0.5,5,0.1,5,0*%\n%ADD10M*%\nD10*\nX0Y0D03*\n",
                 {kPi * (4 - 2.25), kPi * (1 - 0.25), 0.5, 0.5}},
        AreaCase{"step and repeat", "%ADD10C,1*%\nD10*\n%SRX2Y3I5J5*%\nX0Y0D03*\n%SR*%\n",
                 std::vector<double>(6, kPi / 4)},
        AreaCase{"block flashed clear toggles its polarities",
                 "%ADD10C,1*%\n%ABD20*%\nD10*\nX0Y0D03*\n%LPC*%\nX0Y0D03*\n%AB*%\n%LPC*%\nD20*\nX0Y0D03*\n",
                 {-kPi / 4, kPi / 4}}));

TEST(GerberReader, MacroExposureOffTakesAwayOnlyFromTheMacro) {
  // A donut (dark circle, clear centre) and a thermal cross cut by clear bars that reach
  // beyond its ring, flashed over a dark square: the square must show through the cuts.
  const Artwork a = Read(kMetric +
                         "%AMDONUT*1,1,2,0,0*1,0,1,0,0*21,0,0.2,2.4,0,0,0*%\n%ADD10DONUT*%\n%ADD11R,3X3*%\n"
                         "D11*\nX0Y0D03*\nD10*\nX0Y0D03*\n");
  ASSERT_EQ(a.shapes.size(), 2u);
  EXPECT_EQ(a.shapes[1].polarity, Polarity::Dark);
  // The ring without the two pieces the bar takes from it.
  const double ring = kPi * (1 - 0.25);
  const double cut = 2 * 0.2 * 0.5;  // two stretches of the bar across the ring, nearly straight
  EXPECT_NEAR(std::fabs(SignedArea(a.shapes[1])), ring - cut, 2e-3);
  EXPECT_LT(std::fabs(SignedArea(a.shapes[1])), ring - cut + 1e-12 + 2e-3);
}

TEST(GerberReader, MacroExposureOffBeforeAnythingDarkCostsNothing) {
  // A clear metre-wide circle before anything dark takes nothing away and costs no sweep;
  // swept, its 3000 edges alone would pass the test budget's work.
  const Artwork big = Read(kMetric + "%AMBIG*1,0,1000,0,0*1,1,1,0,0*%\n%ADD10BIG*%\nD10*\nX0Y0D03*\n");
  ASSERT_EQ(big.shapes.size(), 1u);
  EXPECT_NEAR(std::fabs(SignedArea(big.shapes[0])), kPi / 4, 1e-3);
}

TEST(MacroExposure, SweepStopsAtItsWork) {
  // Forty bars through one point cross each other 3120 times, a slab of the sweep at every
  // crossing, and a clear circle takes their centre: the sweep takes the work it needs from
  // what is left, or stops before it starts when that is not enough.
  std::vector<Shape> primitives;
  for (int k = 0; k < 40; ++k) {
    const double a = kPi * k / 40;
    Shape bar;
    Path p = RectanglePath({0, 0}, 10, 0.1);
    PlaneTransform::Rotation(a * 180 / kPi).Apply(p);
    bar.contours.push_back(p);
    primitives.push_back(bar);
  }
  Shape centre;
  centre.polarity = Polarity::Clear;
  centre.contours.push_back(CirclePath({0, 0}, 0.5));
  primitives.push_back(centre);

  size_t plenty = size_t{1} << 40;
  const Shape exposed = ResolveExposure(primitives, plenty);
  const size_t used = (size_t{1} << 40) - plenty;
  EXPECT_GT(used, 3120u * 160);  // every slab looks at the bars' edges
  const double area = std::fabs(SignedArea(exposed));
  EXPECT_GT(area, 40 * 10 * 0.1 * 0.6);
  EXPECT_LT(area, 40 * 10 * 0.1 - kPi * 0.25 + 0.1);

  size_t tooLittle = used - 1;
  EXPECT_THROW(ResolveExposure(primitives, tooLittle), GerberFault);
  EXPECT_EQ(tooLittle, used - 1);
}

TEST(GerberReader, PlacesFlashesDrawsAndRepeatsWhereTheFileSays) {
  struct Case {
    const char* what;
    std::string text;
    Box extent;
  };
  const std::vector<Case> cases = {
      {"inch, trailing zeros kept", "%FSTAX24Y24*%%MOIN*%%ADD10C,0.1*%D10*X01Y02D03*", {25.4 - 1.27, 50.8 - 1.27, 25.4 + 1.27, 50.8 + 1.27, false}},
      {"incremental format", "%FSLIX23Y23*%%MOMM*%%ADD10C,1*%D10*X1000Y1000D03*X1000Y0D03*", {0.5, 0.5, 2.5, 1.5, false}},
      {"G91 and G70 of old files", "%FSLAX23Y23*%G70*G91*%ADD10C,0.1*%D10*X1000Y0D03*X1000Y0D03*", {25.4 - 1.27, -1.27, 50.8 + 1.27, 1.27, false}},
      {"step and repeat", "%FSLAX26Y26*%%MOMM*%%ADD10C,1*%D10*%SRX3Y2I10J20*%X0Y0D03*%SR*%", {-0.5, -0.5, 20.5, 20.5, false}},
      {"mirroring of the aperture", "%FSLAX26Y26*%%MOMM*%%AMTRI*4,1,3,0,0,2,0,0,1,0,0,0*%%ADD10TRI*%%LMX*%D10*X0Y0D03*", {-2, 0, 0, 1, false}},
      {"old image offset, mirror, rotation", "%FSLAX26Y26*%%MOMM*%%OFA1B0*%%ADD10R,2X1*%D10*X0Y0D03*", {0, -0.5, 2, 0.5, false}},
      {"old image rotation", "%FSLAX26Y26*%%MOMM*%%IR90*%%ADD10R,2X1*%D10*X0Y0D03*", {-0.5, -1, 0.5, 1, false}},
      {"old axis swap", "%FSLAX26Y26*%%MOMM*%%ASAYBX*%%ADD10R,2X1*%D10*X3000000Y0D03*", {-0.5, 2, 0.5, 4, false}},
      {"old modal draw", "%FSLAX26Y26*%%MOMM*%%ADD10C,1*%G54D10*X0Y0D02*X5000000Y0D01*X5000000Y5000000*", {-0.5, -0.5, 5.5, 5.5, false}},
  };
  for (const Case& c : cases) {
    const Artwork a = Read(c.text);
    EXPECT_NEAR(a.extent.minX, c.extent.minX, 1e-9) << c.what;
    EXPECT_NEAR(a.extent.minY, c.extent.minY, 1e-9) << c.what;
    EXPECT_NEAR(a.extent.maxX, c.extent.maxX, 1e-9) << c.what;
    EXPECT_NEAR(a.extent.maxY, c.extent.maxY, 1e-9) << c.what;
  }
}

TEST(GerberReader, StrokesAreTheCentreLinesOfDarkDrawsJoinedWhereTheyMeet) {
  const Artwork a = Read(kMetric +
                         "%ADD10C,0.5*%%ADD11R,0.3X2*%D10*X0Y0D02*X1000000Y0D01*Y1000000D01*"
                         "D11*X5000000Y0D01*%LPC*%D10*X0Y0D01*");
  ASSERT_EQ(a.strokes.size(), 2u);
  EXPECT_EQ(a.strokes[0].width, 0.5);
  EXPECT_EQ(a.strokes[0].path.segments.size(), 2u);
  EXPECT_EQ(a.strokes[1].width, 0.3);
  EXPECT_EQ(a.strokes[1].path.start, (Point{1, 1}));
  EXPECT_EQ(a.shapes.size(), 4u);
}

// SF scales the whole image, apertures included, as gerbv does; with unequal factors a
// round flash becomes an ellipse and a round draw a stretched band.
TEST(GerberReader, OldScaleFactorsStretchTheImage) {
  struct Case {
    const char* what;
    std::string text;
    Box extent;
    double area;
  };
  const Case cases[] = {
      {"the same on both axes", "%FSLAX26Y26*%%MOMM*%%SFA2B2*%%ADD10R,2X1*%D10*X1000000Y0D03*", {0, -1, 4, 1, false}, 8},
      {"X twice, Y as it is", "%FSLAX26Y26*%%MOMM*%%SFA2B1*%%ADD10C,1*%D10*X1000000Y0D03*", {1, -0.5, 3, 0.5, false},
       kPi * 1 * 0.5},
      {"a draw stretched along it", "%FSLAX26Y26*%%MOMM*%%SFA1B3*%%ADD10C,1*%D10*X0Y0D02*Y1000000D01*",
       {-0.5, -1.5, 0.5, 4.5, false}, (1 + kPi * 0.25) * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Artwork a = Read(c.text);
    ASSERT_EQ(a.shapes.size(), 1u);
    // Arcs under a stretch are chords within half a micrometre of the ellipse: the area lost
    // is about two thirds of that depth along the perimeter.
    EXPECT_NEAR(a.extent.minX, c.extent.minX, 1e-3);
    EXPECT_NEAR(a.extent.minY, c.extent.minY, 1e-3);
    EXPECT_NEAR(a.extent.maxX, c.extent.maxX, 1e-3);
    EXPECT_NEAR(a.extent.maxY, c.extent.maxY, 1e-3);
    EXPECT_NEAR(std::fabs(SignedArea(a.shapes[0])), c.area, 2e-3);
    ASSERT_EQ(a.notes.size(), 1u);
    EXPECT_EQ(a.notes[0].text, "旧命令 SF：图像已缩放");
  }
}

TEST(GerberReader, RegionsAreMarkedSoThatTheirPiecesJoinWithoutSeams) {
  const Artwork a = Read(kMetric + "%ADD10C,1*%D10*X0Y0D03*G36*X0Y0D02*X1000000D01*Y1000000D01*G37*"
                                   "%SRX2Y1I3J0*%G36*X0Y0D02*X1000000D01*Y1000000D01*G37*%SR*%");
  ASSERT_EQ(a.shapes.size(), 4u);
  EXPECT_FALSE(a.shapes[0].region) << "a flash";
  EXPECT_TRUE(a.shapes[1].region);
  EXPECT_TRUE(a.shapes[2].region && a.shapes[3].region) << "copies of a step and repeat";
}

TEST(GerberReader, NegativeImageIsADarkBoxWithTheShapesTurned) {
  const Artwork a = Read("%FSLAX26Y26*%%MOMM*%%IPNEG*%%ADD10R,2X1*%D10*X0Y0D03*X4000000Y0D03*");
  ASSERT_EQ(a.shapes.size(), 3u);
  EXPECT_EQ(a.shapes[0].polarity, Polarity::Dark);
  EXPECT_NEAR(SignedArea(a.shapes[0]), 6, kTolerance);
  EXPECT_EQ(a.shapes[1].polarity, Polarity::Clear);
  EXPECT_EQ(a.notes.size(), 1u);
}

TEST(GerberReader, SaysWhatItAssumedWhereTheFileIsSilent) {
  const Artwork a = Read("%ADD10C,0.01*%\nD10*\nX10000Y10000D03*\nM02*\n");
  ASSERT_EQ(a.notes.size(), 2u);
  EXPECT_EQ(a.notes[0].line, 1);
  EXPECT_NE(a.notes[0].text.find("英寸"), std::string::npos);
  EXPECT_EQ(a.notes[1].line, 3);
  EXPECT_NE(a.notes[1].text.find("FS"), std::string::npos);
  EXPECT_NEAR(a.extent.maxX, 25.4 + 0.127, 1e-9);
}

TEST(GerberReader, AttributesCommentsAndNamesChangeNothing) {
  const std::string plain = kMetric + "%ADD10C,1*%D10*X0Y0D03*M02*";
  const std::string dressed = "G04 a comment: 50% of it, X1Y1D03 and all*\n%TF.FileFunction,Copper,L1,Top*%\n" + kMetric +
                              "%INTop Copper*%%LNCOPPER*%%TA.AperFunction,SMDPad*%%ADD10C,1*%%TD*%\n"
                              "%TO.N,GND*%D10*X0Y0D03*%TD.N*%M02*";
  EXPECT_EQ(AreasOf(Read(plain)), AreasOf(Read(dressed)));
  EXPECT_TRUE(Read(dressed).notes.empty());
}

TEST(GerberReader, StopsAtTheEndOfTheProgram) {
  EXPECT_EQ(Read(kMetric + "%ADD10C,1*%D10*X0Y0D03*M02*\x01\x02 anything after").shapes.size(), 1u);
}

struct ErrorCase {
  const char* what;
  std::string text;
  std::string message;
};

TEST(GerberReader, NamesTheFileAndLineOfWhatItCannotRead) {
  const std::vector<ErrorCase> cases = {
      {"bad bytes", kMetric + "%ADD10C,1*%\n\x01\x02garbage*", "t.gbr 第 4 行：无法识别的命令：\x01\x02garbage"},
      {"undefined aperture", kMetric + "D11*\nX0Y0D03*", "t.gbr 第 4 行：未定义的光圈 D11"},
      {"aperture whose definition cannot be read", kMetric + "%ADD10C,abc*%\nD10*\nX0Y0D03*",
       "t.gbr 第 5 行：未定义的光圈 D10（第 3 行的定义无法读取：数值无法识别：abc）"},
      {"absurd coordinate", kMetric + "%ADD10C,1*%D10*\nX99999999999Y0D03*", "t.gbr 第 4 行：坐标超出 ±10 米：99999999999"},
      {"absurd aperture", kMetric + "%ADD10C,100000*%", "t.gbr 第 3 行：光圈尺寸超出 ±10 米"},
      {"open block of %", kMetric + "\n%ADD10C,1*\nD10*", "t.gbr 第 4 行：以 % 开始的命令没有结束的 %"},
      {"unknown macro", kMetric + "%ADD10NOPE,1*%", "t.gbr 第 3 行：光圈定义用到未定义的宏 NOPE"},
      {"macro divides by zero", kMetric + "%AMZ*1,1,1/0,0,0*%\n%ADD10Z*%", "t.gbr 第 4 行：表达式的值不是有限数（除以零或溢出）：1/0"},
      {"macro nests too deep", kMetric + "%AMZ*1,1," + std::string(200, '(') + "1" + std::string(200, ')') + ",0,0*%\n%ADD10Z*%",
       "t.gbr 第 4 行：表达式嵌套过深：" + std::string(60, '(')},
      {"too few macro parameters", kMetric + "%AMZ*7,0,0,2*%\n%ADD10Z*%", "t.gbr 第 4 行：宏图元 7 需要 6 个参数，只有 3 个"},
      {"too many repeats", kMetric + "%SRX10000000Y1I1J1*%", "t.gbr 第 3 行：重复次数（SR）应为 1 到 1000000 的整数"},
      {"repeats beyond the budget", kMetric + "%ADD10C,1*%D10*\n%SRX1000000Y1000000I0.00001J0.00001*%\nX0Y0D03*\n%SR*%",
       "t.gbr 第 6 行：图形超过读取上限 1 MiB（文件过大，或重复、块光圈展开得过多）"},
      {"flash in a region", kMetric + "%ADD10C,1*%D10*G36*\nX0Y0D03*", "t.gbr 第 4 行：区域（G36）内不能闪光（D03）"},
      {"unknown D code", kMetric + "\nD07*", "t.gbr 第 4 行：无法识别的 D 代码 D7"},
  };
  for (const ErrorCase& c : cases) {
    try {
      Read(c.text);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const GerberError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.what;
    }
  }
}

TEST(GerberReader, ALargeFileStaysWithinItsBudgetOrStopsAtIt) {
  std::string text = kMetric + "%ADD10C,0.2*%D10*X0Y0D02*\n";
  for (int i = 0; i < 40000; ++i)
    text.append("X").append(std::to_string(i * 1000 % 7777777)).append("Y").append(std::to_string(i * 37)).append("D01*\n");
  const size_t budget = size_t{16} << 20;
  const Artwork a = ReadGerber(text, "big.gbr", budget);
  EXPECT_EQ(a.shapes.size(), 40000u);
  const size_t held = GeometryBytes(a.shapes, a.strokes);
  EXPECT_LE(held, budget);
  EXPECT_GT(held, budget / 4);  // the count is of the geometry itself, not a loose guess
  // A round aperture's draw is kept by its centre line: a shape and a stroke's segment,
  // not an outline of arcs (which took over 300 bytes a draw).
  EXPECT_LE(held / a.shapes.size(), sizeof(Shape) + sizeof(Segment) + sizeof(Stroke));
  try {
    ReadGerber(text, "big.gbr", held / 2);
    ADD_FAILURE() << "no error";
  } catch (const GerberError& e) {
    EXPECT_TRUE(e.Message().starts_with("big.gbr 第 ")) << e.Message();
    EXPECT_NE(e.Message().find("图形超过读取上限"), std::string::npos) << e.Message();
  }
}

TEST(GerberReader, BlocksThatFlashBlocksStopAtTheBudget) {
  // Each block flashes the one before ten times: 10^12 circles if nothing stopped it.
  std::string text = kMetric + "%ADD10C,1*%\n%ABD11*%D10*X0Y0D03*%AB*%\n";
  for (int level = 12; level < 24; ++level) {
    text.append("%ABD").append(std::to_string(level)).append("*%D").append(std::to_string(level - 1)).append("*");
    for (int k = 0; k < 10; ++k) text.append("X").append(std::to_string(k)).append("Y0D03*");
    text += "%AB*%\n";
  }
  try {
    Read(text);
    ADD_FAILURE() << "no error";
  } catch (const GerberError& e) {
    EXPECT_NE(e.Message().find("图形超过读取上限"), std::string::npos) << e.Message();
  }
}

}  // namespace
}  // namespace artwork
