// Focus: a board folder's recognised files reach the facts and the geometry checks with the
// part each plays (outline, copper, drill with its file's plating, job file), and a file
// the readers refuse is named with its line while the others still count.
#include "core/BoardReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "artwork/BoardFacts.h"
#include "artwork/BoardFactsText.h"
#include "platform/testing/KiCadPicProgrammer.h"
#include "platform/testing/TempDir.h"

namespace {

using platform::testing::TempDir;
using Files = std::map<std::string, std::string>;

// A 40 × 30 mm board drawn with a 0.1 mm line, its centre line on the box.
const char kOutline[] =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX40000000Y0D01*\n"
    "X40000000Y30000000D01*\nX0Y30000000D01*\nX0Y0D01*\nM02*\n";
// The same outline with its last side missing.
const char kOpenOutline[] =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX40000000Y0D01*\n"
    "X40000000Y30000000D01*\nX0Y30000000D01*\nM02*\n";
// A 0.25 mm track from (5, 5) to (35, 5) and a 1.5 mm pad at (5, 25): the narrowest draw
// is the track; the pad is no draw.
const char kCopper[] =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.250000*%\n%ADD11C,1.500000*%\nD10*\nX5000000Y5000000D02*\n"
    "X35000000Y5000000D01*\nD11*\nX5000000Y25000000D03*\nM02*\n";
// A second file for the top copper, with a 0.1 mm draw; listed before board.GTL, it is the
// one taken.
const char kOtherTopCopper[] =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX5000000Y6000000D02*\nX6000000Y6000000D01*\nM02*\n";
const char kDrill[] = "M48\nMETRIC\nT1C0.800\nT2C3.000\n%\nT1\nX5.0Y10.0\nX10.0Y10.0\nT2\nX20.0Y15.0\nM30\n";
// The 3 mm hole placed 20 mm to the right of the board.
const char kDrillOff[] = "M48\nMETRIC\nT1C0.800\nT2C3.000\n%\nT1\nX5.0Y10.0\nX10.0Y10.0\nT2\nX60.0Y15.0\nM30\n";
// Line 7 holds a byte no Excellon statement may.
const char kBrokenDrill[] = "M48\nMETRIC\nT1C0.800\n%\nT1\nX5.0Y10.0\nX1\xFF.0Y10.0\nM30\n";

TBoardReport ReportOf(const Files& files) {
  TempDir dir;
  const std::string folder = dir.MakeDir("board");
  for (const auto& [name, bytes] : files) dir.Write("board/" + name, bytes);
  return BoardReportOf(folder, layers::RecogniseFolder(folder));
}

// core's facts back in artwork's record: the lines said from it must be the report's lines,
// so a fact the report carries wrongly, or not at all, changes them.
artwork::BoardFacts ArtworkFacts(const TBoardFacts& f) {
  artwork::BoardFacts a;
  a.widthMm = f.widthMm;
  a.heightMm = f.heightMm;
  a.sizeFromCopper = f.sizeFromCopper;
  a.outlineStandIn = f.outlineStandIn;
  a.copperLayers = f.copperLayers;
  a.holes = f.holes;
  a.slots = f.slots;
  for (const TDrillSizeFacts& size : f.drillSizes) a.drillSizes.push_back({size.diameterMm, size.holes, size.slots});
  a.smallestHoleMm = f.smallestHoleMm;
  a.plated = f.plated;
  a.nonPlated = f.nonPlated;
  a.platingUnknown = f.platingUnknown;
  a.narrowestCopperDrawMm = f.narrowestCopperDrawMm;
  if (f.job) a.job = artwork::JobSpecs{f.job->fileName, f.job->thicknessMm, f.job->finish, {}, {}};
  return a;
}

bool AnyNames(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

struct Case {
  const char* what;
  Files files;
  std::optional<double> width, height;
  bool sizeFromCopper;
  int copperLayers, holes, plated, nonPlated;
  std::optional<double> narrowest;
  // Each a piece of one warning; no warning at all when empty.
  std::vector<std::string> warnings;
};

TEST(BoardReportTest, FoldersGiveTheirFactsAndChecks) {
  const Case cases[] = {
      // The drill files state no plating: their names alone make them plated or not.
      {"outline, copper and a plated drill file", {{"board.GKO", kOutline}, {"board.GTL", kCopper},
       {"board-PTH.drl", kDrill}}, 40, 30, false, 1, 3, 3, 0, 0.25, {}},
      {"a non-plated drill file", {{"board.GKO", kOutline}, {"board-NPTH.drl", kDrill}},
       40, 30, false, 0, 3, 0, 3, std::nullopt, {}},
      {"a drill file of unstated plating", {{"board.GKO", kOutline}, {"board.TXT", kDrill}},
       40, 30, false, 0, 3, 0, 0, std::nullopt, {}},
      {"no outline: the copper's extent", {{"board.GTL", kCopper}, {"board.GBL", kCopper}},
       30.875, 20.875, true, 2, 0, 0, 0, 0.25, {}},
      {"a second file for one copper layer is no second layer", {{"board.GKO", kOutline},
       {"board.GTL", kCopper}, {"board-F_Cu.gbr", kOtherTopCopper}}, 40, 30, false, 1, 0, 0, 0, 0.1, {}},
      {"a hole off the board", {{"board.GKO", kOutline}, {"board.TXT", kDrillOff}},
       40, 30, false, 0, 3, 0, 0, std::nullopt, {"board.TXT"}},
      {"an open outline", {{"board.GKO", kOpenOutline}}, 40, 30, false, 0, 0, 0, 0, std::nullopt, {"board.GKO"}},
      {"a drill file the reader refuses: the outline still measured",
       {{"board.GKO", kOutline}, {"board.TXT", kBrokenDrill}}, 40, 30, false, 0, 0, 0, 0, std::nullopt,
       {"读不出图形：board.TXT 第 7 行："}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TBoardReport r = ReportOf(c.files);
    const TBoardFacts& f = r.facts;
    ASSERT_EQ(f.widthMm.has_value(), c.width.has_value());
    if (c.width) {
      EXPECT_NEAR(*f.widthMm, *c.width, 1e-9);
      EXPECT_NEAR(*f.heightMm, *c.height, 1e-9);
    }
    EXPECT_EQ(f.sizeFromCopper, c.sizeFromCopper);
    EXPECT_EQ(f.copperLayers, c.copperLayers);
    EXPECT_EQ(f.holes, c.holes);
    EXPECT_EQ(f.plated, c.plated);
    EXPECT_EQ(f.nonPlated, c.nonPlated);
    EXPECT_EQ(f.narrowestCopperDrawMm, c.narrowest);
    EXPECT_FALSE(f.job);
    EXPECT_EQ(r.lines, artwork::BoardFactsLines(ArtworkFacts(f)));
    if (c.warnings.empty()) {
      EXPECT_EQ(r.warnings, std::vector<std::string>{});
    }
    for (const std::string& part : c.warnings) {
      EXPECT_TRUE(AnyNames(r.warnings, part)) << part << " in\n" << ::testing::PrintToString(r.warnings);
    }
  }
}

// Protel and Altium exports often draw the board's edge on mechanical layer 1 (GM1) beside
// a title, and leave the copper's legend outside the board: the loop is the board.
TEST(BoardReportTest, AMechanicalLayersLoopStandsInForAMissingOutline) {
  // kOutline's 40 × 30 board, with a title drawn above it that closes no loop.
  const std::string mechanical = std::string(kOutline).replace(
      std::string(kOutline).find("M02*"), 4, "X0Y40000000D02*\nX20000000Y40000000D01*\nM02*");
  // kCopper with a legend 12 mm above the board, as Protel writes a layer's name.
  const std::string copper = std::string(kCopper).replace(
      std::string(kCopper).find("M02*"), 4, "D10*\nX0Y42000000D02*\nX10000000Y42000000D01*\nM02*");
  struct Case {
    const char* what;
    Files files;
    double width, height;
    std::string standIn;
  } cases[] = {
      {"the loop of GM1", {{"board.GTL", copper}, {"board.GM1", mechanical}}, 40, 30, "board.GM1"},
      {"a GKO stays the outline", {{"board.GTL", copper}, {"board.GM1", mechanical}, {"board.GKO", kOutline}},
       40, 30, ""},
      {"a mechanical layer closing no loop: the copper's extent",
       {{"board.GTL", copper}, {"board.GM1", kOpenOutline}}, 35.25, 37.25, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TBoardReport r = ReportOf(c.files);
    EXPECT_NEAR(*r.facts.widthMm, c.width, 1e-9);
    EXPECT_NEAR(*r.facts.heightMm, c.height, 1e-9);
    EXPECT_EQ(r.facts.outlineStandIn, c.standIn);
    EXPECT_EQ(r.facts.sizeFromCopper, c.height > 30);
    EXPECT_EQ(r.lines, artwork::BoardFactsLines(ArtworkFacts(r.facts)));
  }
  EXPECT_EQ(ReportOf(cases[0].files).lines[0], "板子尺寸：40 × 30 毫米（没有板框层，按机械层 board.GM1 的闭合外框）");
  // The legend lies off the board: the stand-in makes it copper beyond the outline.
  EXPECT_TRUE(AnyNames(ReportOf(cases[0].files).warnings, "board.GTL"));
}

// KiCad's own export of its pic_programmer demo, recognised by its names and attributes:
// the size from the outline's centre line, the holes by plating, the job file's word.
TEST(BoardReportTest, KiCadDemoFolderGivesWhatKiCadSays) {
  const TBoardReport r = ReportOf({{"pic_programmer-Edge_Cuts.gbr", platform::testing::kPicEdgeCuts},
                                   {"pic_programmer-PTH.drl", platform::testing::kPicPthMetric},
                                   {"pic_programmer-NPTH.drl", platform::testing::kPicNpthMetric},
                                   {"pic_programmer-job.gbrjob", platform::testing::kPicJob}});
  const TBoardFacts& f = r.facts;
  EXPECT_NEAR(*f.widthMm, 160.02, 1e-9);
  EXPECT_NEAR(*f.heightMm, 99.06, 1e-9);
  EXPECT_FALSE(f.sizeFromCopper);
  EXPECT_EQ(f.holes, 251);
  EXPECT_EQ(f.plated, 245);
  EXPECT_EQ(f.nonPlated, 6);
  EXPECT_EQ(f.drillSizes.size(), 14u);
  EXPECT_NEAR(*f.smallestHoleMm, 0.6, 1e-9);
  ASSERT_TRUE(f.job);
  EXPECT_EQ(f.job->fileName, "pic_programmer-job.gbrjob");
  EXPECT_EQ(f.job->thicknessMm, 1.6);
  EXPECT_EQ(r.lines, artwork::BoardFactsLines(ArtworkFacts(f)));
  EXPECT_EQ(r.warnings, std::vector<std::string>{});
}

}  // namespace
