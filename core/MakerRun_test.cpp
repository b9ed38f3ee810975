// Focus: Execute for a maker on real files: the archive holds exactly the maker's names at
// its root with the files' bytes, opens in Python's zipfile, 7z and bsdtar, and the board
// folder is left byte for byte as it was; what stops a run stops it before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/LayerPreview.h"
#include "core/MakerRun.h"
#include "core/testing/BoardFixtures.h"
#include "makers/ProfileCatalog.h"
#include "makers/ShippedProfiles.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/testing/ScopedTempFolder.h"
#include "platform/testing/TempDir.h"
#include "zip/ZipReader.h"
#include "zip/ZipTestTools.h"

namespace {

using core::testing::kMinute;
using core::testing::Snapshot;

// Builds a minimal Gerber whose X2 TF.FileFunction attribute carries function, so the layer is
// known from the attribute, not the file name; the body is one aperture and one stroke.
std::string Gerber(const std::string& function) {
  return "G04 #@! TF.GenerationSoftware,KiCad,Pcbnew,7.0*\n%TF.FileFunction," + function +
         "*%\n%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX1000000Y0D01*\nM02*\n";
}

// Builds a minimal Excellon file with the file function in a comment-line X2 attribute and a tool
// table that sizes T1, so its holes can be merged; it drills one hole at X10 Y10.
std::string Excellon(const std::string& function) {
  return "M48\n; #@! TF.GenerationSoftware,Kicad,Pcbnew,7.0\n; #@! TF.FileFunction," + function +
         "\nFMAT,2\nMETRIC\nT1C0.800\n%\nG90\nG05\nT1\nX10.0Y10.0\nT0\nM30\n";
}

// A four-layer KiCad export with X2 attributes, and files that are no layer beside it.
std::string WriteKiCadBoard(const platform::testing::TempDir& dir) {
  // Thirteen layer files plus README.txt, which is no layer and must never reach an archive.
  const std::pair<const char*, std::string> files[] = {
      {"board-F_Cu.gbr", Gerber("Copper,L1,Top")},       {"board-In1_Cu.gbr", Gerber("Copper,L2,Inr")},
      {"board-In2_Cu.gbr", Gerber("Copper,L3,Inr")},     {"board-B_Cu.gbr", Gerber("Copper,L4,Bot")},
      {"board-F_Mask.gbr", Gerber("Soldermask,Top")},    {"board-B_Mask.gbr", Gerber("Soldermask,Bot")},
      {"board-F_Silkscreen.gbr", Gerber("Legend,Top")},  {"board-B_Silkscreen.gbr", Gerber("Legend,Bot")},
      {"board-F_Paste.gbr", Gerber("Paste,Top")},        {"board-B_Paste.gbr", Gerber("Paste,Bot")},
      {"board-Edge_Cuts.gbr", Gerber("Profile,NP")},     {"board-PTH.drl", Excellon("Plated,1,4,PTH")},
      {"board-NPTH.drl", Excellon("NonPlated,1,4,NPTH")}, {"README.txt", "made with KiCad\n"},
  };
  for (const auto& [name, bytes] : files) dir.Write("kicad/" + std::string(name), bytes);
  // The trailing separator lets tests append a file name directly, as board + f.file does below.
  return dir / "kicad/";
}

// With an empty user folder only the shipped profiles load, which the second run of the
// contact-sheet test relies on.
makers::ProfileCatalog Catalog(const std::string& userFolder = "") { return makers::LoadProfiles(userFolder); }

// A fixed clock keeps the date part of every archive name the same on each run, so expected names
// can spell it out and a re-run writes the same bytes.
TMakerRequest Request(const std::string& folder) {
  TMakerRequest r;
  r.folder = folder;
  r.clock = [] { return kMinute; };
  return r;
}

// Each entry's name and bytes, as Python's zipfile reads them ("name=bytes" lines).
std::vector<std::string> EntriesByPython(const std::string& archive) {
  // The script fails its assert if testzip finds a bad CRC, then prints each entry as name=hex in
  // the archive's own order.
  const ziptest::CommandResult r = ziptest::Python(
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "assert z.testzip() is None\n"
      "for i in z.infolist(): print(i.filename + '=' + z.read(i).hex())\n",
      ziptest::ShellQuote(archive));
  // A failed script still returns whatever lines it printed, so the caller's comparisons also show
  // what differs.
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits on newlines; print ends every line, so no entry is lost, and empty output gives no
  // lines.
  for (std::size_t end; (end = r.output.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(r.output.substr(start, end - start));
  return lines;
}

// Lowercase hex, as Python's bytes.hex gives it, so expected and read entries compare as strings:
// the byte 77 ('M') becomes "4d".
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  // Taking each byte as unsigned char keeps bytes above 127 from indexing digits with a negative
  // value.
  for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

TEST(MakerRun, EachMakersArchiveHoldsItsNamesAndTheFolderStaysAsItWas) {
  // Python, 7z and bsdtar all run below, so the test is skipped where they are not installed.
  SKIP_WITHOUT_ARCHIVE_CLIENTS();
  platform::testing::TempDir dir;
  const std::string board = WriteKiCadBoard(dir);
  const auto before = Snapshot(board);
  const std::string out = dir.MakeDir("out");
  const makers::ProfileCatalog catalog = Catalog();
  // The folder lists B_Cu, B_Mask, B_Paste, B_Silkscreen, Edge_Cuts, F_Cu, F_Mask, F_Paste,
  // F_Silkscreen, In1_Cu, In2_Cu, NPTH, PTH; the archive keeps that order.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"jlcpcb", {"board.GBL", "board.GBS", "board.GBO", "board.GKO", "board.GTL", "board.GTS", "board.GTO", "board.G1",
                  "board.G2", "board-NPTH.DRL", "board-PTH.DRL"}},
      {"elecrow", {"board.GBL", "board.GBS", "board.GBO", "board.GML", "board.GTL", "board.GTS", "board.GTO",
                   "board.G1", "board.G2", "board-NPTH.TXT", "board.TXT"}},
      {"aisler", {"board.bottomlayer.ger", "board.bottomsoldermask.ger", "board.bottompaste.ger",
                  "board.bottomsilkscreen.ger", "board.boardoutline.ger", "board.toplayer.ger", "board.topsoldermask.ger",
                  "board.toppaste.ger", "board.topsilkscreen.ger", "board.internalplane1.ger",
                  "board.internalplane2.ger", "board.holes_npth.xln", "board.drills_pth.xln"}},
  };
  // All three makers write into one out folder; their archive names differ by maker, so no run
  // replaces another's archive.
  for (const auto& [maker, names] : cases) {
    TMakerRequest request = Request(board);
    request.outputFolder = out;
    TMakerReport report;
    RunMaker(*catalog.Find(maker), request, report);
    // The file name uses the profile's maker field, the display name, not the id passed to Find.
    const std::string archive = out + "/board-" + catalog.Find(maker)->maker + "-2024-01-02.zip";
    EXPECT_EQ(report.archivePath, archive);
    std::vector<std::string> expected;
    // Only planned files with an archive name are packed; README.txt and files the maker cannot
    // take carry an empty one. Expected follows report.files, so the comparison below also checks
    // that the archive keeps the plan's order.
    for (const makers::PlannedFile& f : report.files)
      if (!f.archiveName.empty()) expected.push_back(f.archiveName + "=" + Hex(platform::ReadWholeFile(board + f.file)));
    std::vector<std::string> listed;
    for (const std::string& line : EntriesByPython(archive)) listed.push_back(line.substr(0, line.find('=')));
    EXPECT_EQ(listed, names) << maker;
    EXPECT_EQ(EntriesByPython(archive), expected) << maker;
    // 7z t tests every entry; bsdtar -tf must list exactly the names, one per line, with nothing
    // else.
    const auto sevenZip = ziptest::Run("7z t " + ziptest::ShellQuote(archive));
    EXPECT_EQ(sevenZip.status, 0) << sevenZip.output;
    const auto bsdtar = ziptest::Run("bsdtar -tf " + ziptest::ShellQuote(archive));
    EXPECT_EQ(bsdtar.status, 0) << bsdtar.output;
    std::string bsdtarNames;
    for (const std::string& n : names) bsdtarNames += n + "\n";
    EXPECT_EQ(bsdtar.output, bsdtarNames);
    // The run's last message always names the archive.
    EXPECT_EQ(report.messages.back(), "压缩文件名：" + report.archiveName);
  }
  // Checked once after all three runs: the archives went to out, so the board folder gains
  // nothing.
  EXPECT_EQ(Snapshot(board), before);
}

// Without an output folder the archive lands in the board folder itself.
TEST(MakerRun, TheArchiveGoesBesideTheFilesAndAReRunReplacesItWhole) {
  platform::testing::TempDir dir;
  const std::string board = WriteKiCadBoard(dir);
  auto before = Snapshot(board);
  TMakerReport report;
  RunMaker(*Catalog().Find("elecrow"), Request(board), report);
  EXPECT_EQ(report.archivePath, board + "board-Elecrow-2024-01-02.zip");
  const std::string first = platform::ReadWholeFile(report.archivePath);
  // Different bytes in its place, so the second run must replace it whole; the fixed clock makes
  // the new archive equal the first byte for byte.
  platform::WriteWholeFile(report.archivePath, "an older archive");
  RunMaker(*Catalog().Find("elecrow"), Request(board), report);
  EXPECT_EQ(platform::ReadWholeFile(report.archivePath), first);
  // The archive is the only change the board folder may show.
  before["board-Elecrow-2024-01-02.zip"] = first;
  EXPECT_EQ(Snapshot(board), before);  // nothing else: no sibling, no sheet
}

TEST(MakerRun, TheContactSheetGoesInOnlyWhereTheProfileAsks) {
  platform::testing::TempDir dir;
  const std::string board = WriteKiCadBoard(dir);
  const std::string temp = dir.MakeDir("temp");
  const platform::testing::ScopedTempFolder tempFolder(temp);
  // The ASSERT checks that the shipped text still holds the setting flipped next; 18 is the length
  // of "contact-sheet = no", so exactly that setting is replaced.
  std::string profile(makers::ShippedProfiles()[3].text);  // jlcpcb.profile
  ASSERT_NE(profile.find("contact-sheet = no"), std::string::npos);
  profile.replace(profile.find("contact-sheet = no"), 18, "contact-sheet = yes");
  // A profile of the same file name in the user's makers folder, which MakerProfilesFolder derives
  // from the settings file path; the ASSERT below shows it takes the shipped one's place.
  dir.Write("settings/makers/jlcpcb.profile", profile);
  const makers::ProfileCatalog catalog = Catalog(MakerProfilesFolder(dir / "settings/tavelo.ini"));
  ASSERT_TRUE(catalog.Find("jlcpcb")->contactSheet);
  TMakerRequest request = Request(board);
  request.contact = core::testing::ZhangSan();
  TMakerReport report;
  RunMaker(*catalog.Find("jlcpcb"), request, report);
  TZipReader reader;
  reader.SetZipName(report.archivePath);
  reader.OpenArchive();
  // The maker's eleven files plus the sheet, which comes last at index 11.
  ASSERT_EQ(reader.Count(), 12);
  EXPECT_EQ(reader.Entry(11).FileName(), "Contect.txt");
  // The reader holds the archive open until closed, and Windows refuses to replace a file
  // that any handle holds open: the second run below would fail on the archive's name.
  reader.CloseArchive();
  // The sheet is written under the temp folder, never the board folder, and is gone once packed.
  EXPECT_FALSE(platform::FileExists(board + "Contect.txt"));
  EXPECT_TRUE(platform::ListFolder(temp).empty());
  if (ziptest::kHaveArchiveClients) {
    const auto sheet = ziptest::Python("import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('Contect.txt').hex())",
                                       ziptest::ShellQuote(report.archivePath));
    EXPECT_EQ(sheet.output, Hex(core::testing::ZhangSanSheet()));
  }

  // A fresh catalog gives the shipped profile, which asks for no sheet, so the archive drops back
  // to eleven entries.
  RunMaker(*Catalog().Find("jlcpcb"), request, report);  // the shipped profile: no sheet
  TZipReader again;
  again.SetZipName(report.archivePath);
  again.OpenArchive();
  EXPECT_EQ(again.Count(), 11);
}

// The checks read the folder itself (the stack from the X2 attributes, the names the profile
// has), come with the plan and lead the run's report; the archive leaves out what the maker
// cannot take.
TEST(MakerRun, TheMakersChecksComeWithThePlanAndLeadTheReport) {
  // One case per check: files to remove from or add to the fixture, the warnings expected in
  // order, and a file the plan keeps but gives no archive name.
  struct Case {
    std::string what, maker;
    std::vector<std::string> remove;
    std::vector<std::pair<std::string, std::string>> add;
    std::vector<std::string> warnings;
    std::string leftOut;  // a file that must not be in the archive
  } cases[] = {
      {"the stack the bottom copper's X2 attribute states", "oshpark", {"board-In1_Cu.gbr", "board-In2_Cu.gbr"}, {},
       {"OSH Park要求铜箔层齐全：缺少内层铜箔 1", "OSH Park要求铜箔层齐全：缺少内层铜箔 2"}, ""},
      {"an inner layer beyond the profile's names", "oshpark", {},
       {{"board-In3_Cu.gbr", Gerber("Copper,L4,Inr")}},
       {"OSH Park无法命名内层铜箔 3：board-In3_Cu.gbr"}, "board-In3_Cu.gbr"},
      {"no outline", "seeed", {"board-Edge_Cuts.gbr"}, {}, {"Seeed Fusion要求外形层：缺少 GML"}, ""},
      {"paste in a board order", "jlcpcb", {}, {},
       {"嘉立创不收底层锡膏：board-B_Paste.gbr", "嘉立创不收顶层锡膏：board-F_Paste.gbr"}, "board-F_Paste.gbr"},
  };
  // A fresh folder per case, so one case's removed or added files never reach the next.
  for (const Case& c : cases) {
    platform::testing::TempDir dir;
    const std::string board = WriteKiCadBoard(dir);
    for (const std::string& name : c.remove) platform::DeleteFile(board + name);
    for (const auto& [name, bytes] : c.add) dir.Write("kicad/" + name, bytes);
    const makers::ProfileCatalog catalog = Catalog();
    const makers::MakerProfile& profile = *catalog.Find(c.maker);
    // Planning alone yields the warnings, and the next check shows that planning writes no
    // archive.
    EXPECT_EQ(PlanMakerRun(profile, Request(board)).warnings, c.warnings) << c.what;
    EXPECT_FALSE(platform::FileExists(PlanMakerRun(profile, Request(board)).archivePath)) << c.what;
    TMakerReport report;
    RunMaker(profile, Request(board), report);
    // The report opens with the same warnings and ends with the archive-name line.
    std::vector<std::string> messages = c.warnings;
    messages.push_back("压缩文件名：" + report.archiveName);
    EXPECT_EQ(report.messages, messages) << c.what;
    if (c.leftOut.empty()) continue;
    // The left-out file still appears among the planned files, only with an empty archive name.
    const auto left = std::find_if(report.files.begin(), report.files.end(),
                                   [&](const makers::PlannedFile& f) { return f.file == c.leftOut; });
    ASSERT_NE(left, report.files.end()) << c.what;
    EXPECT_EQ(left->archiveName, "") << c.what;
  }
}

TEST(MakerRun, AnArchiveHeldOpenStaysAsItWasAndTheRunSaysWhy) {
#ifndef _WIN32
  GTEST_SKIP() << "POSIX systems replace a name whose file is held open";
#endif
  platform::testing::TempDir dir;
  const std::string board = WriteKiCadBoard(dir);
  TMakerReport report;
  RunMaker(*Catalog().Find("elecrow"), Request(board), report);
  // Distinct content, so any replacement of the archive would show in the snapshot.
  platform::WriteWholeFile(report.archivePath, "the archive of an earlier run");
  const auto before = Snapshot(board);
  {
    // Held open for reading until this scope ends, across the whole second run.
    const platform::FileStream held(report.archivePath, platform::FileStream::Mode::OpenRead);
    try {
      RunMaker(*Catalog().Find("elecrow"), Request(board), report);
      ADD_FAILURE() << "an archive held open was replaced";
    } catch (const EFCreateError& e) {
      // rfind from position 0 checks only that the message starts with this text; the reason that
      // follows it is not compared.
      EXPECT_EQ(e.Message().rfind("无法替换已有的压缩包 board-Elecrow-2024-01-02.zip（它可能正被其他程序打开，或是只读文件），原压缩包保留不变：", 0), 0u)
          << e.Message();
    }
  }
  // The old archive keeps its bytes and no temporary sibling is left beside it.
  EXPECT_EQ(Snapshot(board), before);  // the old archive, and no sibling beside it
}

TEST(MakerRun, WhatStopsARunStopsItBeforeAnythingIsWritten) {
  platform::testing::TempDir dir;
  const makers::ProfileCatalog catalog = Catalog();
  const makers::MakerProfile& jlc = *catalog.Find("jlcpcb");
  // These file names give no board name, so the first case must stop without one.
  dir.Write("easyeda/Gerber_TopLayer.GTL", Gerber("Copper,L1,Top"));
  dir.Write("easyeda/Gerber_BottomLayer.GBL", Gerber("Copper,L2,Bot"));
  dir.Write("easyeda/Drill_PTH_Through.DRL", Excellon("Plated,1,2,PTH"));
  // Two files that would both be packed under the archive name a.GTL.
  dir.Write("twins/a.GTL", Gerber("Copper,L1,Top"));
  dir.Write("twins/a-copy.GTL", Gerber("Copper,L1,Top"));
  // Plated holes in two files, the second drilling with a tool it never sizes: nothing to merge.
  dir.Write("untabled/a.GTL", Gerber("Copper,L1,Top"));
  dir.Write("untabled/a-PTH.drl", Excellon("Plated,1,2,PTH"));
  // No tool definition before the % that ends the header, so T1 has no diameter and this file
  // cannot be merged with a-PTH.drl.
  dir.Write("untabled/a-Via.drl", "M48\n; #@! TF.FileFunction,Plated,1,2,PTH\nMETRIC\n%\nT1\nX1.0Y1.0\nM30\n");
  struct Case {
    std::string folder, board, error;
  } cases[] = {
      {dir / "easyeda/", "", "无法从文件名得到板名，请给出板名"},
      {dir / "easyeda/", "x/y", "板名含有文件名不允许的字符：x/y"},
      {dir / "twins/", "a", "嘉立创：多个文件同名 a.GTL：a-copy.GTL、a.GTL"},
      {dir / "untabled/", "a",
       "嘉立创：无法合并钻孔文件 a-PTH.DRL：a-Via.drl 的钻孔没有写明刀具直径（没有刀具表），无法合并"},
      {dir / "nowhere/", "", MissingFolderMessage(dir / "nowhere/")},
  };
  for (const Case& c : cases) {
    // Taken before each run, including for the missing folder, to show a stopped run wrote
    // nothing.
    const auto before = Snapshot(c.folder);
    TMakerRequest request = Request(c.folder);
    request.board = c.board;
    TMakerReport report;
    try {
      RunMaker(jlc, request, report);
      ADD_FAILURE() << "no error for " << c.folder;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.error);
    }
    EXPECT_EQ(Snapshot(c.folder), before) << c.folder;
  }
  // Given a board name, the same folder plans without error and names both the archive and its
  // files after that name.
  TMakerRequest named = Request(dir / "easyeda/");
  named.board = "pump";
  const TMakerReport plan = PlanMakerRun(jlc, named);
  EXPECT_EQ(plan.archiveName, "pump-JLCPCB-2024-01-02.zip");
  EXPECT_EQ(plan.files[0].archiveName, "pump-PTH.DRL");
}

}  // namespace
