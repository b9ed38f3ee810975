// Focus: tavelo-cli --plan tells the board's facts after the checks (text) or as "board"
// (JSON), with the geometry checks among the warnings; a run without --plan stays as it was.
#include <gtest/gtest.h>

#include "cli/JsonReport.h"
#include "cli/testing/CliInProcess.h"
#include "core/BoardReport.h"
#include "platform/testing/KiCadPicProgrammer.h"

namespace {

using cli::testing::Outcome;

// The object after "board": in a JSON report, up to the error that closes the report.
std::string BoardObject(const std::string& json) {
  const size_t from = json.find("\"board\": ");
  const size_t to = json.rfind(", \"error\": ");
  if (from == std::string::npos || to == std::string::npos || to < from) return "";
  return json.substr(from + 9, to - from - 9);
}

class CliBoardTest : public cli::testing::CliInProcessTest {
 protected:
  // KiCad's export of its pic_programmer demo: outline, drill files, job file.
  std::string WriteKiCadDemo() {
    const std::string folder = dir.MakeDir("pic");
    dir.Write("pic/pic_programmer-Edge_Cuts.gbr", platform::testing::kPicEdgeCuts);
    dir.Write("pic/pic_programmer-PTH.drl", platform::testing::kPicPthMetric);
    dir.Write("pic/pic_programmer-NPTH.drl", platform::testing::kPicNpthMetric);
    dir.Write("pic/pic_programmer-job.gbrjob", platform::testing::kPicJob);
    return folder;
  }
};

TEST_F(CliBoardTest, PlanJsonGivesTheKiCadDemoBoardsFacts) {
  const Outcome o = Cli({"--plan", "--json", "--layers", "none", "--no-zip", WriteKiCadDemo()});
  EXPECT_EQ(o.status, 0) << o.err;
  // KiCad's size less the outline's 0.1 mm line; its 251 holes of 14 sizes, six non-plated;
  // no copper file; the job file's thickness and its finish "None", which states none.
  EXPECT_EQ(BoardObject(o.out),
            "{\"width\": 160.02, \"height\": 99.06, \"fromOutline\": true, \"copperLayers\": 0, "
            "\"holes\": 251, \"drillSizes\": [0.6, 0.75, 0.8, 0.9, 1, 1.1, 1.2, 1.27, 1.3, 1.5, 2, 3.2, 3.5, 4.3], "
            "\"smallestHole\": 0.6, \"slots\": 0, \"plated\": 245, \"nonPlated\": 6, \"narrowestDraw\": null, "
            "\"thickness\": 1.6, \"finish\": null, \"jobFile\": \"pic_programmer-job.gbrjob\", \"outlineStandIn\": null}")
      << o.out;
}

TEST_F(CliBoardTest, PlanTextEndsWithTheFactsLines) {
  const std::string folder = WriteKiCadDemo();
  const Outcome o = Cli({"--plan", "--layers", "none", "--no-zip", folder});
  EXPECT_EQ(o.status, 0) << o.err;
  std::string block = "板子：\n";
  for (const std::string& line : BoardReportOf(folder, layers::RecogniseFolder(folder)).lines)
    block += "  " + line + "\n";
  ASSERT_GE(o.out.size(), block.size()) << o.out;
  EXPECT_EQ(o.out.substr(o.out.size() - block.size()), block);
  EXPECT_NE(o.out.find("  板子尺寸：160.02 × 99.06 毫米"), std::string::npos) << o.out;
}

// A 40 × 30 mm outline and a drill file whose 3 mm hole lies 20 mm beyond it; and the same
// drill file broken on line 4, which is named while the outline still gives the size.
TEST_F(CliBoardTest, GeometryChecksJoinTheWarningsOfAPlanOnly) {
  const char kOutline[] =
      "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX40000000Y0D01*\n"
      "X40000000Y30000000D01*\nX0Y30000000D01*\nX0Y0D01*\nM02*\n";
  for (const auto& [name, drill] : {std::pair{"off", "M48\nMETRIC\nT1C3.000\n%\nT1\nX60.0Y15.0\nM30\n"},
                                    std::pair{"broken", "M48\nMETRIC\nT1C3.000\n\xFF%\nT1\nX20.0Y15.0\nM30\n"}}) {
    SCOPED_TRACE(name);
    const std::string folder = dir.MakeDir(name);
    dir.Write(std::string(name) + "/board.GKO", kOutline);
    dir.Write(std::string(name) + "/board.TXT", drill);
    // The hole's line first; with two layers read, one lying apart also tells of each.
    const std::vector<std::string> warnings = BoardReportOf(folder, layers::RecogniseFolder(folder)).warnings;
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].find(name == std::string("off") ? "钻孔文件 board.TXT 有 全部 1 个孔在板框之外"
                                                          : "读不出图形：board.TXT 第 4 行："), 0u) << warnings[0];
    std::string jsonTail, textTail;
    for (const std::string& w : warnings) {
      jsonTail += (jsonTail.empty() ? "" : ", ") + JsonString(w);
      textTail += w + "\n";
    }

    // The geometry checks are the warnings (the other checks find nothing), the facts follow.
    const Outcome json = Cli({"--plan", "--json", "--layers", "GKO,TXT", "--no-zip", folder});
    EXPECT_NE(json.out.find("\"warnings\": [" + jsonTail + "], \"board\": {\"width\": 40, \"height\": 30, \"fromOutline\": true, "),
              std::string::npos) << json.out;
    const Outcome text = Cli({"--plan", "--layers", "GKO,TXT", "--no-zip", folder});
    EXPECT_NE(text.out.find(textTail + "板子：\n  板子尺寸：40 × 30 毫米"), std::string::npos) << text.out;

    const Outcome run = Cli({"--json", "--layers", "none", "--no-zip", folder});
    EXPECT_EQ(run.out.find("\"board\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(JsonString(warnings[0])), std::string::npos) << run.out;
  }
}

}  // namespace
