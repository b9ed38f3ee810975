// Focus: drill files merged into one read back with every hole, slot and route of the
// sources, whatever their units and number formats, with tools renumbered into one table
// and each hole's plating kept; a file that cannot be merged is named in the error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "artwork/ExcellonError.h"
#include "artwork/ExcellonMerge.h"
#include "artwork/ExcellonReader.h"

namespace artwork {
namespace {

// Inches, trailing zeros kept, no decimal point, plated by Altium's word: two tools, a
// repeat and a G85 slot. T1 is 0.8001 mm, T2 1.016 mm.
constexpr char kInchPlated[] =
    "M48\n;TYPE=PLATED\nINCH,TZ\nT1C0.0315\nT2C0.0400\n%\nG90\nG05\n"
    "T1\nX010000Y020000\nR2X001000\nT2\nX030000Y010000G85X032000Y010000\nM30\n";
// Millimetres with decimal points, KiCad's attributes: a plated 1.016 mm tool (T2 of the
// inch file), a non-plated one, and a route with a line and an arc.
constexpr char kMetricMixed[] =
    "M48\n; #@! TF.GenerationSoftware,Kicad,Pcbnew,7.0\nFMAT,2\nMETRIC\n"
    "; #@! TA.AperFunction,Plated,PTH,ComponentDrill\nT1C1.016\n"
    "; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\nT2C3.2\n%\nG90\nG05\n"
    "T1\nX5.5Y-7.25\nT2\nX60.0Y40.0\nG00X10.0Y10.0\nM15\nG01X20.0Y10.0\nG03X20.0Y20.0I0.0J5.0\nM16\nG05\nT0\nM30\n";
// Millimetres, leading zeros kept in format 3.3, no plating in the file: the caller says
// from its name that these are non-plated; one tool number shared with both files above.
constexpr char kNamedNonPlated[] =
    "M48\nMETRIC,LZ,000.000\nT01C2.000\n%\nG90\nG05\nT01\nX012700Y025400\nX050800Y025400\nM30\n";

using HoleRow = std::tuple<double, double, double, double, double, int>;  // x, y, size, slot end x, y, plating

std::vector<HoleRow> Rows(const Artwork& a, std::optional<bool> plated) {
  std::vector<HoleRow> rows;
  for (const Hole& h : a.holes) {
    const std::optional<bool> p = h.plated ? h.plated : plated;
    rows.emplace_back(h.at.x, h.at.y, h.diameter, h.slotEnd ? h.slotEnd->x : NAN, h.slotEnd ? h.slotEnd->y : NAN,
                      !p ? -1 : *p ? 1 : 0);
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Equal within the rounding of the written digits.
void ExpectSameHoles(std::vector<HoleRow> got, std::vector<HoleRow> want) {
  std::sort(want.begin(), want.end());
  ASSERT_EQ(got.size(), want.size());
  constexpr double kSlack = 1e-4;
  for (size_t i = 0; i < got.size(); ++i) {
    const auto& [gx, gy, gd, gex, gey, gp] = got[i];
    const auto& [wx, wy, wd, wex, wey, wp] = want[i];
    EXPECT_NEAR(gx, wx, kSlack) << i;
    EXPECT_NEAR(gy, wy, kSlack) << i;
    EXPECT_NEAR(gd, wd, kSlack) << i;
    EXPECT_EQ(std::isnan(gex), std::isnan(wex)) << i;
    if (!std::isnan(wex)) {
      EXPECT_NEAR(gex, wex, kSlack) << i;
      EXPECT_NEAR(gey, wey, kSlack) << i;
    }
    EXPECT_EQ(gp, wp) << i;
  }
}

size_t ToolDefinitions(const std::string& text) {
  size_t n = 0;
  for (size_t at = text.find("\nT"); at != std::string::npos; at = text.find("\nT", at + 1)) {
    const size_t end = text.find('\n', at + 1);
    n += text.substr(at + 1, end - at - 1).find('C') != std::string::npos;
  }
  return n;
}

TEST(ExcellonMerge, EveryHoleSlotAndRouteOfTheSourcesReadsBack) {
  const std::vector<ExcellonSource> sources = {
      {kInchPlated, "a.drl", std::nullopt},
      {kMetricMixed, "b.drl", std::nullopt},
      {kNamedNonPlated, "board-NPTH.drl", false},
  };
  const std::string merged = MergeExcellon(sources);
  const Artwork back = ReadExcellon(merged, "merged.drl");
  std::vector<HoleRow> want;
  for (const ExcellonSource& s : sources) {
    const std::vector<HoleRow> rows = Rows(ReadExcellon(s.bytes, s.fileName), s.plated);
    want.insert(want.end(), rows.begin(), rows.end());
  }
  EXPECT_EQ(want.size(), 9u);  // 3 + 1 slot, 2 + 1 route, 2
  ExpectSameHoles(Rows(back, std::nullopt), want);
  // 0.8001 plated, 1.016 plated (from both files), 3.2 and 2.0 non-plated.
  EXPECT_EQ(ToolDefinitions(merged), 4u) << merged;
  EXPECT_TRUE(back.notes.empty()) << back.notes.front().text;  // units and format stated
  // The route stays a route, its arc an arc about the same centre.
  ASSERT_EQ(back.strokes.size(), 1u);
  const Path& route = back.strokes[0].path;
  EXPECT_EQ(route.start, (Point{10, 10}));
  ASSERT_EQ(route.segments.size(), 2u);
  EXPECT_FALSE(route.segments[0].arc);
  EXPECT_TRUE(route.segments[1].arc);
  EXPECT_FALSE(route.segments[1].clockwise);
  EXPECT_EQ(route.segments[1].centre, (Point{20, 15}));
  EXPECT_DOUBLE_EQ(back.strokes[0].width, 3.2);
}

TEST(ExcellonMerge, OneFileOfUnknownPlatingKeepsItUnknownBesideStatedTools) {
  const std::string merged =
      MergeExcellon({{kNamedNonPlated, "plain.drl", std::nullopt}, {kInchPlated, "a.drl", std::nullopt}});
  ExpectSameHoles(Rows(ReadExcellon(merged, "m.drl"), std::nullopt),
                  [] {
                    auto rows = Rows(ReadExcellon(kNamedNonPlated, "p"), std::nullopt);
                    auto more = Rows(ReadExcellon(kInchPlated, "a"), std::nullopt);
                    rows.insert(rows.end(), more.begin(), more.end());
                    return rows;
                  }());
}

TEST(ExcellonMerge, AFileThatCannotBeMergedIsNamed) {
  const struct {
    const char* bytes;
    const char* error;
  } cases[] = {
      {"M48\nMETRIC\n%\nT1\nX1.0Y1.0\nM30\n", "untabled.drl 的钻孔没有写明刀具直径（没有刀具表），无法合并"},
      {"M48\nMETRIC\nT1C0.8\n%\nT1\nX1.0Y1.0\nM97,TEXT\nM30\n",
       "untabled.drl 第 7 行：不支持图案重复（M25…M02）或钻出文字（M97/M98）：M97"},
  };
  for (const auto& c : cases) {
    try {
      MergeExcellon({{kInchPlated, "a.drl", std::nullopt}, {c.bytes, "untabled.drl", true}});
      ADD_FAILURE() << "merged " << c.bytes;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
  }
}

}  // namespace
}  // namespace artwork
