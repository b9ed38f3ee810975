// Focus: tavelo-cli for a board maker: --list-makers, --maker with --plan, --json, --board
// and --output, the run itself, and the command lines it refuses; the board folder stays as
// it was.
#include <gtest/gtest.h>

#include "cli/testing/CliInProcess.h"
#include "core/testing/BoardFixtures.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDir.h"

namespace {

using cli::testing::Outcome;

class CliMakerTest : public cli::testing::CliInProcessTest {
 protected:
  // Today's archive name for the board and maker, as the run names it.
  static std::string ArchiveName(const std::string& board, const std::string& maker) {
    const platform::LocalDateTime t = platform::LocalNow();
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", t.year, t.month, t.day);
    return board + "-" + maker + "-" + date + ".zip";
  }
};

TEST_F(CliMakerTest, ListsTheMakersAndReportsABadProfileWithItsLine) {
  Outcome o = Cli({"--list-makers"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("jlcpcb  JLCPCB  嘉立创\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("oshpark  OSHPark  OSH Park\n"), std::string::npos) << o.out;
  dir.Write("makers/acme.profile", "maker = Acme\nbogus = 1\n");
  o = Cli({"--list-makers"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, dir / "makers/acme.profile" + ":2: 未知的键：bogus\n");
  EXPECT_NE(o.out.find("aisler  Aisler  Aisler\n"), std::string::npos) << "the others still work";
}

TEST_F(CliMakerTest, PlansAndPacksForAMakerWithoutTouchingTheFolder) {
  const std::string board = core::testing::WriteAmpBoard(dir);
  const auto before = core::testing::Snapshot(board);
  Outcome plan = Cli({"--maker", "elecrow", "--plan", board});
  EXPECT_EQ(plan.status, 1) << plan.err;  // the Protel board has no outline
  EXPECT_EQ(plan.out, "amp.GBL -> amp.GBL\namp.GTL -> amp.GTL\namp.TXT -> amp.TXT\n"
                      "Elecrow要求外形层：缺少 GML\n压缩文件名：" + ArchiveName("amp", "Elecrow") + "\n");
  EXPECT_EQ(core::testing::Snapshot(board), before);

  const std::string out = dir.MakeDir("out");
  Outcome run = Cli({"--maker", "JLCPCB", "--board", "amp-v2", "--output", out, board});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "嘉立创要求外形层：缺少 GKO\n压缩文件名：" + ArchiveName("amp-v2", "JLCPCB") + "\n");
  EXPECT_TRUE(platform::FileExists(out + "/" + ArchiveName("amp-v2", "JLCPCB")));
  EXPECT_EQ(core::testing::Snapshot(board), before);

  Outcome json = Cli({"--maker", "aisler", "--plan", "--json", board});
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("{\"file\": \"amp.GBL\", \"function\": \"bottom copper\", \"archiveName\": "
                          "\"amp.bottomlayer.ger\"}"),
            std::string::npos)
      << json.out;
  EXPECT_NE(json.out.find("\"planned\": true, \"error\": null}"), std::string::npos) << json.out;
}

TEST_F(CliMakerTest, TheJsonNamesTheDrillFilesThatAreMerged) {
  const std::string drill = "M48\nMETRIC\nT1C0.800\n%\nT1\nX10.0Y10.0\nM30\n";
  dir.Write("easyeda/Gerber_TopLayer.GTL", "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.1*%\nD10*\nX0Y0D03*\nM02*\n");
  dir.Write("easyeda/Drill_PTH_Through.DRL", drill);
  dir.Write("easyeda/Drill_PTH_Through_Via.DRL", drill);
  dir.Write("easyeda/Drill_NPTH_Through.DRL", drill);
  struct Case {
    const char* maker;
    std::string merges;
  } cases[] = {
      {"jlcpcb", "\"merges\": [{\"archiveName\": \"pump-PTH.DRL\", \"files\": [\"Drill_PTH_Through.DRL\", "
                 "\"Drill_PTH_Through_Via.DRL\"]}], "},
      {"pcbway", "\"merges\": [{\"archiveName\": \"pump.drl\", \"files\": [\"Drill_NPTH_Through.DRL\", "
                 "\"Drill_PTH_Through.DRL\", \"Drill_PTH_Through_Via.DRL\"]}], "},
  };
  for (const Case& c : cases) {
    const Outcome o = Cli({"--maker", c.maker, "--board", "pump", "--plan", "--json", dir / "easyeda"});
    EXPECT_NE(o.out.find(c.merges), std::string::npos) << c.maker << "\n" << o.out;
    EXPECT_NE(o.out.find("], \"warnings\": ["), std::string::npos) << o.out;
  }
  // A board whose drills stay apart says so with an empty list.
  const Outcome amp = Cli({"--maker", "jlcpcb", "--plan", "--json", core::testing::WriteAmpBoard(dir)});
  EXPECT_NE(amp.out.find("\"merges\": [], \"warnings\""), std::string::npos) << amp.out;
}

TEST_F(CliMakerTest, RefusesWhatItCannotDo) {
  const std::string board = core::testing::WriteAmpBoard(dir);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string errStart;
  } cases[] = {
      {{"--maker", "nobody", board}, 64, "tavelo-cli: 未知的板厂：nobody（--list-makers 列出可选的板厂）\n"},
      {{"--board", "x", board}, 64, "tavelo-cli: --board 和 --output 只与 --maker 一起使用\n"},
      {{"--maker", "jlcpcb", "--board", "a/b", board}, 2, "板名含有文件名不允许的字符：a/b\n"},
      {{"--maker", "jlcpcb", "--output", dir / "none", board}, 2, "Cannot create file"},
  };
  for (const Case& c : cases) {
    const Outcome o = Cli(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0];
    EXPECT_EQ(o.err.substr(0, c.errStart.size()), c.errStart) << o.err;
  }
}

}  // namespace
