// Focus: the names each shipped maker gives a KiCad and an Altium export, as MAKERS.md
// lists them, the archive's own name, and the checks that run before anything is written.
#include <gtest/gtest.h>

#include "makers/MakerPlan.h"
#include "makers/ProfileCatalog.h"

namespace {

using layers::FunctionKind;
using layers::RecognisedFile;

RecognisedFile File(const std::string& name, FunctionKind kind, int number = 0,
                    layers::FileKind fileKind = layers::FileKind::Gerber) {
  RecognisedFile f;
  f.name = name;
  f.kind = fileKind;
  f.function = {kind, number};
  return f;
}

RecognisedFile Drill(const std::string& name, FunctionKind kind) {
  return File(name, kind, 0, layers::FileKind::Excellon);
}

// A four-layer KiCad export with plated and non-plated drill files and its job file.
std::vector<RecognisedFile> KiCadFolder() {
  return {File("board-B_Cu.gbr", FunctionKind::BottomCopper),
          File("board-B_Mask.gbr", FunctionKind::BottomMask),
          File("board-B_Paste.gbr", FunctionKind::BottomPaste),
          File("board-B_Silkscreen.gbr", FunctionKind::BottomSilk),
          File("board-Edge_Cuts.gbr", FunctionKind::Outline),
          File("board-F_Cu.gbr", FunctionKind::TopCopper),
          File("board-F_Mask.gbr", FunctionKind::TopMask),
          File("board-F_Paste.gbr", FunctionKind::TopPaste),
          File("board-F_Silkscreen.gbr", FunctionKind::TopSilk),
          File("board-In1_Cu.gbr", FunctionKind::InnerCopper, 1),
          File("board-In2_Cu.gbr", FunctionKind::InnerCopper, 2),
          File("board-job.gbrjob", FunctionKind::Unknown, 0, layers::FileKind::Other),
          Drill("board-NPTH.drl", FunctionKind::DrillNonPlated),
          Drill("board-PTH.drl", FunctionKind::DrillPlated)};
}

// A two-layer Altium export: keep-out as the outline, a mechanical layer, one drill file.
std::vector<RecognisedFile> AltiumFolder() {
  return {File("amp.DRR", FunctionKind::Unknown, 0, layers::FileKind::Other),
          File("amp.GBL", FunctionKind::BottomCopper),
          File("amp.GBO", FunctionKind::BottomSilk),
          File("amp.GBP", FunctionKind::BottomPaste),
          File("amp.GBS", FunctionKind::BottomMask),
          File("amp.GKO", FunctionKind::Outline),
          File("amp.GM1", FunctionKind::Mechanical, 1),
          File("amp.GTL", FunctionKind::TopCopper),
          File("amp.GTO", FunctionKind::TopSilk),
          File("amp.GTP", FunctionKind::TopPaste),
          File("amp.GTS", FunctionKind::TopMask),
          Drill("amp.TXT", FunctionKind::Drill)};
}

const makers::MakerProfile& Profile(const std::string& id) {
  static const makers::ProfileCatalog catalog = makers::LoadProfiles("");
  const makers::MakerProfile* p = catalog.Find(id);
  if (!p) throw std::runtime_error("no profile " + id);
  return *p;
}

std::vector<std::string> ArchiveNames(const makers::MakerPlan& plan) {
  std::vector<std::string> names;
  for (const auto& f : plan.files) names.push_back(f.archiveName);
  return names;
}

makers::FolderFacts NoFacts() { return {}; }

TEST(MakerPlan, EachMakerNamesAKiCadExportAsItsHelpPagesDo) {
  // In the order of KiCadFolder()'s layer files: B_Cu, B_Mask, B_Paste, B_Silkscreen,
  // Edge_Cuts, F_Cu, F_Mask, F_Paste, F_Silkscreen, In1_Cu, In2_Cu, NPTH, PTH.
  struct Case {
    std::string maker;
    std::vector<std::string> names;
  } cases[] = {
      {"jlcpcb", {"board.GBL", "board.GBS", "", "board.GBO", "board.GKO", "board.GTL", "board.GTS", "", "board.GTO",
                  "board.G1", "board.G2", "board-NPTH.DRL", "board-PTH.DRL"}},
      {"pcbway", {"board.gbl", "board.gbs", "board.gbp", "board.gbo", "board.gko", "board.gtl", "board.gts", "board.gtp",
                  "board.gto", "board.gl2", "board.gl3", "board.drl", "board.drl"}},
      {"oshpark", {"board.GBL", "board.GBS", "", "board.GBO", "board.GKO", "board.GTL", "board.GTS", "", "board.GTO",
                   "board.G2L", "board.G3L", "board.XLN", "board.XLN"}},
      {"seeed", {"board.GBL", "board.GBS", "", "board.GBO", "board.GML", "board.GTL", "board.GTS", "", "board.GTO",
                 "board.GL2", "board.GL3", "board.TXT", "board.TXT"}},
      {"elecrow", {"board.GBL", "board.GBS", "", "board.GBO", "board.GML", "board.GTL", "board.GTS", "", "board.GTO",
                   "board.G1", "board.G2", "board-NPTH.TXT", "board.TXT"}},
      {"aisler", {"board.bottomlayer.ger", "board.bottomsoldermask.ger", "board.bottompaste.ger",
                  "board.bottomsilkscreen.ger", "board.boardoutline.ger", "board.toplayer.ger", "board.topsoldermask.ger",
                  "board.toppaste.ger", "board.topsilkscreen.ger", "board.internalplane1.ger",
                  "board.internalplane2.ger", "board.holes_npth.xln", "board.drills_pth.xln"}},
      {"eurocircuits", {"board.sol", "board.sts", "board.crs", "board.pls", "board.dim", "board.cmp", "board.stc",
                        "board.crc", "board.plc", "board.ly2", "board.ly3", "board.drd", "board.drd"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ArchiveNames(makers::PlanForMaker(Profile(c.maker), KiCadFolder(), "board", NoFacts())), c.names)
        << c.maker;
}

TEST(MakerPlan, EachMakerNamesAnAltiumExportAsItsHelpPagesDo) {
  // GBL, GBO, GBP, GBS, GKO, GM1, GTL, GTO, GTP, GTS, TXT.
  struct Case {
    std::string maker;
    std::vector<std::string> names;
  } cases[] = {
      {"jlcpcb", {"amp.GBL", "amp.GBO", "", "amp.GBS", "amp.GKO", "", "amp.GTL", "amp.GTO", "", "amp.GTS", "amp.DRL"}},
      {"pcbway", {"amp.gbl", "amp.gbo", "amp.gbp", "amp.gbs", "amp.gko", "", "amp.gtl", "amp.gto", "amp.gtp", "amp.gts",
                  "amp.drl"}},
      {"oshpark", {"amp.GBL", "amp.GBO", "", "amp.GBS", "amp.GKO", "", "amp.GTL", "amp.GTO", "", "amp.GTS", "amp.XLN"}},
      {"seeed", {"amp.GBL", "amp.GBO", "", "amp.GBS", "amp.GML", "", "amp.GTL", "amp.GTO", "", "amp.GTS", "amp.TXT"}},
      {"elecrow", {"amp.GBL", "amp.GBO", "", "amp.GBS", "amp.GML", "", "amp.GTL", "amp.GTO", "", "amp.GTS", "amp.TXT"}},
      {"aisler", {"amp.bottomlayer.ger", "amp.bottomsilkscreen.ger", "amp.bottompaste.ger", "amp.bottomsoldermask.ger",
                  "amp.boardoutline.ger", "", "amp.toplayer.ger", "amp.topsilkscreen.ger", "amp.toppaste.ger",
                  "amp.topsoldermask.ger", "amp.drills_pth.xln"}},
      {"eurocircuits", {"amp.sol", "amp.pls", "amp.crs", "amp.sts", "amp.dim", "", "amp.cmp", "amp.plc", "amp.crc",
                        "amp.stc", "amp.drd"}},
  };
  for (const Case& c : cases) {
    const makers::MakerPlan plan = makers::PlanForMaker(Profile(c.maker), AltiumFolder(), "amp", NoFacts());
    EXPECT_EQ(ArchiveNames(plan), c.names) << c.maker;
    if (c.maker != "jlcpcb") {
      EXPECT_EQ(plan.warnings, std::vector<std::string>{}) << c.maker;
    }
  }
}

TEST(MakerPlan, TheArchiveIsNamedFromTheTemplate) {
  makers::MakerProfile p = Profile("jlcpcb");
  const platform::LocalDateTime t{2024, 1, 2, 15, 7, 0};
  EXPECT_EQ(makers::ArchiveFileName(p, "amp", t), "amp-JLCPCB-2024-01-02.zip");
  p.archiveTemplate = "{maker}_{board}_{yyyy-mm-dd}-{hhnn}.zip";
  EXPECT_EQ(makers::ArchiveFileName(p, "a{maker}", t), "JLCPCB_a{maker}_2024-01-02-1507.zip");
}

TEST(MakerPlan, ChecksSayWhatTheMakerWouldMissOrRefuse) {
  auto without = [](std::vector<RecognisedFile> files, const std::string& name) {
    std::erase_if(files, [&](const RecognisedFile& f) { return f.name == name; });
    return files;
  };
  auto with = [](std::vector<RecognisedFile> files, std::vector<RecognisedFile> more) {
    files.insert(files.end(), more.begin(), more.end());
    return files;
  };
  RecognisedFile unnumbered = File("board-In_Cu.gbr", FunctionKind::Unknown);
  unnumbered.unnumberedInnerCopper = true;
  const std::vector<RecognisedFile> twoLayer = without(without(KiCadFolder(), "board-In1_Cu.gbr"), "board-In2_Cu.gbr");
  struct Case {
    std::string what, maker;
    std::vector<RecognisedFile> files;
    int statedCopper;
    std::vector<std::string> warnings;
  } cases[] = {
      {"a whole folder", "oshpark", KiCadFolder(), 4, {}},
      {"no outline", "jlcpcb", without(AltiumFolder(), "amp.GKO"), 0,
       {"嘉立创要求外形层：缺少 GKO", "嘉立创不收底层锡膏：amp.GBP", "嘉立创不收顶层锡膏：amp.GTP"}},
      {"no drill, no bottom copper", "elecrow", without(without(AltiumFolder(), "amp.TXT"), "amp.GBL"), 0,
       {"Elecrow要求铜箔层：缺少 GBL", "Elecrow要求钻孔文件：缺少 TXT"}},
      {"two outlines", "oshpark", with(KiCadFolder(), {File("board-Margin.gko", FunctionKind::Outline)}), 0,
       {"OSH Park只收一个外形层：board-Edge_Cuts.gbr、board-Margin.gko",
        "OSH Park：多个文件同名 board.GKO：board-Edge_Cuts.gbr、board-Margin.gko"}},
      {"an inner layer lost", "seeed", without(KiCadFolder(), "board-In1_Cu.gbr"), 0,
       {"Seeed Fusion要求铜箔层齐全：缺少内层铜箔 1"}},
      {"the job file's stack", "seeed", twoLayer, 4,
       {"Seeed Fusion要求铜箔层齐全：缺少内层铜箔 1", "Seeed Fusion要求铜箔层齐全：缺少内层铜箔 2"}},
      {"inner layers beyond the names", "oshpark",
       with(KiCadFolder(), {File("board-In3_Cu.gbr", FunctionKind::InnerCopper, 3), unnumbered}), 0,
       {"OSH Park无法命名内层铜箔 3：board-In3_Cu.gbr", "OSH Park无法命名层号不明的内层铜箔：board-In_Cu.gbr"}},
      {"a Gerber drill file beside an Excellon one of its name", "elecrow",
       with(AltiumFolder(), {File("amp-Plated.gbr", FunctionKind::Drill)}), 0,
       {"Elecrow：多个文件同名 amp.TXT：amp.TXT、amp-Plated.gbr"}},
      {"a Gerber file of no known layer", "aisler",
       with(AltiumFolder(), {File("amp.GX9", FunctionKind::Unknown)}), 0, {"Aisler：图层不明，不放入压缩包：amp.GX9"}},
  };
  for (const Case& c : cases) {
    makers::FolderFacts facts;
    facts.statedCopperLayers = c.statedCopper;
    EXPECT_EQ(makers::PlanForMaker(Profile(c.maker), c.files, c.files[0].name.substr(0, c.files[0].name.find_first_of("-.")), facts).warnings, c.warnings) << c.what;
  }
}

TEST(MakerPlan, ADrillFileWithoutAToolTableIsRefusedWhereTheMakerAsks) {
  makers::FolderFacts facts;
  facts.drillsWithoutToolTable = [](const std::string& file) { return file == "board-NPTH.drl"; };
  // Elecrow takes the file as it is, under its own name.
  EXPECT_EQ(makers::PlanForMaker(Profile("elecrow"), KiCadFolder(), "board", facts).warnings, std::vector<std::string>{});
  // The one drill file goes in as it is: OSH Park refuses it.
  facts.drillsWithoutToolTable = [](const std::string& file) { return file == "amp.TXT"; };
  EXPECT_EQ(makers::PlanForMaker(Profile("oshpark"), AltiumFolder(), "amp", facts).warnings,
            std::vector<std::string>{"OSH Park要求钻孔文件带刀具表：amp.TXT 没有"});
  EXPECT_EQ(makers::PlanForMaker(Profile("seeed"), AltiumFolder(), "amp", facts).warnings, std::vector<std::string>{});
  // Merged, a file gets a tool table written for it; where its sizes cannot be found the
  // merge itself stops the run (core/DrillMerges.h), so the plan has nothing to say.
  facts.drillsWithoutToolTable = [](const std::string& file) { return file == "board-NPTH.drl"; };
  EXPECT_EQ(makers::PlanForMaker(Profile("oshpark"), KiCadFolder(), "board", facts).warnings, std::vector<std::string>{});
}

// EasyEDA's through holes and vias in two plated files, its non-plated holes in a third, and
// a drill drawing written as Gerber that a tool named as a drill.
TEST(MakerPlan, TheProfileSaysWhichDrillFilesAreMergedUnderWhichName) {
  const std::vector<RecognisedFile> folder = {
      File("Gerber_TopLayer.GTL", FunctionKind::TopCopper), File("Gerber_BottomLayer.GBL", FunctionKind::BottomCopper),
      File("Gerber_BoardOutline.GKO", FunctionKind::Outline), Drill("Drill_NPTH_Through.DRL", FunctionKind::DrillNonPlated),
      Drill("Drill_PTH_Through.DRL", FunctionKind::DrillPlated), Drill("Drill_PTH_Through_Via.DRL", FunctionKind::DrillPlated)};
  std::vector<RecognisedFile> withGerberDrill = folder;
  withGerberDrill.push_back(File("Drill_PTH_Drawing.gbr", FunctionKind::DrillPlated));
  struct Case {
    makers::DrillRule rule;
    std::vector<RecognisedFile> files;
    std::vector<std::string> drillNames;  // of the three drill files, NPTH, PTH, via
    std::vector<std::pair<std::string, std::vector<std::string>>> merges;
    std::vector<std::string> warnings;
  } cases[] = {
      {makers::DrillRule::Any, folder, {"b-NPTH.DRL", "b-PTH.DRL", "b-PTH.DRL"}, {},
       {"嘉立创：多个文件同名 b-PTH.DRL：Drill_PTH_Through.DRL、Drill_PTH_Through_Via.DRL"}},
      {makers::DrillRule::Split, folder, {"b-NPTH.DRL", "b-PTH.DRL", "b-PTH.DRL"},
       {{"b-PTH.DRL", {"Drill_PTH_Through.DRL", "Drill_PTH_Through_Via.DRL"}}}, {}},
      {makers::DrillRule::Merged, folder, {"b.DRL", "b.DRL", "b.DRL"},
       {{"b.DRL", {"Drill_NPTH_Through.DRL", "Drill_PTH_Through.DRL", "Drill_PTH_Through_Via.DRL"}}}, {}},
      // A Gerber file cannot join an Excellon merge: the name stays a conflict.
      {makers::DrillRule::Split, withGerberDrill, {"b-NPTH.DRL", "b-PTH.DRL", "b-PTH.DRL"}, {},
       {"嘉立创：多个文件同名 b-PTH.DRL：Drill_PTH_Through.DRL、Drill_PTH_Through_Via.DRL、Drill_PTH_Drawing.gbr"}},
  };
  // Names that differ only in case are one name to the makers: the files go merged under the
  // first's spelling.
  makers::MakerProfile lower = Profile("jlcpcb");
  lower.rules[makers::RuleIndex(FunctionKind::DrillNonPlated)].nameTemplate = "{board}-pth.drl";
  const makers::MakerPlan plan = makers::PlanForMaker(lower, folder, "b", NoFacts());
  ASSERT_EQ(plan.merges.size(), 1u);
  EXPECT_EQ(plan.merges[0].archiveName, "b-pth.drl");
  EXPECT_EQ(ArchiveNames(plan), (std::vector<std::string>{"b.GTL", "b.GBL", "b.GKO", "b-pth.drl", "b-pth.drl", "b-pth.drl"}));
  for (const Case& c : cases) {
    makers::MakerProfile profile = Profile("jlcpcb");
    profile.drills = c.rule;
    const makers::MakerPlan plan = makers::PlanForMaker(profile, c.files, "b", NoFacts());
    const std::vector<std::string> names = ArchiveNames(plan);
    EXPECT_EQ(std::vector<std::string>(names.begin() + 3, names.begin() + 6), c.drillNames) << static_cast<int>(c.rule);
    std::vector<std::pair<std::string, std::vector<std::string>>> merges;
    for (const makers::DrillMerge& m : plan.merges) merges.emplace_back(m.archiveName, m.files);
    EXPECT_EQ(merges, c.merges) << static_cast<int>(c.rule);
    EXPECT_EQ(plan.warnings, c.warnings) << static_cast<int>(c.rule);
  }
}

TEST(MakerPlan, ToolTablesAndStatedStacksAreReadFromTheFiles) {
  struct Case {
    std::string head;
    bool lacking;
  } tables[] = {
      {"M48\nMETRIC\nT1C0.800\n%\nT1\nX1Y1\nM30\n", false},
      {"M48\r\n;comment\r\nT01C.031\r\n%\r\nT01\r\nX1Y1\r\n", false},
      {"M48\nINCH,LZ\nT1F00S00C0.01200\n%\nT01\nX0150000Y0205000\nM30\n", false},  // Altium
      {"%\nT01\nX100Y100\nM30\n", true},                                 // selected, never defined
      {";T01 Holesize 1. = 12.0 PLATED MILS\n%\nT01\nX100Y100\n", true},  // sizes in comments only
      {"M48\nMETRIC\n%\nG90\nG05\nT0\nM30\n", false},                  // KiCad's NPTH file, no holes
      {"M48\nTCST OFF\n%\nT1\nX5Y5\n", true},                             // "TCST" defines no tool
      {"", false},
  };
  for (const Case& c : tables) EXPECT_EQ(makers::DrillsWithoutToolTable(c.head), c.lacking) << c.head;

  RecognisedFile bottom = File("b.gbr", FunctionKind::BottomCopper);
  bottom.evidence = {layers::EvidenceKind::X2Attribute, {"%TF.FileFunction,Copper,L6,Bot*%"}};
  EXPECT_EQ(makers::StatedCopperLayers(bottom), 6);
  bottom.evidence = {layers::EvidenceKind::JobFile, {"board-job.gbrjob", "Copper,L4,Bot"}};
  EXPECT_EQ(makers::StatedCopperLayers(bottom), 4);
  bottom.evidence = {layers::EvidenceKind::X2Attribute, {"%TF.FileFunction,Copper,L2,Inr*%"}};
  EXPECT_EQ(makers::StatedCopperLayers(bottom), 0);
  bottom.evidence = {layers::EvidenceKind::NameToolLayer, {"KiCad", "Copper,L4,Bot"}};
  EXPECT_EQ(makers::StatedCopperLayers(bottom), 0);
}

}  // namespace
