// The focus of this file is the board's facts: the size from the outline's centre line or,
// said so, from the copper, the counts of holes by size and plating, the narrowest copper
// draw, the job file's thickness and finish, and the Chinese lines that show them.
#include "artwork/BoardFacts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "artwork/BoardFactsText.h"
#include "artwork/GerberJobSpecs.h"

namespace artwork {
namespace {

Stroke Line(Point a, Point b, double width) { return Stroke{Path{a, {Segment{b, false, {}, false}}}, width}; }

// A 100 × 80 outline drawn with a 0.1 wide line: its centre line, not its edge, is the board.
Artwork Outline() {
  Artwork a;
  const Point corners[] = {{0, 0}, {100, 0}, {100, 80}, {0, 80}};
  for (int i = 0; i < 4; ++i) a.strokes.push_back(Line(corners[i], corners[(i + 1) % 4], 0.1));
  a.extent.Add(Point{-0.05, -0.05});
  a.extent.Add(Point{100.05, 80.05});
  return a;
}

Artwork Copper(double width, Box extent) {
  Artwork a;
  a.strokes.push_back(Line({10, 10}, {20, 10}, width));
  a.extent = extent;
  return a;
}

Box BoxOf(double x0, double y0, double x1, double y1) {
  Box b;
  b.Add(Point{x0, y0});
  b.Add(Point{x1, y1});
  return b;
}

Artwork Drill() {
  Artwork a;
  a.holes = {Hole{{10, 10}, 0.3, {}, true}, Hole{{20, 10}, 0.3004, {}, true}, Hole{{30, 10}, 0.8, {}, {}},
             Hole{{40, 10}, 1.0, Point{42, 10}, false}, Hole{{50, 10}, 0.0, {}, {}}};
  return a;
}

TEST(BoardFactsTest, MeasuresSizeHolesPlatingAndCopper) {
  const Artwork outline = Outline(), top = Copper(0.25, BoxOf(1, 1, 99, 79)), bottom = Copper(0.15, BoxOf(2, 2, 98, 78));
  const Artwork drill = Drill(), silk = Copper(0.05, BoxOf(0, 0, 100, 80));
  const BoardLayers layers = {{"b-Edge_Cuts.gbr", BoardRole::Outline, &outline, {}},
                              {"b-F_Cu.gbr", BoardRole::Copper, &top, {}},
                              {"b-B_Cu.gbr", BoardRole::Copper, &bottom, {}},
                              {"b-F_Silkscreen.gbr", BoardRole::Other, &silk, {}},
                              {"b-NPTH.drl", BoardRole::Drill, &drill, false}};
  const BoardFacts f = MeasureBoard(layers, std::nullopt);
  EXPECT_DOUBLE_EQ(*f.widthMm, 100);
  EXPECT_DOUBLE_EQ(*f.heightMm, 80);
  EXPECT_FALSE(f.sizeFromCopper);
  EXPECT_EQ(f.copperLayers, 2);
  EXPECT_EQ(f.holes, 4);
  EXPECT_EQ(f.slots, 1);
  // 0.3 and 0.3004 are one size; the file's plating stands in for the tool that states none.
  ASSERT_EQ(f.drillSizes.size(), 4u);
  EXPECT_DOUBLE_EQ(f.drillSizes[1].diameterMm, 0.3);
  EXPECT_EQ(f.drillSizes[1].holes, 2);
  EXPECT_EQ(f.drillSizes[3].slots, 1);
  EXPECT_DOUBLE_EQ(*f.smallestHoleMm, 0.3);
  EXPECT_EQ(f.plated, 2);
  EXPECT_EQ(f.nonPlated, 3);
  EXPECT_EQ(f.platingUnknown, 0);
  EXPECT_DOUBLE_EQ(*f.narrowestCopperDrawMm, 0.15);
  EXPECT_EQ(BoardFactsLines(f), (std::vector<std::string>{
                                    "板子尺寸：100 × 80 毫米（按板框的中心线）",
                                    "铜层：2 层",
                                    "钻孔：4 个孔，1 个槽，4 种孔径",
                                    "孔径：未写明孔径 1 个孔，0.3 毫米 2 个孔，0.8 毫米 1 个孔，1 毫米 1 个槽",
                                    "金属化孔 2 个，非金属化孔 3 个",
                                    "最小孔径：0.3 毫米",
                                    "最细铜线：0.15 毫米",
                                }));
}

TEST(BoardFactsTest, WithoutOutlineTheCopperGivesTheSizeAndSaysSo) {
  const Artwork top = Copper(0.2, BoxOf(-1, -2, 49, 28)), drill = Drill();
  const BoardLayers layers = {{"t.GTL", BoardRole::Copper, &top, {}}, {"t.TXT", BoardRole::Drill, &drill, {}}};
  const BoardFacts f = MeasureBoard(layers, std::nullopt);
  EXPECT_TRUE(f.sizeFromCopper);
  EXPECT_DOUBLE_EQ(*f.widthMm, 50);
  EXPECT_DOUBLE_EQ(*f.heightMm, 30);
  EXPECT_EQ(f.platingUnknown, 2);
  const std::vector<std::string> lines = BoardFactsLines(f);
  EXPECT_EQ(lines[0], "板子尺寸：约 50 × 30 毫米（没有板框层，按铜层的范围）");
  EXPECT_EQ(lines[4], "金属化孔 2 个，非金属化孔 1 个，未写明是否金属化 2 个");
}

TEST(BoardFactsTest, NothingDrawnGivesNoSize) {
  const BoardFacts f = MeasureBoard({}, std::nullopt);
  EXPECT_FALSE(f.widthMm);
  EXPECT_EQ(BoardFactsLines(f),
            (std::vector<std::string>{"板子尺寸：没有板框层，也没有铜层的图形，量不出", "铜层：0 层", "钻孔：0 个孔，0 个槽，0 种孔径"}));
}

const char kKiCadJob[] = R"({
  "Header": { "GenerationSoftware": { "Vendor": "KiCad", "Application": "Pcbnew", "Version": "6.0.11" } },
  "GeneralSpecs": {
    "ProjectId": { "Name": "video", "GUID": "766964656f", "Revision": "rev?" },
    "Size": { "X": 162.56, "Y": 107.95 },
    "LayerNumber": 4,
    "BoardThickness": 1.6,
    "Finish": "ENIG"
  },
  "FilesAttributes": [ { "Path": "video-F_Cu.gbr", "FileFunction": "Copper,L1,Top" } ]
})";

TEST(BoardFactsTest, JobFileStatesThicknessAndFinishAsItsOwnWord) {
  struct Case {
    const char* name;
    std::string json;
    std::optional<double> thickness;
    std::string finish;
  };
  const std::vector<Case> cases = {
      {"KiCad", kKiCadJob, 1.6, "ENIG"},
      {"finish None is no finish", R"({"GeneralSpecs":{"BoardThickness":0.8,"Finish":"None"}})", 0.8, ""},
      {"escapes and an exponent", R"({"A":[{"x":"}]"}],"GeneralSpecs":{"Finish":"\u6c89\u91d1 \"HASL\"","BoardThickness":16e-1}})", 1.6,
       "沉金 \"HASL\""},
      {"cut short after the thickness", R"({"GeneralSpecs":{"BoardThickness":1.2,"Finish":"EN)", 1.2, ""},
      {"not JSON", "G04 not a job file*", std::nullopt, ""},
      {"GeneralSpecs not an object", R"({"GeneralSpecs":[1,2],"BoardThickness":2})", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JobSpecs specs = ReadJobSpecs(c.json, "b.gbrjob");
    EXPECT_EQ(specs.thicknessMm, c.thickness);
    EXPECT_EQ(specs.finish, c.finish);
  }
  const JobSpecs kicad = ReadJobSpecs(kKiCadJob, "video-job.gbrjob");
  EXPECT_EQ(kicad.widthMm, 162.56);
  EXPECT_EQ(kicad.heightMm, 107.95);
  const BoardFacts f = MeasureBoard({}, kicad);
  const std::vector<std::string> lines = BoardFactsLines(f);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "板厚：1.6 毫米（来自作业文件 video-job.gbrjob）");
  EXPECT_EQ(lines.back(), "表面处理：ENIG（来自作业文件 video-job.gbrjob）");
}

}  // namespace
}  // namespace artwork
