// The focus of this file is a real board: the files KiCad wrote for its pic_programmer demo
// read into facts that must match what KiCad itself says of the board (edge size, holes by
// size and plating), the same in millimetres and in inches, and checks that stay quiet on
// it but name a drill file written from another origin.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "artwork/BoardFacts.h"
#include "artwork/ExcellonReader.h"
#include "artwork/GeometryChecks.h"
#include "artwork/GerberJobSpecs.h"
#include "artwork/GerberReader.h"
#include "platform/testing/KiCadPicProgrammer.h"

namespace artwork {
namespace {

using namespace platform::testing;  // the files KiCad wrote

// Holes per drill size that KiCad's pcbnew counts on the board: pads (the 4.3 ones
// non-plated) and the six 0.6 vias.
const std::map<double, int> kKiCadHoles = {{0.6, 6},  {0.75, 9}, {0.8, 156}, {0.9, 6}, {1.0, 49}, {1.1, 3},  {1.2, 4},
                                           {1.27, 3}, {1.3, 2},  {1.5, 2},   {2.0, 2}, {3.2, 2},  {3.5, 1},  {4.3, 6}};
// The 0.0001 inch steps of the inch files.
constexpr double kInchStepMm = 0.00254;

struct Board {
  Artwork outline, plated, nonPlated;
  BoardLayers Layers() const {
    return {{"pic_programmer-Edge_Cuts.gbr", BoardRole::Outline, &outline, {}},
            {"pic_programmer-PTH.drl", BoardRole::Drill, &plated, {}},
            {"pic_programmer-NPTH.drl", BoardRole::Drill, &nonPlated, {}}};
  }
};

Board Read(const char* plated, const char* nonPlated) {
  return Board{ReadGerber(kPicEdgeCuts, "pic_programmer-Edge_Cuts.gbr"),
               ReadExcellon(plated, "pic_programmer-PTH.drl"), ReadExcellon(nonPlated, "pic_programmer-NPTH.drl")};
}

TEST(KiCadBoardTest, FactsMatchWhatKiCadSays) {
  const JobSpecs job = ReadJobSpecs(kPicJob, "board-job.gbrjob");
  for (const auto& [name, files] : {std::pair{"millimetres", std::pair{kPicPthMetric, kPicNpthMetric}},
                                    std::pair{"inches", std::pair{kPicPthInch, kPicNpthInch}}}) {
    SCOPED_TRACE(name);
    const Board board = Read(files.first, files.second);
    EXPECT_TRUE(board.plated.notes.empty()) << "KiCad states its format";
    const BoardFacts f = MeasureBoard(board.Layers(), job);
    // KiCad's size (the job file's, as its pcbnew prints it) takes in the outline's 0.1 mm
    // line; the centre line is that much smaller.
    const double line = board.outline.strokes.at(0).width;
    EXPECT_DOUBLE_EQ(line, 0.1);
    EXPECT_NEAR(*f.widthMm, *job.widthMm - line, 1e-9);
    EXPECT_NEAR(*f.heightMm, *job.heightMm - line, 1e-9);
    EXPECT_EQ(f.holes, 251);
    EXPECT_EQ(f.slots, 0);
    EXPECT_EQ(f.plated, 245);
    EXPECT_EQ(f.nonPlated, 6);
    EXPECT_EQ(f.platingUnknown, 0);
    ASSERT_EQ(f.drillSizes.size(), kKiCadHoles.size());
    auto expected = kKiCadHoles.begin();
    for (const DrillSize& size : f.drillSizes) {
      // The inch files round each size to 0.0001 inch.
      EXPECT_NEAR(size.diameterMm, expected->first, kInchStepMm);
      EXPECT_EQ(size.holes, expected->second) << expected->first;
      ++expected;
    }
    EXPECT_EQ(*job.thicknessMm, 1.6);
    EXPECT_TRUE(CheckBoardGeometry(board.Layers()).empty());
  }
}

TEST(KiCadBoardTest, InchAndMillimetreFilesPlaceEveryHoleAlike) {
  const Board metric = Read(kPicPthMetric, kPicNpthMetric);
  const Board inch = Read(kPicPthInch, kPicNpthInch);
  ASSERT_EQ(metric.plated.holes.size(), inch.plated.holes.size());
  for (size_t i = 0; i < metric.plated.holes.size(); ++i) {
    const Point a = metric.plated.holes[i].at, b = inch.plated.holes[i].at;
    EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), kInchStepMm) << i;
  }
}

TEST(KiCadBoardTest, DrillFileFromTheAuxiliaryOriginIsNamed) {
  Board board = Read(kPicPthAuxOrigin, kPicNpthMetric);
  const std::vector<std::string> findings = HolesOutsideBoard(board.Layers());
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_TRUE(findings[0].starts_with("钻孔文件 pic_programmer-PTH.drl 有 全部 245 个孔在板框之外"));
  EXPECT_TRUE(findings[0].ends_with("钻孔文件的原点可能与其它层不同（如用了辅助原点）"));
}

}  // namespace
}  // namespace artwork
