// Focus: the checks before Execute agree with what Execute then does. For each folder of a
// table the preview's check lines name every message the run reports, and nothing the run
// contradicts; the plan gives the run's exit reason; a contact name the archive cannot
// carry, or a folder that is not there, stops before anything is touched.
#include "core/LayerPreview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "core/ArchiveNameCheck.h"
#include "core/Execute.h"
#include "core/testing/BoardFixtures.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/testing/TempDir.h"

namespace {

using namespace core::testing;
using platform::testing::TempDir;
using Lines = std::vector<std::string>;

const char kGerber[] = "%FSLAX46Y46*%\n%MOMM*%\nG04 plain*\nM02*\n";
const char kDrill[] = "M48\nMETRIC\nT1C0.800\n%\nT1\nX1Y1\nM30\n";

TExecuteRequest RequestFor(const std::string& folder, std::initializer_list<const char*> codes, bool pack = false) {
  TExecuteRequest r;
  r.folder = folder;
  r.ticked = Ticks(codes);
  r.contact.person = "张三";
  r.pack = pack;
  r.clock = [] { return kMinute; };
  return r;
}

bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + " | ";
  return text;
}

struct Case {
  const char* what;
  std::function<void(const TempDir&)> make;
  std::function<TExecuteRequest(const std::string&)> request;
  Lines expectedChecks;  // each must be among the check lines
  Lines refusedChecks;   // none of these may be
};

// Each case as a user meets it; every layer message of the real run must have been said.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"a ticked layer without its file",
       [](const TempDir& d) { d.Write("b.GKO", kGerber), d.Write("b.TXT", kDrill); },
       [](const std::string& f) { return RequestFor(f, {"GKO", "GM1", "TXT"}); },
       {"文件没有找到：*.GM1"},
       {}},
      {"a KiCad outline whose code is not ticked",
       [](const TempDir& d) {
         d.Write("board-Edge_Cuts.gm1", "%TF.FileFunction,Profile,NP*%\n" + std::string(kGerber));
         d.Write("board-F_Cu.gtl", kGerber), d.Write("board.drl", kDrill);
       },
       [](const std::string& f) { return RequestFor(f, {"GTL", "TXT"}); },
       {"图层没有勾选：GKO 可取 board-Edge_Cuts.gm1"},
       {"缺少外形层：GKO"}},
      {"a drill file whose code is not ticked",
       [](const TempDir& d) { d.Write("b.GKO", kGerber), d.Write("b.TXT", kDrill), d.Write("b.GTS", kGerber); },
       [](const std::string& f) { return RequestFor(f, {"GKO"}); },
       {"图层没有勾选：TXT 可取 b.TXT", "图层没有勾选：GTS 可取 b.GTS"},
       {"缺少钻孔文件：TXT"}},
      {"a bare-code file of an earlier run beside a new export, packed",
       [](const TempDir& d) {
         d.Write("GTL", kGerber), d.Write("b.GTL", kGerber), d.Write("b.GKO", kGerber), d.Write("b.TXT", kDrill);
       },
       [](const std::string& f) { return RequestFor(f, {"GTL", "GKO", "TXT"}, true); },
       {"文件已经存在：GTL", "已有的 GTL 不会打包：压缩包只收本次改名的文件"},
       {}},
      {"a bare-code file of an earlier run alone, packed",
       [](const TempDir& d) { d.Write("GTL", kGerber), d.Write("b.GKO", kGerber), d.Write("b.TXT", kDrill); },
       [](const std::string& f) { return RequestFor(f, {"GTL", "GKO", "TXT"}, true); },
       {"文件没有找到：*.GTL", "已有的 GTL 不会打包：压缩包只收本次改名的文件"},
       {}},
  };
  return cases;
}

TEST(PreviewAgreesWithExecute, EveryMessageOfTheRunWasSaidByTheChecksBeforehand) {
  for (const Case& c : Cases()) {
    TempDir dir;
    c.make(dir);
    const TExecuteRequest request = c.request(dir.Path());
    const Lines checks = PreviewLayers(request).checks;
    for (const std::string& line : c.expectedChecks) EXPECT_TRUE(Contains(checks, line)) << c.what << ": " << Joined(checks);
    for (const std::string& line : c.refusedChecks) EXPECT_FALSE(Contains(checks, line)) << c.what << ": " << Joined(checks);
    TZipWriter writer;
    TExecuteReport report;
    RunExecute(request, writer, report);
    for (const std::string& message : report.messages) {
      if (message.rfind("压缩文件名：", 0) == 0) continue;  // the archive's own line, not a check
      EXPECT_TRUE(Contains(checks, message)) << c.what << ": the run said " << message << "; checks: " << Joined(checks);
    }
  }
}

TEST(PreviewAgreesWithExecute, ANameTheArchiveCannotCarryStopsTheRunBeforeAnythingIsRenamed) {
  for (const char* person : {"张/三", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "tab\there"}) {
    TempDir dir;
    dir.Write("b.GTL", kGerber);
    TExecuteRequest request = RequestFor(dir.Path(), {"GTL"}, true);
    request.contact.person = person;
    const std::optional<std::string> fault = ArchiveNameFault(person);
    ASSERT_TRUE(fault) << person;
    EXPECT_EQ(PreviewLayers(request).checks, Lines{*fault}) << person;
    const auto before = Snapshot(dir.Path());
    TZipWriter writer;
    TExecuteReport report;
    try {
      RunExecute(request, writer, report);
      ADD_FAILURE() << person << ": the run went on";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), *fault);
    }
    EXPECT_EQ(Snapshot(dir.Path()), before) << person;  // nothing renamed, no sheet, no archive
    EXPECT_THROW(PlanExecute(request), Exception) << person;
    // Without packaging, or with nothing to rename, the name is never used for a file.
    request.pack = false;
    EXPECT_NO_THROW(PlanExecute(request));
    EXPECT_FALSE(Contains(PreviewLayers(request).checks, *fault));
  }
}

TEST(PreviewAgreesWithExecute, ArchiveNameFaultsAreThoseOfEitherSystem) {
  EXPECT_FALSE(ArchiveNameFault("张三"));
  EXPECT_FALSE(ArchiveNameFault(""));  // "-2024-01-02-1507.zip" is a file name too
  EXPECT_FALSE(ArchiveNameFault("Dr. O'Neil & Co (2)"));
  EXPECT_EQ(ArchiveNameFault("a/b"), "姓名含有文件名不能用的字符 /，压缩包无法建立：\"a/b\"");
  EXPECT_EQ(ArchiveNameFault("a\x01" "b"), "姓名含有控制字符，压缩包无法建立：\"a\x01" "b\"");
  EXPECT_FALSE(ArchiveNameFault(std::string(235, 'x')));  // 235 + "-2024-01-02-1507.zip" = 255 bytes
  EXPECT_TRUE(ArchiveNameFault(std::string(236, 'x')));
  std::string chinese;  // three bytes a character in UTF-8, which Linux counts
  for (int i = 0; i < 78; ++i) chinese += "张";
  EXPECT_FALSE(ArchiveNameFault(chinese));
  EXPECT_TRUE(ArchiveNameFault(chinese + "张"));
}

TEST(PreviewAgreesWithExecute, AFolderThatIsNotThereIsTheOneCheckAndThePlanFailsAsTheRunDoes) {
  TempDir dir;
  const std::string gone = dir.Path() + "gone";
  const TExecuteRequest request = RequestFor(gone, {"GTL", "GKO", "TXT"}, true);
  EXPECT_EQ(PreviewLayers(request).checks, Lines{"文件夹不存在：" + gone});
  try {
    PlanExecute(request);
    ADD_FAILURE() << "the plan went on";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "文件夹不存在：" + gone);
  }
  TZipWriter writer;
  TExecuteReport report;
  EXPECT_THROW(RunExecute(request, writer, report), Exception);  // the contact sheet, as designed
}

TEST(PreviewAgreesWithExecute, RecognitionModeSendsTheDrillFileNotTheReadmeThatBearsItsExtension) {
  TempDir dir;
  dir.Write("How-to-order-PCB.txt", "Please upload the Gerber zip to the ordering page.\r\n");
  dir.Write("Drill_PTH_Through.DRL", kDrill);
  dir.Write("Gerber_TopLayer.GTL", kGerber);
  TExecuteRequest request = RequestFor(dir.Path(), {"GTL", "TXT"}, false);
  request.recognise = true;
  const TLayerPreview preview = PreviewLayers(request);
  EXPECT_EQ(preview.plan[12].file, "Drill_PTH_Through.DRL");
  EXPECT_FALSE(Contains(preview.checks, "不是 Gerber 或钻孔文件：TXT 取 How-to-order-PCB.txt")) << Joined(preview.checks);
  TZipWriter writer;
  TExecuteReport report;
  RunExecute(request, writer, report);
  const auto after = Snapshot(dir.Path());
  EXPECT_EQ(after.at("TXT"), kDrill);
  EXPECT_EQ(after.count("How-to-order-PCB.txt"), 1u);
  // With the mode off the designed rule takes the README, as designed.
  TempDir plain;
  plain.Write("How-to-order-PCB.txt", "text\r\n");
  plain.Write("Drill_PTH_Through.DRL", kDrill);
  request.folder = plain.Path();
  request.recognise = false;
  TExecuteReport designed;
  RunExecute(request, writer, designed);
  EXPECT_EQ(Snapshot(plain.Path()).at("TXT"), "text\r\n");
}

}  // namespace
