// Focus: the exports of KiCad, Altium, Eagle and EasyEDA packed for each of the seven makers:
// the archive lists exactly the names MAKERS.md gives that maker, each entry holds its
// file's bytes (a merged drill file every hole of its sources), the archive opens in
// Python's zipfile, 7z and bsdtar, and the board folder is unchanged byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "artwork/ExcellonReader.h"
#include "core/MakerRun.h"
#include "core/testing/BoardFixtures.h"
#include "makers/ProfileCatalog.h"
#include "platform/FileStream.h"
#include "platform/testing/TempDir.h"
#include "zip/ZipReader.h"
#include "zip/ZipTestTools.h"

namespace {

const std::map<std::string, std::vector<unsigned char>> kExports = {
#include "ToolExports.inc"
};

// What MAKERS.md gives each maker for a board of four copper layers, after the board's
// name: the layers it builds from (paste only where it is part of a board order), then the
// drill files by plating. Where MAKERS.md gives one drill file, all three are that one name.
struct MakerNames {
  const char* id;
  std::vector<std::string> layers;
  std::string plated, nonPlated, unstated;
};

const MakerNames kMakers[] = {
    {"jlcpcb", {".GTL", ".GBL", ".G1", ".G2", ".GTS", ".GBS", ".GTO", ".GBO", ".GKO"}, "-PTH.DRL", "-NPTH.DRL", ".DRL"},
    {"pcbway", {".gtl", ".gbl", ".gl2", ".gl3", ".gts", ".gbs", ".gto", ".gbo", ".gtp", ".gbp", ".gko"}, ".drl", ".drl", ".drl"},
    {"oshpark", {".GTL", ".GBL", ".G2L", ".G3L", ".GTS", ".GBS", ".GTO", ".GBO", ".GKO"}, ".XLN", ".XLN", ".XLN"},
    {"seeed", {".GTL", ".GBL", ".GL2", ".GL3", ".GTS", ".GBS", ".GTO", ".GBO", ".GML"}, ".TXT", ".TXT", ".TXT"},
    {"elecrow", {".GTL", ".GBL", ".G1", ".G2", ".GTS", ".GBS", ".GTO", ".GBO", ".GML"}, ".TXT", "-NPTH.TXT", ".TXT"},
    {"aisler",
     {".toplayer.ger", ".bottomlayer.ger", ".internalplane1.ger", ".internalplane2.ger", ".topsoldermask.ger",
      ".bottomsoldermask.ger", ".topsilkscreen.ger", ".bottomsilkscreen.ger", ".toppaste.ger", ".bottompaste.ger",
      ".boardoutline.ger"},
     ".drills_pth.xln", ".holes_npth.xln", ".drills_pth.xln"},
    {"eurocircuits", {".cmp", ".sol", ".ly2", ".ly3", ".stc", ".sts", ".plc", ".pls", ".crc", ".crs", ".dim"}, ".drd",
     ".drd", ".drd"},
};

// Each fixture is a four-layer board; what differs is the board's name and its drill files.
struct ToolExport {
  const char* tool;
  const char* board;       // as the files give it
  const char* boardGiven;  // where they give none (--board)
  bool plated, nonPlated, unstated;
};

const ToolExport kTools[] = {
    {"kicad4", "sensor", "", true, true, false},   // sensor.drl, sensor-NPTH.drl
    {"altium", "Board", "", true, true, false},    // Board-Plated.TXT, Board-NonPlated.TXT
    {"eagle9", "pump", "pump", false, false, true}, // drill_1_4.xln, plating not stated
    {"easyeda", "pump", "pump", true, true, false}, // through holes and vias in two plated files, NPTH
};

std::vector<std::string> ExpectedNames(const MakerNames& maker, const ToolExport& tool) {
  std::set<std::string> names;
  for (const std::string& layer : maker.layers) names.insert(tool.board + layer);
  if (tool.plated) names.insert(tool.board + maker.plated);
  if (tool.nonPlated) names.insert(tool.board + maker.nonPlated);
  if (tool.unstated) names.insert(tool.board + maker.unstated);
  return {names.begin(), names.end()};
}

std::vector<std::string> ArchiveNames(const std::string& archive) {
  TZipReader reader;
  reader.SetZipName(archive);
  reader.OpenArchive();
  std::vector<std::string> names;
  for (int i = 0; i < reader.Count(); ++i) names.push_back(reader.Entry(i).FileName());
  reader.CloseArchive();
  return names;
}

std::string Unhex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// Each entry's bytes as Python's zipfile reads them, after its own test of every CRC.
std::map<std::string, std::string> EntriesByPython(const std::string& archive) {
  const ziptest::CommandResult r = ziptest::Python(
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "assert z.testzip() is None\n"
      "for i in z.infolist(): print(i.filename + '=' + z.read(i).hex())\n",
      ziptest::ShellQuote(archive));
  EXPECT_EQ(r.status, 0) << r.output;
  std::map<std::string, std::string> entries;
  std::size_t start = 0;
  for (std::size_t end; (end = r.output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = r.output.substr(start, end - start);
    entries[line.substr(0, line.find('='))] = Unhex(line.substr(line.find('=') + 1));
  }
  return entries;
}

// Holes as "x y diameter slot plating" to a micrometre: a merged file and its sources agree.
std::multiset<std::string> Holes(const std::string& bytes, std::optional<bool> plated) {
  std::multiset<std::string> holes;
  for (const artwork::Hole& h : artwork::ReadExcellon(bytes, "drill").holes) {
    const std::optional<bool> p = h.plated ? h.plated : plated;
    char text[160];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %s %d", h.at.x, h.at.y, h.diameter, h.slotEnd ? "slot" : "",
                  !p ? -1 : *p ? 1 : 0);
    holes.insert(text);
  }
  return holes;
}

std::optional<bool> PlatingOf(layers::FunctionKind kind) {
  if (kind == layers::FunctionKind::DrillPlated) return true;
  if (kind == layers::FunctionKind::DrillNonPlated) return false;
  return std::nullopt;
}

TEST(MakerToolExports, EachToolsExportIsPackedWithTheNamesEachMakerDocuments) {
  platform::testing::TempDir dir;
  const makers::ProfileCatalog catalog = makers::LoadProfiles("");
  const std::string out = dir.MakeDir("out") + platform::kPathDelim;
  for (const ToolExport& tool : kTools) {
    const std::vector<unsigned char>& fixture = kExports.at(tool.tool);
    const std::string board = core::testing::WriteToolExport(dir, tool.tool, std::string(fixture.begin(), fixture.end()));
    const auto before = core::testing::Snapshot(board);
    for (const MakerNames& maker : kMakers) {
      const std::string what = std::string(tool.tool) + " for " + maker.id;
      const makers::MakerProfile& profile = *catalog.Find(maker.id);
      TMakerRequest request;
      request.folder = board;
      request.board = tool.boardGiven;
      request.outputFolder = out;
      request.clock = [] { return core::testing::kMinute; };
      TMakerReport report;
      ASSERT_NO_THROW(RunMaker(profile, request, report)) << what;
      EXPECT_EQ(report.archiveName, std::string(tool.board) + "-" + profile.maker + "-2024-01-02.zip") << what;
      std::vector<std::string> names = ArchiveNames(report.archivePath);
      std::sort(names.begin(), names.end());
      EXPECT_EQ(names, ExpectedNames(maker, tool)) << what;
      EXPECT_EQ(core::testing::Snapshot(board), before) << what;
      if (!ziptest::kHaveArchiveClients) continue;

      // Each entry: its one file's bytes, or every hole of the drill files merged into it.
      const std::map<std::string, std::string> entries = EntriesByPython(report.archivePath);
      for (const auto& [name, bytes] : entries) {
        std::vector<const makers::PlannedFile*> sources;
        for (const makers::PlannedFile& f : report.files)
          if (f.archiveName == name) sources.push_back(&f);
        ASSERT_FALSE(sources.empty()) << what << ": " << name;
        if (sources.size() == 1) {
          EXPECT_EQ(bytes, platform::ReadWholeFile(board + sources[0]->file)) << what << ": " << name;
          continue;
        }
        std::multiset<std::string> want;
        for (const makers::PlannedFile* f : sources)
          want.merge(Holes(platform::ReadWholeFile(board + f->file), PlatingOf(f->function.kind)));
        EXPECT_EQ(Holes(bytes, std::nullopt), want) << what << ": " << name;
      }
      const auto sevenZip = ziptest::Run("7z t " + ziptest::ShellQuote(report.archivePath));
      EXPECT_EQ(sevenZip.status, 0) << what << sevenZip.output;
      const auto bsdtar = ziptest::Run("bsdtar -tf " + ziptest::ShellQuote(report.archivePath));
      std::vector<std::string> bsdtarNames;
      for (std::size_t s = 0, e; (e = bsdtar.output.find('\n', s)) != std::string::npos; s = e + 1)
        bsdtarNames.push_back(bsdtar.output.substr(s, e - s));
      std::sort(bsdtarNames.begin(), bsdtarNames.end());
      EXPECT_EQ(bsdtar.status, 0) << what << bsdtar.output;
      EXPECT_EQ(bsdtarNames, ExpectedNames(maker, tool)) << what;
    }
  }
}

}  // namespace
