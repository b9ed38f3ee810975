// Focus: a maker run with each of its file operations failing in turn: an archive that was
// there is replaced only by the whole new one, a failed run leaves no partial archive, no
// sibling and no temporary sheet, and the board folder is never touched.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/MakerRun.h"
#include "core/testing/BoardFixtures.h"
#include "makers/ProfileParser.h"
#include "makers/ShippedProfiles.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/testing/FaultLoop.h"
#include "platform/testing/ScopedTempFolder.h"
#include "platform/testing/TempDir.h"
#include "zip/ZipReader.h"

namespace {

using core::testing::Snapshot;
using platform::testing::FaultRun;

// Each entry's name and CRC-32: the archive's content, whatever the sheet's file time.
std::vector<std::string> Entries(const std::string& archive) {
  TZipReader reader;
  reader.SetZipName(archive);
  reader.OpenArchive();
  std::vector<std::string> entries;
  for (int i = 0; i < reader.Count(); ++i)
    entries.push_back(reader.Entry(i).FileName() + ":" + std::to_string(reader.Entry(i).Crc32));
  return entries;
}

// Elecrow's shipped profile, with the contact sheet put in and every drill file merged into
// one, so that a run writes every kind of file it can: the sheet and the merged drill file
// aside, the archive's sibling, the archive.
makers::MakerProfile ProfileWithSheet() {
  for (const auto& shipped : makers::ShippedProfiles()) {
    if (shipped.fileName != "elecrow.profile") continue;
    std::string text(shipped.text);
    text.replace(text.find("contact-sheet = no"), 18, "contact-sheet = yes");
    text.replace(text.find("drills = split"), 14, "drills = merged");
    return makers::ParseProfile(text, "elecrow.profile");
  }
  throw std::runtime_error("elecrow.profile is not shipped");
}

TEST(MakerRunFaults, EveryFailingOperationLeavesTheOldArchiveOrTheWholeNewOne) {
  platform::testing::TempDir dir;
  const std::string board = core::testing::WriteAmpBoard(dir);
  dir.Write("amp/amp-NPTH.TXT", "M48\nMETRIC\nT1C3.2\n%\nT1\nX10.0Y10.0\nM30\n");
  const std::string out = dir.MakeDir("out") + platform::kPathDelim;
  const std::string temp = dir.MakeDir("temp") + platform::kPathDelim;
  const platform::testing::ScopedTempFolder tempFolder(temp);
  const makers::MakerProfile profile = ProfileWithSheet();
  TMakerRequest request;
  request.folder = board;
  request.outputFolder = out;
  request.contact = core::testing::ZhangSan();
  request.clock = [] { return core::testing::kMinute; };

  TMakerReport report;
  RunMaker(profile, request, report);
  const std::string archive = report.archivePath;
  const std::vector<std::string> whole = Entries(archive);
  ASSERT_EQ(whole.size(), 4u);  // GBL, GTL, TXT merged from TXT and NPTH, and the sheet
  ASSERT_EQ(report.merges.size(), 1u);
  const auto boardBefore = Snapshot(board);

  for (const std::string& old : {std::string(), std::string("the archive of an earlier run")}) {
    auto restore = [&] {
      platform::DeleteFile(archive);
      if (!old.empty()) platform::WriteWholeFile(archive, old);
    };
    restore();
    int threw = 0;
    const int64_t points = platform::testing::FailEachOperationInTurn(
        [&] { RunMaker(profile, request, report); },
        [&](const FaultRun& r) {
          threw += r.threw;
          const bool there = platform::FileExists(archive);
          const std::string now = there ? platform::ReadWholeFile(archive) : std::string();
          if (!r.threw) {
            EXPECT_EQ(Entries(archive), whole) << r.Describe();
          } else if (there && now != old) {
            EXPECT_NO_THROW(EXPECT_EQ(Entries(archive), whole)) << "a partial archive: " << r.Describe();
          } else if (!there) {
            EXPECT_TRUE(old.empty()) << "the old archive is lost: " << r.Describe();
          }
          const auto outNow = Snapshot(out);
          EXPECT_EQ(outNow.size(), there ? 1u : 0u) << "a sibling is left: " << r.Describe();
          EXPECT_TRUE(platform::ListFolder(temp).empty()) << "a sheet is left: " << r.Describe();
          EXPECT_EQ(Snapshot(board), boardBefore) << r.Describe();
          restore();
        });
    EXPECT_GT(points, 10);
    EXPECT_GT(threw, 0);
  }
}

}  // namespace
