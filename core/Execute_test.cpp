// Focus: Execute and its plan without a window: renames, messages, the contact sheet's
// bytes, the archive's file list, a plan that matches the run and touches nothing, and the
// report that an error leaves behind.
#include "core/Execute.h"

#include <gtest/gtest.h>

#include "core/testing/BoardFixtures.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/testing/TempDir.h"

namespace {

using namespace core::testing;

class ExecuteCoreTest : public ::testing::Test {
 protected:
  TExecuteRequest Request(const std::string& folder) {
    TExecuteRequest r;
    r.folder = folder;
    r.ticked = Ticks({"GTO", "GTP", "GTL", "GBS", "GBL", "TXT"});
    r.contact = ZhangSan();
    r.pack = true;
    r.clock = [] { return kMinute; };
    return r;
  }

  platform::testing::TempDir dir;
};

TEST_F(ExecuteCoreTest, BoardFolderIsRenamedReportedAndPacked) {
  const std::string board = WriteSnaggedBoard(dir);
  TZipWriter writer;
  TExecuteReport report;
  RunExecute(Request(board), writer, report);

  const std::vector<std::string> messages = {"文件没有找到：*.GTP", "文件已经存在：GTL",
                                             "文件改名失败：GBS",
                                             "压缩文件名：张三-2024-01-02-1507.zip"};
  EXPECT_EQ(report.messages, messages);
  EXPECT_EQ(ResultText(report.messages), "文件没有找到：*.GTP\r\n文件已经存在：GTL\r\n"
                                         "文件改名失败：GBS\r\n压缩文件名：张三-2024-01-02-1507.zip\r\n");
  ASSERT_EQ(report.layers.size(), 6u);
  const std::vector<std::pair<std::string, TLayerOutcome>> outcomes = {
      {"PCB1.GTO", TLayerOutcome::Renamed},      {"", TLayerOutcome::NotFound},
      {"PCB1.GTL", TLayerOutcome::AlreadyExists}, {"PCB1.GBS", TLayerOutcome::RenameFailed},
      {"PCB1.GBL", TLayerOutcome::Renamed},      {"PCB1.TXT", TLayerOutcome::Renamed}};
  for (size_t i = 0; i < outcomes.size(); ++i) {
    EXPECT_EQ(report.layers[i].file, outcomes[i].first) << i;
    EXPECT_EQ(report.layers[i].outcome, outcomes[i].second) << i;
  }
  EXPECT_TRUE(HasLayerMessages(report));
  const std::vector<std::string> packed = {board + "GTO", board + "GBL", board + "TXT",
                                           board + "Contect.txt"};
  EXPECT_EQ(report.packed, packed);
  EXPECT_EQ(report.archive, "张三-2024-01-02-1507.zip");
  EXPECT_TRUE(platform::FileExists(board + "张三-2024-01-02-1507.zip"));
  EXPECT_EQ(platform::ReadWholeFile(board + "TXT"), "M48\r\nT1C0.8\r\n%\r\n");
  EXPECT_TRUE(platform::FileExists(board + "README.txt"));
  EXPECT_TRUE(platform::FileExists(board + "Status Report.Txt"));
  EXPECT_EQ(platform::ReadWholeFile(board + "Contect.txt"), ZhangSanSheet());
}

TEST_F(ExecuteCoreTest, PlanTouchesNothingAndForetellsTheRun) {
  const std::string board = WriteSnaggedBoard(dir);
  const auto before = Snapshot(board);
  const TExecuteReport plan = PlanExecute(Request(board));
  EXPECT_EQ(Snapshot(board), before);

  TZipWriter writer;
  TExecuteReport run;
  RunExecute(Request(board), writer, run);
  EXPECT_EQ(plan.messages, run.messages);
  EXPECT_EQ(plan.packed, run.packed);
  EXPECT_EQ(plan.archive, run.archive);
  EXPECT_EQ(plan.contactSheet, run.contactSheet);
  ASSERT_EQ(plan.layers.size(), run.layers.size());
  for (size_t i = 0; i < plan.layers.size(); ++i) {
    EXPECT_EQ(plan.layers[i].file, run.layers[i].file);
    const TLayerOutcome expected = run.layers[i].outcome == TLayerOutcome::Renamed
                                       ? TLayerOutcome::Planned
                                       : run.layers[i].outcome;
    EXPECT_EQ(plan.layers[i].outcome, expected) << plan.layers[i].code;
  }
}

TEST_F(ExecuteCoreTest, ErrorEndsTheRunAndTheReportKeepsWhatWasDone) {
  TExecuteRequest request = Request(dir / "no such folder");
  TZipWriter writer;
  TExecuteReport report;
  try {
    RunExecute(request, writer, report);
    FAIL() << "the contact sheet cannot be created";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"" + dir / "no such folder/Contect.txt\". ", 0), 0u)
        << e.what();
  }
  EXPECT_EQ(report.workingFolder, dir / "no such folder" + platform::kPathDelim);
  EXPECT_EQ(report.layers.size(), 6u);
  EXPECT_EQ(report.messages.size(), 6u);
  EXPECT_FALSE(report.contactSheet.has_value());
  EXPECT_FALSE(report.archive.has_value());
}

TEST(ExecuteText, ResultTextWorkingFolderAndArchiveName) {
  EXPECT_EQ(ResultText({}), "执行成功。\r\n");
  EXPECT_EQ(ResultText({"a", "b"}), "a\r\nb\r\n");
  const std::string d(1, platform::kPathDelim);
  EXPECT_EQ(WorkingFolderOf(""), d);  // the root (of the current drive, on Windows)
  EXPECT_EQ(WorkingFolderOf(d), d);
  EXPECT_EQ(WorkingFolderOf(d + "b"), d + "b" + d);
  EXPECT_EQ(WorkingFolderOf(d + "b" + d), d + "b" + d);
  EXPECT_EQ(ArchiveNameOf("", {2024, 12, 31, 0, 5, 59}), "-2024-12-31-0005.zip");
  TExecuteReport onlyArchive;
  onlyArchive.layers = {{"GTL", "a.GTL", TLayerOutcome::Renamed}};
  onlyArchive.messages = {"压缩文件名：x.zip"};
  EXPECT_FALSE(HasLayerMessages(onlyArchive));
}

}  // namespace
