// Focus: tavelo-cli run as a process, as a user or a script runs it: saved choices and
// overrides, renames, contact sheet and archive, --plan leaving the folder untouched, the
// JSON form, --save, and every exit status. On Windows the same runs go through RunCli in
// the test's own process, since there is no POSIX shell to start the program with.
#include <gtest/gtest.h>
#include <stdio.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <map>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/testing/CliInProcess.h"
#include "core/testing/BoardFixtures.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/testing/ShellCommand.h"
#include "platform/testing/TempDir.h"
#include "platform/testing/TestPaths.h"

namespace {

using core::testing::Snapshot;
using core::testing::ZhangSanSheet;

// A path as JSON writes it: on Windows its backslashes are escaped.
std::string JsonPath(const std::string& path) {
  std::string out;
  for (char c : path) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}


using cli::testing::Outcome;

class CliTest : public ::testing::Test {
 protected:
  // Runs tavelo-cli (program) with args and, unless told not to, the test's settings file.
  Outcome Cli(std::vector<std::string> args, bool withSettings = true,
              const std::string& program = TAVELO_CLI) {
    if (withSettings) args.insert(args.begin(), {"--settings", Ini()});
    Outcome o;
#ifdef _WIN32
    o = cli::testing::RunInProcess(args, program);
#else
    using platform::testing::ShellQuoted;
    std::string command = ShellQuoted(program);
    for (const std::string& a : args) command.append(" ").append(ShellQuoted(a));
    const platform::testing::ShellRun run = platform::testing::RunShell(command + " 2>" + ShellQuoted(dir / "stderr.txt"));
    o.status = run.status;
    o.out = run.out;
    o.err = platform::ReadWholeFile(dir / "stderr.txt");
#endif
    return o;
  }

  std::string Ini() const { return dir / "tavelo.ini"; }

  std::string MakeBoard(const std::string& name = "amp") { return core::testing::WriteAmpBoard(dir, name); }

  void ExpectNames(const std::string& archive, const std::string& names) {
#ifdef _WIN32
    EXPECT_TRUE(platform::FileExists(archive)) << archive << " should hold " << names;
#else
    EXPECT_EQ(ZipNames(archive), names);
#endif
  }

  // The names inside an archive, as Python's zipfile lists them (on Linux; Windows has no
  // Python to ask, and only the archive's presence is checked there).
  std::string ZipNames(const std::string& archive) {
#ifdef _WIN32
    return platform::FileExists(archive) ? "(not listed on Windows)" : "(no archive)";
#else
    return platform::testing::RunShell("python3 -c 'import sys,zipfile; print(\",\".join(zipfile.ZipFile("
                                       "sys.argv[1]).namelist()))' " + platform::testing::ShellQuoted(archive)).out;
#endif
  }

  platform::testing::TempDir dir;
};

TEST_F(CliTest, PacksTheBoardWithChineseDetailsLikeTheWindow) {
  const std::string board = MakeBoard();
  Outcome o = Cli({"--layers", "GTL,gbl,Gto,txt", "--zip", "--name", "张三", "--tel", "123",
                   "--address", "某路1号", "--memo", "first\nsecond", board});
  ASSERT_EQ(o.status, 0) << o.err;
  ASSERT_EQ(o.out.rfind("压缩文件名：张三-", 0), 0u) << o.out;
  const std::string archive = o.out.substr(std::string("压缩文件名：").size(),
                                           o.out.size() - std::string("压缩文件名：").size() - 1);
  ExpectNames(board + archive, "GTO,GTL,GBL,TXT,Contect.txt\n");
  EXPECT_EQ(platform::ReadWholeFile(board + "TXT"), "M48\r\nMETRIC\r\nT1C0.8\r\n%\r\nM30\r\n");
  EXPECT_TRUE(platform::FileExists(board + "README.txt"));
  EXPECT_TRUE(platform::FileExists(board + "amp-report.txt"));
  EXPECT_EQ(platform::ReadWholeFile(board + "Contect.txt"), ZhangSanSheet());
  EXPECT_FALSE(platform::FileExists(Ini())) << "no --save: the settings file is never written";
}

TEST_F(CliTest, PlanChangesNothingAndTellsWhatExecuteWouldDo) {
  const std::string board = MakeBoard();
  dir.Write("amp/GBL", "already renamed");
  const auto before = Snapshot(board);
  Outcome o = Cli({"--plan", "--layers", "GTL,GBL,GTP,TXT", "--no-zip", board});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "GTP: 文件没有找到：*.GTP\nGTL: amp.GTL\nGBL: 文件已经存在：GBL (amp.GBL)\n"
                   "TXT: amp.TXT\nContect.txt: " + board + "Contect.txt\n"
                   "缺少外形层：GKO\n"  // the checks before the files go out
                   "板子：\n  板子尺寸：没有板框层，也没有铜层的图形，量不出\n  铜层：2 层\n"
                   "  钻孔：0 个孔，0 个槽，0 种孔径\n");  // the board's facts
  EXPECT_EQ(Snapshot(board), before);

  o = Cli({"--plan", "--json", "--layers", "GTP,GTL", "--no-zip", board});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.out, "{\"folder\": \"" + JsonPath(board) + "\", \"layers\": [{\"code\": \"GTP\", \"file\": null, "
                   "\"outcome\": \"not-found\"}, {\"code\": \"GTL\", \"file\": \"amp.GTL\", "
                   "\"outcome\": \"planned\"}], \"contactSheet\": \"" + JsonPath(board) + "Contect.txt\", "
                   "\"archive\": null, \"messages\": [\"文件没有找到：*.GTP\"], \"files\": ["
                   "{\"name\": \"amp-report.txt\", \"kind\": \"other\", \"function\": null, "
                   "\"evidence\": null}, {\"name\": \"amp.GBL\", \"kind\": \"gerber\", \"function\": "
                   "\"bottom copper\", \"evidence\": \"file name: Protel extension .GBL\"}, {\"name\": "
                   "\"amp.GTL\", \"kind\": \"gerber\", \"function\": \"top copper\", \"evidence\": "
                   "\"file name: Protel extension .GTL\"}, {\"name\": \"amp.GTO\", \"kind\": \"other\", "
                   "\"function\": null, \"evidence\": null}, {\"name\": \"amp.TXT\", \"kind\": "
                   "\"excellon\", \"function\": \"drill\", \"evidence\": \"Excellon drill file without "
                   "plating information\"}, {\"name\": \"GBL\", \"kind\": \"other\", \"function\": null, "
                   "\"evidence\": null}, {\"name\": \"README.txt\", \"kind\": \"other\", \"function\": "
                   "null, \"evidence\": null}], \"warnings\": [\"缺少外形层：GKO\", \"图层没有勾选：TXT 可取 amp.TXT\"], "
                   "\"board\": {\"width\": null, \"height\": null, \"fromOutline\": null, \"copperLayers\": 2, "
                   "\"holes\": 0, \"drillSizes\": [], \"smallestHole\": null, \"slots\": 0, \"plated\": 0, "
                   "\"nonPlated\": 0, \"narrowestDraw\": null, \"thickness\": null, \"finish\": null, "
                   "\"jobFile\": null, \"outlineStandIn\": null}, \"error\": null}\n");
  EXPECT_EQ(Snapshot(board), before);
}

TEST_F(CliTest, SavedChoicesAreUsedAndWrittenOnlyWithSave) {
  const std::string board = MakeBoard();
  const std::string saved =
      "Option:[%RootKey%]\r\n[%\r\n  GTL:TRUE\r\n  Name:\"\xD5\xC5\xC8\xFD\"\r\n"
      "  ZIP:FALSE\r\n  Path:\"" + board.substr(0, board.size() - 1) + "\"\r\n%]\r\n";
  platform::WriteWholeFile(Ini(), saved);
  Outcome o = Cli({"--json"});
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("{\"code\": \"GTL\", \"file\": \"amp.GTL\", \"outcome\": \"renamed\"}"),
            std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\"messages\": [\"执行成功。\"]"), std::string::npos) << o.out;
  EXPECT_TRUE(platform::FileExists(board + "GTL"));
  EXPECT_EQ(platform::ReadWholeFile(Ini()), saved);

  o = Cli({"--save", "--layers", "none", "--tel", "9", board});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "执行成功。\n");
  // As the window saves: values already in the block keep their places, the others follow
  // in their order, and the folder is kept without its trailing "/".
  std::string appended;
  for (const char* c : {"GTO", "GTP", "GTS", "GBO", "GBP", "GBS", "GBL", "GKO", "GM1", "GPT",
                        "GPB", "TXT"})
    appended += std::string("  ") + c + ":FALSE\r\n";
  EXPECT_EQ(platform::ReadWholeFile(Ini()),
            "Option:[%RootKey%]\r\n[%\r\n  GTL:FALSE\r\n  Name:\"\xD5\xC5\xC8\xFD\"\r\n"
            "  ZIP:FALSE\r\n  Path:\"" + board.substr(0, board.size() - 1) + "\"\r\n" + appended +
            "  Tel:\"9\"\r\n  QQ:\"\"\r\n  PCard:\"\"\r\n  Addr:\"\"\r\n  Memo:\"\"\r\n%]\r\n");
}

TEST_F(CliTest, RecognitionTakesAKiCadExportsFilesOnlyWhenAskedFor) {
  const std::string board = dir.MakeDir("kicad") + platform::kPathDelim;
  dir.Write("kicad/board-F_Cu.gbr", "%TF.FileFunction,Copper,L1,Top*%\n%FSLAX46Y46*%\n%MOMM*%\nM02*\n");
  dir.Write("kicad/board-Edge_Cuts.gbr", "%TF.FileFunction,Profile,NP*%\n%FSLAX46Y46*%\nM02*\n");
  dir.Write("kicad/board-PTH.drl", "M48\n; #@! TF.FileFunction,Plated,1,2,PTH\nMETRIC\nT1C0.8\n%\nM30\n");
  Outcome off = Cli({"--layers", "GTL,GKO,TXT", "--no-zip", board});
  EXPECT_EQ(off.status, 1);
  EXPECT_EQ(off.out, "文件没有找到：*.GTL\n文件没有找到：*.GKO\n文件没有找到：*.TXT\n");

  Outcome on = Cli({"--recognise", "--layers", "GTL,GKO,TXT", "--zip", "--name", "k", board});
  EXPECT_EQ(on.status, 0) << on.out << on.err;
  EXPECT_EQ(platform::ReadWholeFile(board + "GTL").rfind("%TF.FileFunction,Copper,L1,Top*%", 0), 0u);
  EXPECT_TRUE(platform::FileExists(board + "GKO"));
  EXPECT_TRUE(platform::FileExists(board + "TXT"));
  const std::string archive = on.out.substr(on.out.find("k-"), on.out.find(".zip") + 4 - on.out.find("k-"));
  ExpectNames(board + archive, "GTL,GKO,TXT,Contect.txt\n");
}

TEST_F(CliTest, RecognitionSendsAnOutlineInGm1AsGkoWhileGm1StaysHome) {
  const std::string outline = "%TF.FileFunction,Profile,NP*%\n%FSLAX46Y46*%\nM02*\n";
  for (const bool gm1Ticked : {false, true}) {
    const std::string board = dir.MakeDir(gm1Ticked ? "both" : "gko") + platform::kPathDelim;
    dir.Write((gm1Ticked ? "both" : "gko") + std::string("/board-Edge_Cuts.gm1"), outline);
    Outcome run = Cli({"--recognise", "--layers", gm1Ticked ? "GKO,GM1" : "GKO", "--no-zip", board});
    if (gm1Ticked) {  // the designed rule gives the file to GM1
      EXPECT_EQ(run.status, 1) << run.out << run.err;
      EXPECT_EQ(run.out.rfind("文件没有找到：*.GKO\n", 0), 0u) << run.out;
      EXPECT_EQ(platform::ReadWholeFile(board + "GM1"), outline);
    } else {
      EXPECT_EQ(run.status, 0) << run.out << run.err;
      EXPECT_EQ(platform::ReadWholeFile(board + "GKO"), outline);
    }
  }
}

TEST_F(CliTest, ExitStatusesAndMessages) {
  const std::string board = MakeBoard();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;   // exact standard output
    std::string err;   // start of standard error
  };
  const std::vector<Case> cases = {
      {{"--layers", "none", board}, 0, "执行成功。\n", ""},
      {{"--layers", "GTP", board}, 1, "文件没有找到：*.GTP\n", ""},
      {{"--layers", "GTP", dir / "missing"}, 2, "",
       "Cannot create file \"" + dir / "missing/Contect.txt\". " +
           platform::testing::Cause(platform::testing::kNoSuchPath) + "\n"},
      {{"--bogus", board}, 64, "", "tavelo-cli: 未知的选项：--bogus\n用法：tavelo-cli"},
      {{"--layers", "GTL,XYZ", board}, 64, "", "tavelo-cli: 未知的图层代码：XYZ\n用法："},
      {{"--name"}, 64, "", "tavelo-cli: 选项 --name 需要一个值\n"},
      {{board, board}, 64, "", "tavelo-cli: 给出了不止一个文件夹"},
      {{"--layers", "none"}, 64, "", "tavelo-cli: 没有给出文件夹，也没有保存过文件夹\n"},
      {{"--version"}, 0, "tavelo-cli 1.0 (Tavelo v1.0)\n", ""},
  };
  for (const Case& c : cases) {
    Outcome o = Cli(c.args);
    EXPECT_EQ(o.status, c.status) << c.args[0] << "\n" << o.err;
    EXPECT_EQ(o.out, c.out) << c.args[0];
    EXPECT_EQ(o.err.rfind(c.err, 0), 0u) << c.args[0] << ": " << o.err;
  }
  Outcome help = Cli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, UsageText());

  Outcome json = Cli({"--json", "--layers", "GTO", dir / "missing"});
  EXPECT_EQ(json.status, 2);
  EXPECT_NE(json.out.find("\"outcome\": \"not-found\"}], \"contactSheet\": null, \"archive\": "
                          "null, \"messages\": [\"文件没有找到：*.GTO\"], \"error\": \"Cannot "
                          "create file \\\"" + JsonPath(dir / "missing/Contect.txt") + "\\\". "),
            std::string::npos) << json.out;
}

TEST_F(CliTest, PlanAndRunAgreeOnTheExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const std::string board = MakeBoard();
  dir.Write("amp/GTO", "G04 overlay of an earlier run*\n");
  const std::vector<Case> cases = {
      {{"--layers", "GTP", dir / "missing"}, 2},
      {{"--layers", "GTL", "--zip", "--name", "张/三", board}, 2},
      {{"--layers", "GTL", "--zip", "--name", "a:b", board}, 2},
      {{"--layers", "GTO", board}, 1},  // GTO is there from an earlier run
      {{"--layers", "GTP", board}, 1},
      {{"--layers", "none", "--zip", "--name", "张/三", board}, 0},  // no archive, no name used
  };
  for (const Case& c : cases) {
    std::vector<std::string> plan = c.args;
    plan.insert(plan.begin(), "--plan");
    const auto before = Snapshot(board);
    const Outcome planned = Cli(plan);
    EXPECT_EQ(planned.status, c.status) << c.args[1] << " " << c.args.back() << "\n" << planned.err;
    const Outcome run = Cli(c.args);
    EXPECT_EQ(run.status, c.status) << c.args[1] << " " << c.args.back() << "\n" << run.err;
    if (c.status == 2) {
      EXPECT_EQ(Snapshot(board), before) << "a refused run left the folder as it was";
    }
    if (c.args.size() > 3 && c.args[3] == "--name") {
      EXPECT_EQ(planned.err, run.err);  // the same reason, said beforehand
    }
  }
}

TEST_F(CliTest, SettingsFileBesideTheProgramIsTheDefault) {
  // Without --settings the program reads tavelo.ini in its own folder: a copy of the
  // program in the test's folder finds the test's file there.
  const std::string board = MakeBoard();
  const std::string program = dir / "tavelo-cli";
  platform::WriteWholeFile(program, platform::ReadWholeFile(TAVELO_CLI));
#ifndef _WIN32
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
#endif
  platform::WriteWholeFile(Ini(), "Option:[%RootKey%]\r\n[%\r\n  GTO:TRUE\r\n  Path:\"" + board +
                                      "\"\r\n%]\r\n");
  Outcome o = Cli({"--plan"}, false, program);
  EXPECT_EQ(o.out.rfind("GTO: amp.GTO\nContect.txt: " + board + "Contect.txt\n", 0), 0u) << o.out;
}

}  // namespace
