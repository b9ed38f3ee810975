// The focus of this file is the exports of each board tool whose names the tables know:
// small folders written from the tools' conventions, recognised whole, each file with the
// function it must get, the drawings and reports with none.
#include "layers/NameTables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "layers/Recognise.h"
#include "layers/testing/BoardHeads.h"
#include "layers/testing/FolderRecognition.h"
#include "platform/testing/TempDir.h"

namespace layers {
namespace {

using namespace layers::testing;

// Eagle 9's CAM processor without X2 attributes: the layer name as the image name.
std::string Eagle9(const std::string& imageName) {
  return "G04 EAGLE Gerber RS-274X export*\nG75*\n%MOMM*%\n%FSLAX34Y34*%\n%LPD*%\n%IN" + imageName +
         "*%\n%IPPOS*%\n%ADD10C,0.1524*%\nD10*\nX0Y0D02*\nM02*\n";
}

std::string DipTrace() {
  return "G04 DipTrace 4.3.0.5*\nG04 TopMask.gbr*\n%MOIN*%\n%FSLAX35Y35*%\n"
         "%ADD10C,0.0060*%\nD10*\nX0Y0D02*\nM02*\n";
}

std::string Mentor() {
  return "G04 Mentor Graphics Xpedition Layout*\n%FSLAX25Y25*%\n%MOIN*%\n%ADD10C,0.0050*%\nD10*\nX0Y0D02*\nM02*\n";
}

const char kText[] = "a report or parameter file\n";

TEST(NameTables, ExportsOfEachToolGetTheirFunctions) {
  const std::string g = PlainGerber();
  const std::string drill = PlainDrill();
  const ToolCase cases[] = {
      {"Eagle 9 with image names, four layers",
       {{"copper_top_l1.gbr", Eagle9("Top Copper")}, {"copper_inner_l2.gbr", Eagle9("Inner Copper")},
        {"copper_inner_l3.gbr", Eagle9("Inner Copper")}, {"copper_bottom_l4.gbr", Eagle9("Bottom Copper")},
        {"soldermask_top.gbr", Eagle9("Soldermask Top")}, {"soldermask_bottom.gbr", Eagle9("Soldermask Bottom")},
        {"silkscreen_top.gbr", Eagle9("Silkscreen Top")}, {"silkscreen_bottom.gbr", Eagle9("Silkscreen Bottom")},
        {"solderpaste_top.gbr", Eagle9("Solderpaste Top")}, {"solderpaste_bottom.gbr", Eagle9("Solderpaste Bottom")},
        {"profile.gbr", Eagle9("Profile")}, {"drill_1_4.xln", drill}},
       {{"copper_top_l1.gbr", "gerber top copper"}, {"copper_inner_l2.gbr", "gerber inner copper 1"},
        {"copper_inner_l3.gbr", "gerber inner copper 2"}, {"copper_bottom_l4.gbr", "gerber bottom copper"},
        {"soldermask_top.gbr", "gerber top mask"}, {"soldermask_bottom.gbr", "gerber bottom mask"},
        {"silkscreen_top.gbr", "gerber top silk"}, {"silkscreen_bottom.gbr", "gerber bottom silk"},
        {"solderpaste_top.gbr", "gerber top paste"}, {"solderpaste_bottom.gbr", "gerber bottom paste"},
        {"profile.gbr", "gerber outline"}, {"drill_1_4.xln", "excellon drill"}}},
      {"Eagle 9 names alone: paste is never the copper its last word names",
       {{"copper_top.gbr", g}, {"copper_bottom.gbr", g}, {"solderpaste_top.gbr", g}, {"solderpaste_bottom.gbr", g}},
       {{"copper_top.gbr", "gerber top copper"}, {"copper_bottom.gbr", "gerber bottom copper"},
        {"solderpaste_top.gbr", "gerber top paste"}, {"solderpaste_bottom.gbr", "gerber bottom paste"}}},
      {"Eagle classic CAM, long and short names",
       {{"b.toplayer.ger", g}, {"b.bottomlayer.ger", g}, {"b.internalplane2.ger", g}, {"b.topsoldermask.ger", g},
        {"b.bottomsilkscreen.ger", g}, {"b.tcream.ger", g}, {"b.boardoutline.ger", g}, {"b.tsm", g}, {"b.bsk", g},
        {"b.bsp", g}, {"b.mil", g}, {"b.dri", "Drill File Info:\n"}},
       {{"b.toplayer.ger", "gerber top copper"}, {"b.bottomlayer.ger", "gerber bottom copper"},
        {"b.internalplane2.ger", "gerber inner copper ?"}, {"b.topsoldermask.ger", "gerber top mask"},
        {"b.bottomsilkscreen.ger", "gerber bottom silk"}, {"b.tcream.ger", "gerber top paste"},
        {"b.boardoutline.ger", "gerber outline"}, {"b.tsm", "gerber top mask"}, {"b.bsk", "gerber bottom silk"},
        {"b.bsp", "gerber bottom paste"}, {"b.mil", "gerber outline"}, {"b.dri", "other unknown"}}},
      {"Target 3001!",
       {{"b.Top", g}, {"b.Bot", g}, {"b.StopTop", g}, {"b.StopBot", g}, {"b.PosiTop", g}, {"b.PosiBot", g},
        {"b.PasteTop", g}, {"b.PasteBot", g}, {"b.Outline", g}, {"b.Drill", drill}, {"b.Apr", kText}},
       {{"b.Top", "gerber top copper"}, {"b.Bot", "gerber bottom copper"}, {"b.StopTop", "gerber top mask"},
        {"b.StopBot", "gerber bottom mask"}, {"b.PosiTop", "gerber top silk"}, {"b.PosiBot", "gerber bottom silk"},
        {"b.PasteTop", "gerber top paste"}, {"b.PasteBot", "gerber bottom paste"}, {"b.Outline", "gerber outline"},
        {"b.Drill", "excellon drill"}, {"b.Apr", "other unknown"}}},
      {"Zuken CR-8000",
       {{"Conductive-1.fph", g}, {"Conductive-2.fph", g}, {"Conductive-3.fph", g}, {"Conductive-4.fph", g},
        {"Resist-A.fph", g}, {"Resist-B.fph", g}, {"Symbol-A.fph", g}, {"Symbol-B.fph", g}, {"MetalMask-A.fph", g},
        {"MetalMask-B.fph", g}, {"board_plt.fdr", drill}, {"board_nplt.fdr", drill}, {"board.fpl", kText}},
       {{"Conductive-1.fph", "gerber top copper"}, {"Conductive-2.fph", "gerber inner copper 1"},
        {"Conductive-3.fph", "gerber inner copper 2"}, {"Conductive-4.fph", "gerber bottom copper"},
        {"Resist-A.fph", "gerber top mask"}, {"Resist-B.fph", "gerber bottom mask"},
        {"Symbol-A.fph", "gerber top silk"}, {"Symbol-B.fph", "gerber bottom silk"},
        {"MetalMask-A.fph", "gerber top paste"}, {"MetalMask-B.fph", "gerber bottom paste"},
        {"board_plt.fdr", "excellon drill plated"}, {"board_nplt.fdr", "excellon drill non-plated"},
        {"board.fpl", "other unknown"}}},
      {"Siemens Xpedition",
       {{"L01.gdo", Mentor()}, {"L02.gdo", Mentor()}, {"L03.gdo", Mentor()}, {"SoldermaskTop.gdo", Mentor()},
        {"SolderPasteTop.gdo", Mentor()}, {"SilkscreenTop.gdo", Mentor()}, {"SilkscreenBottom.gdo", Mentor()},
        {"BoardOutline.gdo", Mentor()}, {"DrillDrawingThrough.gdo", Mentor()}, {"ThruHolePlated.ncd", drill},
        {"ThruHoleNonPlated.ncd", drill}},
       {{"L01.gdo", "gerber top copper"}, {"L02.gdo", "gerber inner copper 1"}, {"L03.gdo", "gerber bottom copper"},
        {"SoldermaskTop.gdo", "gerber top mask"}, {"SolderPasteTop.gdo", "gerber top paste"},
        {"SilkscreenTop.gdo", "gerber top silk"}, {"SilkscreenBottom.gdo", "gerber bottom silk"},
        {"BoardOutline.gdo", "gerber outline"}, {"DrillDrawingThrough.gdo", "gerber unknown"},
        {"ThruHolePlated.ncd", "excellon drill plated"}, {"ThruHoleNonPlated.ncd", "excellon drill non-plated"}}},
      {"Allegro films named by their users",
       {{"lyr1.art", g}, {"lyr2.art", g}, {"lyr3.art", g}, {"lyr4.art", g}, {"lyr5.art", g}, {"lyr6.art", g},
        {"lyr7.art", g}, {"lyr8.art", g}, {"lyr9.art", g}, {"lyr10.art", g}, {"smc.art", g}, {"sms.art", g},
        {"spc.art", g}, {"sps.art", g}, {"tslk.art", g}, {"bslk.art", g}, {"fab1.art", g}, {"assy_top.art", g},
        {"drill.art", g}, {"ncroute.rou", drill}, {"nc_param.txt", "FORMAT 2.5\nLEADER 12\n"}},
       {{"lyr1.art", "gerber top copper"}, {"lyr2.art", "gerber inner copper 1"}, {"lyr3.art", "gerber inner copper 2"},
        {"lyr4.art", "gerber inner copper 3"}, {"lyr5.art", "gerber inner copper 4"},
        {"lyr6.art", "gerber inner copper 5"}, {"lyr7.art", "gerber inner copper 6"},
        {"lyr8.art", "gerber inner copper 7"}, {"lyr9.art", "gerber inner copper 8"},
        {"lyr10.art", "gerber bottom copper"}, {"smc.art", "gerber top mask"}, {"sms.art", "gerber bottom mask"},
        {"spc.art", "gerber top paste"}, {"sps.art", "gerber bottom paste"}, {"tslk.art", "gerber top silk"},
        {"bslk.art", "gerber bottom silk"}, {"fab1.art", "gerber unknown"}, {"assy_top.art", "gerber unknown"},
        {"drill.art", "gerber unknown"}, {"ncroute.rou", "excellon drill non-plated"},
        {"nc_param.txt", "other unknown"}}},
      {"Allegro films by their primary and secondary sides",
       {{"l1_primary.art", g}, {"l4_secondary.art", g}, {"mask_prm.art", g}, {"silk_sec.art", g}, {"paste_prm.art", g}},
       {{"l1_primary.art", "gerber top copper"}, {"l4_secondary.art", "gerber bottom copper"},
        {"mask_prm.art", "gerber top mask"}, {"silk_sec.art", "gerber bottom silk"},
        {"paste_prm.art", "gerber top paste"}}},
      {"OrCAD Layout",
       {{"b.top", g}, {"b.bot", g}, {"b.in1", g}, {"b.smt", g}, {"b.smb", g}, {"b.sst", g}, {"b.ssb", g},
        {"b.spt", g}, {"b.spb", g}, {"b.fab", g}, {"b.drd", g}, {"thruhole.tap", drill}, {"b.npt", drill}},
       {{"b.top", "gerber top copper"}, {"b.bot", "gerber bottom copper"}, {"b.in1", "gerber inner copper ?"},
        {"b.smt", "gerber top mask"}, {"b.smb", "gerber bottom mask"}, {"b.sst", "gerber top silk"},
        {"b.ssb", "gerber bottom silk"}, {"b.spt", "gerber top paste"}, {"b.spb", "gerber bottom paste"},
        {"b.fab", "gerber unknown"}, {"b.drd", "gerber unknown"}, {"thruhole.tap", "excellon drill plated"},
        {"b.npt", "excellon drill non-plated"}}},
      {"KiCad 4 and 5 with .pho films, and its drawing layers",
       {{"b-F_Cu.pho", g}, {"b-In2_Cu.pho", g}, {"b-B_SilkS.pho", g}, {"b-Edge_Cuts.pho", g}, {"b-F_Fab.pho", g},
        {"b-Dwgs_User.pho", g}, {"b-Cmts_User.gbr", g}, {"b-Eco1_User.gbr", g}, {"b-Margin.gbr", g},
        {"b-F_Courtyard.gbr", g}, {"b-drl_map.pho", g}, {"b-F_Adhes.gbr", g}},
       {{"b-F_Cu.pho", "gerber top copper"}, {"b-In2_Cu.pho", "gerber inner copper 2"},
        {"b-B_SilkS.pho", "gerber bottom silk"}, {"b-Edge_Cuts.pho", "gerber outline"},
        {"b-F_Fab.pho", "gerber unknown"}, {"b-Dwgs_User.pho", "gerber unknown"}, {"b-Cmts_User.gbr", "gerber unknown"},
        {"b-Eco1_User.gbr", "gerber unknown"}, {"b-Margin.gbr", "gerber unknown"},
        {"b-F_Courtyard.gbr", "gerber unknown"}, {"b-drl_map.pho", "gerber unknown"},
        {"b-F_Adhes.gbr", "gerber unknown"}}},
      {"EasyEDA drawings and documents",
       {{"Gerber_DrillDrawingLayer.GDD", g}, {"Gerber_DocumentLayer.GDL", g}, {"Gerber_MechanicalLayer.GME", g},
        {"Gerber_InnerLayer2.G2", g}, {"Gerber_TopPasteMaskLayer.GTP", g}},
       {{"Gerber_DrillDrawingLayer.GDD", "gerber unknown"}, {"Gerber_DocumentLayer.GDL", "gerber unknown"},
        {"Gerber_MechanicalLayer.GME", "gerber unknown"}, {"Gerber_InnerLayer2.G2", "gerber inner copper 2"},
        {"Gerber_TopPasteMaskLayer.GTP", "gerber top paste"}}},
      {"DipTrace with its header",
       {{"b_Top.gbr", DipTrace()}, {"b_Bottom.gbr", DipTrace()}, {"b_Inner1.gbr", DipTrace()},
        {"b_TopMask.gbr", DipTrace()}, {"b_BottomSilk.gbr", DipTrace()}, {"b_TopPaste.gbr", DipTrace()},
        {"b_BoardOutline.gbr", DipTrace()}, {"b_TopAssy.gbr", DipTrace()}, {"b.drl", drill}},
       {{"b_Top.gbr", "gerber top copper"}, {"b_Bottom.gbr", "gerber bottom copper"},
        {"b_Inner1.gbr", "gerber inner copper 1"}, {"b_TopMask.gbr", "gerber top mask"},
        {"b_BottomSilk.gbr", "gerber bottom silk"}, {"b_TopPaste.gbr", "gerber top paste"},
        {"b_BoardOutline.gbr", "gerber outline"}, {"b_TopAssy.gbr", "gerber unknown"}, {"b.drl", "excellon drill"}}},
      {"Upverter and PADS",
       {{"b.gtl", g}, {"b.gbl", g}, {"b.gko", g}, {"b.drl", drill}, {"layers.cfg", kText}, {"art001.pho", g},
        {"drill.drl", drill}},
       {{"b.gtl", "gerber top copper"}, {"b.gbl", "gerber bottom copper"}, {"b.gko", "gerber outline"},
        {"b.drl", "excellon drill"}, {"layers.cfg", "other unknown"}, {"art001.pho", "gerber unknown"},
        {"drill.drl", "excellon drill"}}},
      {"P-CAD, files named after its layers",
       {{"Top.gbr", g}, {"Bottom.gbr", g}, {"Top Mask.gbr", g}, {"Bot Mask.gbr", g}, {"Bot Silk.gbr", g},
        {"Bot Paste.gbr", g}, {"Board.gbr", g}, {"Bot Assy.gbr", g}},
       {{"Top.gbr", "gerber top copper"}, {"Bottom.gbr", "gerber bottom copper"}, {"Top Mask.gbr", "gerber top mask"},
        {"Bot Mask.gbr", "gerber bottom mask"}, {"Bot Silk.gbr", "gerber bottom silk"},
        {"Bot Paste.gbr", "gerber bottom paste"}, {"Board.gbr", "gerber unknown"}, {"Bot Assy.gbr", "gerber unknown"}}},
      {"Altium reports and drill drawings",
       {{"b.GTL", g}, {"b.GD1", g}, {"b.GG1", g}, {"b.DRR", kText}, {"b.REP", kText}, {"b.APR", kText}},
       {{"b.GTL", "gerber top copper"}, {"b.GD1", "gerber unknown"}, {"b.GG1", "gerber unknown"},
        {"b.DRR", "other unknown"}, {"b.REP", "other unknown"}, {"b.APR", "other unknown"}}},
  };
  for (const ToolCase& c : cases) EXPECT_EQ(Recognised(c.files), c.expected) << c.tool;
}

// A numbered series numbers copper only from 1 without a gap, with two members at least.
TEST(NameTables, SeriesThatDoNotRunFromOneWithoutAGapNumberNothing) {
  const std::string g = PlainGerber();
  const ToolCase cases[] = {
      {"a gap", {{"lyr1.art", g}, {"lyr2.art", g}, {"lyr4.art", g}},
       {{"lyr1.art", "gerber unknown"}, {"lyr2.art", "gerber unknown"}, {"lyr4.art", "gerber unknown"}}},
      {"not from 1", {{"L02.gdo", g}, {"L03.gdo", g}}, {{"L02.gdo", "gerber unknown"}, {"L03.gdo", "gerber unknown"}}},
      {"one member", {{"Conductive-1.fph", g}}, {{"Conductive-1.fph", "gerber unknown"}}},
      {"one number twice", {{"L1.art", g}, {"L01.art", g}, {"L2.art", g}},
       {{"L1.art", "gerber unknown"}, {"L01.art", "gerber unknown"}, {"L2.art", "gerber unknown"}}},
      // Each series is counted apart: by its word, its board name and its extension.
      {"two series", {{"L1.gdo", g}, {"L2.gdo", g}, {"lyr1.art", g}, {"L3.art", g}},
       {{"L1.gdo", "gerber top copper"}, {"L2.gdo", "gerber bottom copper"}, {"lyr1.art", "gerber unknown"},
        {"L3.art", "gerber unknown"}}},
  };
  for (const ToolCase& c : cases) EXPECT_EQ(Recognised(c.files), c.expected) << c.tool;

  platform::testing::TempDir dir;
  dir.Write("lyr1.art", g);
  dir.Write("lyr3.art", g);
  const std::vector<RecognisedFile> files = RecogniseFolder(dir.Path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(EvidenceText(files[0].evidence),
            "file name: Allegro layer name lyr1 in a series that does not run from 1 without a gap");
}

// Xpedition names its outer copper "EtchLayerTop" and "EtchLayerBottom" and its inner layers
// "L02".."L0n": a series from 2 beside the top copper of the same table holds the inner
// layers, and its last is the bottom only where no bottom copper name is beside it.
TEST(NameTables, ASeriesFromTwoBesideTheToolsTopCopperHoldsTheInnerLayers) {
  const std::string g = Mentor();
  const std::string top = "gerber top copper", bottom = "gerber bottom copper", unknown = "gerber unknown";
  const ToolCase cases[] = {
      {"top and bottom by name",
       {{"EtchLayerTop.gdo", g}, {"L02.gdo", g}, {"L03.gdo", g}, {"EtchLayerBottom.gdo", g}},
       {{"EtchLayerTop.gdo", top}, {"L02.gdo", "gerber inner copper 1"}, {"L03.gdo", "gerber inner copper 2"},
        {"EtchLayerBottom.gdo", bottom}}},
      {"top by name, the last of the series the bottom",
       {{"EtchLayerTop.gdo", g}, {"L02.gdo", g}, {"L03.gdo", g}, {"L04.gdo", g}},
       {{"EtchLayerTop.gdo", top}, {"L02.gdo", "gerber inner copper 1"}, {"L03.gdo", "gerber inner copper 2"},
        {"L04.gdo", bottom}}},
      {"one inner layer between top and bottom",
       {{"EtchLayerTop.gdo", g}, {"L02.gdo", g}, {"EtchLayerBottom.gdo", g}},
       {{"EtchLayerTop.gdo", top}, {"L02.gdo", "gerber inner copper 1"}, {"EtchLayerBottom.gdo", bottom}}},
      {"one member and no bottom", {{"EtchLayerTop.gdo", g}, {"L02.gdo", g}},
       {{"EtchLayerTop.gdo", top}, {"L02.gdo", unknown}}},
      {"a gap",
       {{"EtchLayerTop.gdo", g}, {"L02.gdo", g}, {"L04.gdo", g}, {"EtchLayerBottom.gdo", g}},
       {{"EtchLayerTop.gdo", top}, {"L02.gdo", unknown}, {"L04.gdo", unknown}, {"EtchLayerBottom.gdo", bottom}}},
      {"from 3", {{"EtchLayerTop.gdo", g}, {"L03.gdo", g}, {"L04.gdo", g}},
       {{"EtchLayerTop.gdo", top}, {"L03.gdo", unknown}, {"L04.gdo", unknown}}},
      {"no top copper", {{"L02.gdo", g}, {"L03.gdo", g}, {"EtchLayerBottom.gdo", g}},
       {{"L02.gdo", unknown}, {"L03.gdo", unknown}, {"EtchLayerBottom.gdo", bottom}}},
      {"the top named by another table", {{"Top.gdo", g}, {"L02.gdo", g}, {"L03.gdo", g}},
       {{"Top.gdo", top}, {"L02.gdo", unknown}, {"L03.gdo", unknown}}},
      {"the top of another extension", {{"EtchLayerTop.gbr", g}, {"L02.gdo", g}, {"L03.gdo", g}},
       {{"EtchLayerTop.gbr", top}, {"L02.gdo", unknown}, {"L03.gdo", unknown}}},
  };
  for (const ToolCase& c : cases) EXPECT_EQ(Recognised(c.files), c.expected) << c.tool;

  platform::testing::TempDir dir;
  for (const char* name : {"EtchLayerTop.gdo", "L02.gdo", "L03.gdo", "EtchLayerBottom.gdo"}) dir.Write(name, g);
  const std::vector<RecognisedFile> files = RecogniseFolder(dir.Path());
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[3].name, "L03.gdo");
  EXPECT_EQ(EvidenceText(files[3].evidence),
            "file name: Xpedition layer name L3 in a series of 4 copper layers numbered from the top");
}

// The tool the header names picks its own table, and keeps an extension that other tools
// use for something else from deciding.
TEST(NameTables, TheHeadersToolDecidesBetweenTables) {
  const std::string plain = PlainGerber();
  const std::string eagle = "G04 EAGLE Gerber RS-274X export*\n" + plain;
  const std::string dipTrace = "G04 DipTrace 4.3.0.5*\n" + plain;
  const struct {
    const char* name;
    std::string head;
    const char* function;
    const char* evidence;
  } cases[] = {
      {"b.top", plain, "top copper", "file name: Eagle CAM/OrCAD Layout/Target 3001 extension .top"},
      {"b.top", eagle, "top copper", "file name: Eagle CAM extension .top"},
      {"b.top", dipTrace, "unknown", ""},
      {"b.drd", plain, "unknown", "file name: OrCAD Layout extension .drd of a file that is no layer"},
      {"SoldermaskTop.gdo", plain, "top mask", "file name: Allegro film name SOLDERMASK_TOP"},
      {"SoldermaskTop.gdo", Mentor(), "top mask", "file name: Xpedition layer name SoldermaskTop"},
  };
  for (const auto& c : cases) {
    const RecognisedFile file = RecogniseContent(c.name, c.head, "", {}, {});
    EXPECT_EQ(FunctionName(file.function), c.function) << c.name << " " << c.head;
    EXPECT_EQ(EvidenceText(file.evidence), c.evidence) << c.name << " " << c.head;
  }
}

}  // namespace
}  // namespace layers
