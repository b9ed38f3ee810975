// The focus of this file is what the Excellon reader makes of each dialect board tools
// write: the holes (exact millimetres, diameter, slot end, plating) of small files, the
// note that says what format was assumed, the routes as strokes, and the errors that name
// the line.
#include "artwork/ExcellonReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "artwork/ExcellonError.h"

namespace artwork {
namespace {

// Holes read from decimal or scaled digits must match to the rounding of a double; inch
// expectations are written as inches times kInch, so both sides carry the same rounding.
constexpr double kTolerance = 1e-9;
constexpr double kInch = 25.4;
// One MiB, the bound that the R9999999 error case below exceeds and that its message names.
constexpr size_t kTestBudget = size_t{1} << 20;

// Every case is read as "t.drl", which is why each expected error message begins with that name.
Artwork Read(const std::string& text) { return ReadExcellon(text, "t.drl", kTestBudget); }

// An empty slotEnd means a plain drilled hole; an empty plated means the file states no plating
// for the hole's tool.
struct ExpectedHole {
  double x, y, diameter;
  std::optional<Point> slotEnd;
  std::optional<bool> plated;
};

struct DialectCase {
  const char* name;
  std::string text;
  std::vector<ExpectedHole> holes;
  // note holds the expected text of the first note only, so a case with several notes checks just
  // the one the reader puts first.
  std::string note;  // the first note, empty when there must be none
};

// The cases are built once, on the first call, and handed out by reference to each test that walks
// them.
const std::vector<DialectCase>& DialectCases() {
  static const std::vector<DialectCase> cases = {
      {"KiCad metric, decimal, tool attributes",
       "M48\n; DRILL file {KiCad 6.0.11} date 2023-05-01 10:00:00\n; FORMAT={-:-/ absolute / metric / decimal}\n"
       "; #@! TF.FileFunction,Plated,1,2,PTH\nFMAT,2\nMETRIC\n; #@! TA.AperFunction,Plated,PTH,ViaDrill\nT1C0.400\n"
       "%\nG90\nG05\nT1\nX125.0Y-80.0\nX126.5Y-80.25\nT0\nM30\n",
       {{125.0, -80.0, 0.4, {}, true}, {126.5, -80.25, 0.4, {}, true}},
       ""},
      {"metric TZ: leading zeros left out, 3:3 assumed",
       "M48\nMETRIC,TZ\nT1C0.8\n%\nT1\nX125000Y-8\nM30\n",
       {{125.0, -0.008, 0.8, {}, {}}},
       "没有写明坐标格式，按 3:3 毫米、省略前导零读取"},
      {"metric LZ with its digits in the unit line",
       "M48\nMETRIC,LZ,000.000\nT01C0.8\n%\nT01\nX0125Y-08\nM30\n",
       {{12.5, -80.0, 0.8, {}, {}}},
       ""},
      {"Altium inch LZ 2:5, plating per tool",
       "M48\n;Layer_Color=9474304\n;FILE_FORMAT=2:5\nINCH,LZ\n;TYPE=PLATED\nT1F00S00C0.03150\n;TYPE=NON_PLATED\n"
       "T2F00S00C0.12500\n%\nT01\nX011811Y017716\nT02\nX02Y0001\nM30\n",
       {{1.1811 * kInch, 1.7716 * kInch, 0.0315 * kInch, {}, true}, {2.0 * kInch, 0.01 * kInch, 0.125 * kInch, {}, false}},
       ""},
      {"Allegro tape: no header, sizes in mils in comments, 2:5 inch",
       ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;FILE  : ncdrill-1-4.drl for layers TOP and BOTTOM\n"
       ";T01 Holesize 1. = 12.0 Tolerance = +2.0/-2.0 PLATED MILS Quantity = 2\n"
       ";T02 Holesize 2. = 125.0 Tolerance = +0.0/-0.0 NON_PLATED MILS Quantity = 1\n"
       "%\nG90\nT01\nX001250Y002345\nX-00362Y001479\nT02\nX002015Y00109\nM30\n",
       {{0.125 * kInch, 0.2345 * kInch, 0.012 * kInch, {}, true},
        {-0.362 * kInch, 0.1479 * kInch, 0.012 * kInch, {}, true},
        {0.2015 * kInch, 0.109 * kInch, 0.125 * kInch, {}, false}},
       "没有写明单位、坐标格式、省略的零，按 2:5 英寸、省略后导零读取"},
      {"Allegro tool table in millimetres tells the unit",
       ";LEADER: 12\n;T01 Holesize 1. = 0.3 Tolerance = +0.0/-0.0 PLATED MM Quantity = 1\n"
       "%\nT01\nX012500Y002000\nM30\n",
       {{12.5, 2.0, 0.3, {}, true}},
       "没有写明单位、坐标格式、省略的零，按 3:3 毫米、省略后导零读取"},
      {"Allegro size beyond any drill is no size",
       ";T01 Holesize 1. = 99999999999 Tolerance = +0.0/-0.0 PLATED MILS Quantity = 1\nINCH\nT01\nX1.0Y1.0\n",
       {{kInch, kInch, 0, {}, {}}},
       "刀具 T1 没有写明直径，孔径按 0 计"},
      {"bare inch file: 2:4, leading zeros left out",
       "%\nM48\nM72\nT01C0.0236\nT02C0.0320\n%\nT01\nX1600Y1000\nT02\nX20000Y-5\nM30\n",
       {{0.16 * kInch, 0.1 * kInch, 0.0236 * kInch, {}, {}}, {2.0 * kInch, -0.0005 * kInch, 0.032 * kInch, {}, {}}},
       "没有写明坐标格式、省略的零，按 2:4 英寸、省略前导零读取"},
      {"no header, no unit: inch with decimal points needs no note",
       "T1C.04\nX1.5Y.25\nM30\n",
       {{1.5 * kInch, 0.25 * kInch, 0.04 * kInch, {}, {}}},
       ""},
      {"a coordinate that is left out keeps its value",
       "METRIC\nT1C1.0\nX1.0Y1.0\nY3.0\nX-2.0\n",
       {{1, 1, 1, {}, {}}, {1, 3, 1, {}, {}}, {-2, 3, 1, {}, {}}},
       ""},
      {"incremental coordinates",
       "METRIC\nT1C1.0\nX1.0Y1.0\nG91\nX1.0Y0.5\nX1.0\nG90\nX0Y0\n",
       {{1, 1, 1, {}, {}}, {2, 1.5, 1, {}, {}}, {3, 1.5, 1, {}, {}}, {0, 0, 1, {}, {}}},
       ""},
      {"zero set moves the origin",
       "METRIC\nT1C1.0\nG93X10.0Y20.0\nX1.0Y1.0\n",
       {{11, 21, 1, {}, {}}},
       ""},
      {"repeat code: the last hole again, each step from the one before",
       "METRIC\nT1C0.5\nX1.0Y1.0\nR3X0.5\nX9.0Y9.0\n",
       {{1, 1, 0.5, {}, {}}, {1.5, 1, 0.5, {}, {}}, {2, 1, 0.5, {}, {}}, {2.5, 1, 0.5, {}, {}}, {9, 9, 0.5, {}, {}}},
       ""},
      {"G85 slot, the end's missing axis from the start",
       "METRIC\nT1C0.8\nX1.0Y2.0G85X5.0\nX7.0Y7.0\n",
       {{1, 2, 0.8, Point{5, 2}, {}}, {7, 7, 0.8, {}, {}}},
       ""},
      {"KiCad oval hole routed: a slot-like hole from the route's start to its end",
       "METRIC\nT2C1.0\nG00X130.0Y-80.0\nM15\nG01X132.0Y-80.0\nM16\nG05\nX140.0Y-80.0\n",
       {{130, -80, 1, Point{132, -80}, {}}, {140, -80, 1, {}, {}}},
       ""},
      {"a tool numbered 0 that the header sizes drills holes of that size",
       "M48\nMETRIC,TZ\nT0C0.15\nT1C0.8\n%\nT0\nX1.0Y1.0\nT1\nX2.0Y2.0\nT0\nM30\n",
       {{1, 1, 0.15, {}, {}}, {2, 2, 0.8, {}, {}}},
       ""},
      {"a tool that is never sized drills holes of no size, and says so",
       "METRIC\nT3\nX1.0Y1.0\n",
       {{1, 1, 0, {}, {}}},
       "刀具 T3 没有写明直径，孔径按 0 计"},
  };
  return cases;
}

// Holes are compared index by index in the order the file drills them, so a case's list must
// follow the program's statement order, repeats and slots included.
TEST(ExcellonReaderTest, EachDialectGivesItsHoles) {
  for (const DialectCase& c : DialectCases()) {
    SCOPED_TRACE(c.name);
    const Artwork a = Read(c.text);
    // Asserted rather than expected, so the loop below never indexes past either list.
    ASSERT_EQ(a.holes.size(), c.holes.size());
    for (size_t i = 0; i < c.holes.size(); ++i) {
      SCOPED_TRACE("hole " + std::to_string(i));
      const Hole& h = a.holes[i];
      const ExpectedHole& e = c.holes[i];
      EXPECT_NEAR(h.at.x, e.x, kTolerance);
      EXPECT_NEAR(h.at.y, e.y, kTolerance);
      EXPECT_NEAR(h.diameter, e.diameter, kTolerance);
      // Asserted so that slotEnd is read below only when both sides have one.
      ASSERT_EQ(h.slotEnd.has_value(), e.slotEnd.has_value());
      if (e.slotEnd) {
        EXPECT_NEAR(h.slotEnd->x, e.slotEnd->x, kTolerance);
        EXPECT_NEAR(h.slotEnd->y, e.slotEnd->y, kTolerance);
      }
      // Compared as optionals: a hole of unknown plating matches only an expected unknown, never
      // true or false.
      EXPECT_EQ(h.plated, e.plated);
    }
    if (c.note.empty()) {
      // The streamed front() runs only when the expectation fails, and then notes holds at least
      // one entry.
      EXPECT_TRUE(a.notes.empty()) << a.notes.front().text;
    } else {
      ASSERT_FALSE(a.notes.empty());
      EXPECT_EQ(a.notes.front().text, c.note);
    }
  }
}

TEST(ExcellonReaderTest, InferenceNoteNamesTheFirstScaledCoordinate) {
  const Artwork a = Read("M48\nINCH\nT1C0.02\n%\nT1\nX1.0Y1.0\nX10000Y10000\n");
  ASSERT_EQ(a.notes.size(), 1u);
  EXPECT_EQ(a.notes[0].line, 7);
}

TEST(ExcellonReaderTest, RouteBecomesAStrokeWithExactArcs) {
  // A rounded corner: a line, a clockwise quarter by its radius, a counter-clockwise one
  // by its centre; the tool is up for the last move.
  const Artwork a = Read("M48\nMETRIC\nT1C2.0\n%\nT1\nG00X0Y0\nM15\nG01X10.0Y0\nG02X20.0Y10.0A10.0\n"
                         "G03X10.0Y20.0I-10.0J0\nM16\nG00X50.0Y50.0\nM30\n");
  // One stroke only: the G00 after M16 moves with the tool up, so it neither adds a segment nor
  // starts a second route.
  ASSERT_EQ(a.strokes.size(), 1u);
  const Stroke& s = a.strokes[0];
  EXPECT_EQ(s.width, 2.0);
  EXPECT_EQ(s.path.start, (Point{0, 0}));
  ASSERT_EQ(s.path.segments.size(), 3u);
  EXPECT_FALSE(s.path.segments[0].arc);
  // G02 from (10, 0) to (20, 10) with A10: half the chord is about 7.071, the offset is the same
  // size but negative for clockwise, so the centre is (15, 5) moved by (5, -5), giving (20, 0)
  // within rounding.
  const Segment& cw = s.path.segments[1];
  EXPECT_TRUE(cw.arc && cw.clockwise);
  EXPECT_NEAR(cw.centre.x, 20.0, kTolerance);
  EXPECT_NEAR(cw.centre.y, 0.0, kTolerance);
  const Segment& ccw = s.path.segments[2];
  EXPECT_TRUE(ccw.arc && !ccw.clockwise);
  // I-10 J0 is added to the start (20, 10) exactly, so the centre can be compared for equality.
  EXPECT_EQ(ccw.centre, (Point{10, 10}));
  EXPECT_EQ(ccw.to, (Point{10, 20}));
  // The route is also counted as a slot-like hole from its start (0, 0) to its last point (10,
  // 20).
  ASSERT_EQ(a.holes.size(), 1u);
  EXPECT_EQ(a.holes[0].slotEnd, (Point{10, 20}));
  // The arc's outermost point (20, 10) plus the tool's radius bounds the extent.
  EXPECT_NEAR(a.extent.maxX, 21.0, kTolerance);
  // The bottom is the line along y = 0 widened by the tool's radius of 1.
  EXPECT_NEAR(a.extent.minY, -1.0, kTolerance);
}

// From (10, 0) to (0, 10) with A10 the offset is positive for counter-clockwise; the midpoint (5,
// 5) moves by (-5, -5) to the centre (0, 0), the quarter arc rather than the three-quarter arc
// about (10, 10).
TEST(ExcellonReaderTest, CounterClockwiseArcByRadiusTakesTheShortWay) {
  const Artwork a = Read("METRIC\nT1C1.0\nG00X10.0Y0\nM15\nG03X0Y10.0A10.0\nM16\n");
  ASSERT_EQ(a.strokes.size(), 1u);
  const Segment& arc = a.strokes[0].path.segments.at(0);
  EXPECT_NEAR(arc.centre.x, 0, kTolerance);
  EXPECT_NEAR(arc.centre.y, 0, kTolerance);
}

TEST(ExcellonReaderTest, ErrorsNameFileLineAndCause) {
  struct Case {
    std::string text;
    std::string message;
  };
  // X9000.0 alone is accepted, while the incremental sum of 18000 fails when its target is worked
  // out, and that message names no word. R9999999 fails before any copy is made because the repeat
  // is charged against the budget in one step. M25 fails on its own line, before the holes that
  // follow it.
  const std::vector<Case> cases = {
      {"M48\nMETRIC\n%\nT1\nX1.0\x01Y2.0\n", "t.drl 第 5 行：无法识别的字节 0x01"},
      {"METRIC\nT1C1.0\nX1.0Y1.0\nX\xE4\xB8\xAD\n", "t.drl 第 4 行：无法识别的字节 0xE4"},
      {"METRIC\nT1C1.0\nX99999999.0Y0\n", "t.drl 第 3 行：坐标超出范围：X99999999.0"},
      {"METRIC\nT1C1.0\nX9000.0Y0\nG91\nX9000.0\n", "t.drl 第 5 行：坐标超出范围"},
      {"METRIC\nT1C1.0\nX1.0Y1.0\nR9999999X0.001\n", "t.drl 第 4 行：图形超过读取上限 1 MiB（文件过大，或重复、块光圈展开得过多）"},
      {"METRIC\nT1C1.0\nR2X1.0\n", "t.drl 第 3 行：重复（R）之前没有孔"},
      {"METRIC\nT1C1.0\nG00X0Y0\nM15\nG02X1.0Y1.0\n", "t.drl 第 5 行：圆弧没有半径（A）也没有圆心（I/J）"},
      {"METRIC\nT1C1.0\nG00X0Y0\nM15\nG02X10.0Y0A1.0\n", "t.drl 第 5 行：圆弧半径（A）小于弦长的一半"},
      {"METRIC\nT1C1.0\nG00X0Y0\nM15\nG02X10.0Y0I1.0J0\n", "t.drl 第 5 行：圆弧的起点与终点不在同一个圆上"},
      {"METRIC\nT1C1.0\nM25\nX1.0Y1.0\nM01\nM02X10.0Y0\n", "t.drl 第 3 行：不支持图案重复（M25…M02）或钻出文字（M97/M98）：M25"},
      {"METRIC\nT1C1.0\nX1.0Y1.0Q5\n", "t.drl 第 3 行：无法识别的语句：X1.0Y1.0Q5"},
      {"METRIC\nT1C1.0\nX1.0Y1.0\nX1.0Y\x7F\n", "t.drl 第 4 行：无法识别的字节 0x7F"},
      {"METRIC\nT1C1.0\nX1.-0Y1\n", "t.drl 第 3 行：数字无法识别：1.-0"},
      {"METRIC\nT1C1.0\nX1.0Y1.0\nG84X2.0Y2.0\n", "t.drl 第 4 行：不支持的命令 G84"},
      {"METRIC\nT12345678\n", "t.drl 第 2 行：刀具号无法识别：T12345678"},
      {"METRIC\nT1C1.0\nX" + std::string(300, '1') + "\n", "t.drl 第 3 行：一行过长（超过 256 个字符），不是钻孔文件的语句"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Read(c.text);
      // Reached only when Read returns instead of throwing; any exception other than ExcellonError
      // is left to fail the test.
      ADD_FAILURE() << "no error";
    } catch (const ExcellonError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// Lines that start with ';' go to the tool table's comment reader without the byte check. After
// M30 the program stops, so the later line with byte 0x01 is never read.
TEST(ExcellonReaderTest, CommentsMayHoldAnyBytesAndTheProgramEndsAtM30) {
  const Artwork a = Read(";作者 张三 \x01\xFF\nMETRIC\nT1C1.0\nX1.0Y1.0\nM30\n\x01 whatever follows\n");
  EXPECT_EQ(a.holes.size(), 1u);
}

}  // namespace
}  // namespace artwork
