// The focus of this file is what the bytes of one file say: its kind, the X2 file function
// values, and the findings of attributes, attribute comments, header layer names and
// Excellon plating comments.
#include "layers/ContentRecogniser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layers/X2FileFunction.h"

using namespace std::string_literals;

namespace layers {
namespace {

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

std::string Describe(const MaybeFinding& finding) {
  if (!finding) return "none";
  return FunctionName(finding->function) + " | " + EvidenceText(finding->evidence);
}

TEST(DetectKind, TellsGerberExcellonAndOtherApart) {
  struct Case {
    const char* label;
    std::string head;
    std::string tail;
    FileKind kind;
  };
  const Case cases[] = {
      {"X2 Gerber", "%TF.FileFunction,Copper,L1,Top*%\n%FSLAX46Y46*%\n%MOMM*%\n", "", FileKind::Gerber},
      {"Altium, comment first", "G04*\nG04 Layer_Color=255*\n%FSLAX25Y25*%\n%MOIN*%\n", "", FileKind::Gerber},
      {"one-line Gerber", "G04 x*%FSLAX26Y26*%%MOMM*%D10*M02*", "", FileKind::Gerber},
      {"Gerber with a byte-order mark", "\xEF\xBB\xBF%MOIN*%\n", "", FileKind::Gerber},
      {"Excellon", "M48\nMETRIC,TZ\nT1C0.800\n%\nT1\nX1000Y1000\nM30\n", "", FileKind::Excellon},
      {"Excellon after comments", "; DRILL file {KiCad 6.0.11}\n\nM48\nINCH\n", "", FileKind::Excellon},
      {"Eagle Excellon opened by %", "%\nM48\nM72\nT01C0.0236\n%\n", "", FileKind::Excellon},
      {"headerless Excellon, end in the tail", "T01C0.035\nX012000Y010000\n", "X1Y1\nM30\n", FileKind::Excellon},
      {"M48 after a tool table of forty comments", Repeated(";T01 Holesize 1. = 12.0 PLATED MILS\n", 40) + "M48\nINCH\n",
       "", FileKind::Excellon},
      {"Allegro tape: tool table in comments, no M48",
       ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;FILE  : ncdrill-1-4.drl for layers TOP and BOTTOM\n"
       ";T01 Holesize 1. = 12.0 Tolerance = +2.0/-2.0 PLATED MILS Quantity = 40\n%\nG90\nT01\nX001250Y002345\nM30\n",
       "", FileKind::Excellon},
      {"Allegro tape without tool selects, ended by M00",
       ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;Holesize 1.  =  12.0 PLATED MILS\n;Holesize 15. =  52.0 NON_PLATED MILS\n"
       "G90\nX02015Y01090\nX03625Y01479\nM00\n",
       "", FileKind::Excellon},
      {"Allegro route: tool down and linear moves",
       ";LEADER: 12\n;HEADER:\n;CODE  : ASCII\n;FILE  : ncroute.rou for layers TOP and BOTTOM\n%\nG90\n"
       "G00X000000Y000000\nM15\nG01X040000Y000000\nG01X040000Y030000\nM16\nM30\n",
       "", FileKind::Excellon},
      {"tool table opened by %, no M48", "%\nT01C0.0120\nT02C0.0400\n%\nT01\nX1000Y1000\nT02\nX2000Y1000\nM30\n", "",
       FileKind::Excellon},
      {"METRIC line, no end", "METRIC,TZ\nT1C0.800\nX125000Y-80000\n", "", FileKind::Excellon},
      {"a message for the operator", "M47,Drill top side first\nT01C0.035\nX012000Y010000\nM30\n", "", FileKind::Excellon},
      {"tape padded with NUL bytes", "\0\0\0\nT01C0.035\nX012000Y010000\n\0\0\nM30\n"s, "", FileKind::Excellon},
      {"tool selects only, opened by % and ended by M00, DOS end-of-file byte",
       "%\nT01\nX609600Y226060\nT02\nX497840Y144780\nY68580\nX500380\nM00\n\x1A", "", FileKind::Excellon},
      {"tools and holes without an end", "T01C0.035\nX012000Y010000\n", "", FileKind::Other},
      {"holes without a tool", "%\nG90\nX012000Y010000\nM30\n", "", FileKind::Other},
      {"drill report that names the codes",
       "*** EXCELLON DRILL FILE GENERATION ***\nStart string : %\nEnd string : M00\nTool Diam Holes\n"
       "T01C0.450\nX609600Y226060\nM30\n",
       "", FileKind::Other},
      {"M48 and nothing of a drill program", "; codes\nM48\nis the header code\n", "", FileKind::Other},
      {"prose before an M48 line", "The drill file opens with\nM48\nT01C0.8\n%\nX1Y1\nM30\n", "", FileKind::Other},
      {"Allegro drill log", "(---------------------------------------------)\n(    NC Drill Log    )\n"
       ";T01 Holesize 1. = 12.0 PLATED MILS\nX1Y1\nM30\n", "", FileKind::Other},
      {"comments of a settings file", "; nc_param.txt\nFORMAT 2.5\nLEADER 12\nM48\n", "", FileKind::Other},
      {"text mentioning G04", "Notes: the G04 comments list layers.\n", "", FileKind::Other},
      {"%FS inside a word", "see ab%FSLAX\n", "", FileKind::Other},
      {"job file", "{\"Header\": {}, \"FilesAttributes\": []}", "", FileKind::Other},
      {"binary", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "", FileKind::Other},
      {"empty", "", "", FileKind::Other},
  };
  for (const Case& c : cases) EXPECT_EQ(DetectKind(c.head, c.tail), c.kind) << c.label;
}

TEST(FunctionFromX2, ReadsEveryFileFunctionTheVocabularyNames) {
  struct Case {
    const char* value;
    const char* function;  // "-" for a value that cannot be read
  };
  const Case cases[] = {
      {"Copper,L1,Top", "top copper"},
      {"Copper,L1,Top,Signal", "top copper"},
      {"Copper,L4,Bot,Plane", "bottom copper"},
      {"Copper,L2,Inr,Plane", "inner copper 1"},
      {"Copper,L5,Inr", "inner copper 4"},
      {"copper,l3,inr", "inner copper 2"},
      {"Soldermask,Top", "top mask"},
      {"Soldermask,Bot", "bottom mask"},
      {"Legend,Top", "top silk"},
      {"Legend,Bot", "bottom silk"},
      {"Paste,Top", "top paste"},
      {"Paste,Bot", "bottom paste"},
      {"Profile,NP", "outline"},
      {"Profile,P", "outline"},
      {"Plated,1,4,PTH", "drill plated"},
      {"Plated,1,2,PTH,Drill", "drill plated"},
      {"NonPlated,1,2,NPTH,Drill", "drill non-plated"},
      {"NonPlated,1,2,NPTH,Rout", "drill non-plated"},
      {"MixedPlating,1,2", "drill"},
      {"Pads,Top", "top pad master"},
      {"Pads,Bot", "bottom pad master"},
      {"Other,Mechanical 1", "mechanical 1"},
      {"Other,Mechanical_13", "mechanical 13"},
      // Well-formed functions outside the vocabulary decide as unknown.
      {"Drillmap", "unknown"},
      {"AssemblyDrawing,Top", "unknown"},
      {"Glue,Top", "unknown"},
      {"Other,User", "unknown"},
      {"Other,Comment", "unknown"},
      // Values that cannot be read decide nothing.
      {"Copper,L1", "-"},
      {"Copper,L1,Middle", "-"},
      {"Copper,L1,Inr", "-"},  // the first layer is never inner
      {"Copper,Lx,Top", "-"},
      {"Soldermask", "-"},
      {"Legend,Left", "-"},
      {"Frobnicate,Top", "-"},
      {"", "-"},
  };
  for (const Case& c : cases) {
    std::optional<LayerFunction> function = FunctionFromX2(c.value);
    EXPECT_EQ(function ? FunctionName(*function) : "-", c.function) << c.value;
  }
}

TEST(ReadContentFacts, FindsEachSourceOfEvidenceWithItsQuote) {
  const std::string kicad6 =
      "%TF.GenerationSoftware,KiCad,Pcbnew,6.0.11*%\n%TF.FileFunction,Copper,L1,Top*%\n"
      "%TF.FilePolarity,Positive*%\n%FSLAX46Y46*%\nG04 Gerber Fmt 4.6*\n%MOMM*%\n";
  EXPECT_EQ(Describe(ReadContentFacts(kicad6, "").x2Attribute),
            "top copper | X2 attribute %TF.FileFunction,Copper,L1,Top*%");

  const std::string kicad5 =
      "G04 #@! TF.GenerationSoftware,KiCad,Pcbnew,5.1.9*\nG04 #@! TF.FileFunction,Soldermask,Bot*\n"
      "G04 #@! TF.FilePolarity,Negative*\n%FSLAX46Y46*%\n%MOMM*%\n";
  ContentFacts facts = ReadContentFacts(kicad5, "");
  EXPECT_EQ(Describe(facts.x2Attribute), "none");
  EXPECT_EQ(Describe(facts.x2Comment), "bottom mask | X2 attribute as comment G04 #@! TF.FileFunction,Soldermask,Bot*");

  const std::string drill =
      "M48\n; DRILL file {KiCad 6.0.11} date 2023-05-01\n; #@! TF.FileFunction,NonPlated,1,2,NPTH\n"
      "FMAT,2\nMETRIC\nT1C3.200\n%\nG90\nT1\nX125.0Y-80.0\nM30\n";
  EXPECT_EQ(Describe(ReadContentFacts(drill, "").x2Comment),
            "drill non-plated | X2 attribute as comment ; #@! TF.FileFunction,NonPlated,1,2,NPTH");

  const std::string easyeda =
      "G04 Layer: BottomSilkscreenLayer*\nG04 EasyEDA v6.5.22, 2023-03-06 15:01:23*\n"
      "G04 Gerber Generator version 0.2*\n%FSLAX45Y45*%\n%MOMM*%\n";
  EXPECT_EQ(Describe(ReadContentFacts(easyeda, "").headerLayerName),
            "bottom silk | header comment G04 Layer: BottomSilkscreenLayer*");
}

TEST(ReadContentFacts, AnExcellonFileBelievesOnlyDrillFunctions) {
  const std::string drill = "M48\n; #@! TF.FileFunction,Copper,L1,Top\nMETRIC\nT1C0.8\n%\nM30\n";
  EXPECT_EQ(Describe(ReadContentFacts(drill, "").x2Comment), "none");
}

// Each case is the list of "G04 Layer:" lines of one film, as Allegro writes them.
TEST(ReadContentFacts, AllegroFilmsDecideOnlyWhenTheirMakerLayerLinesAgree) {
  const std::string origin = "G04 File Origin:\tCadence Allegro 17.2-S051*\nG04 Origin Date:\tTue Mar 10 2020*\n"
                             "G04 Film Name:\tfilm*\n";
  const std::string format = "%FSLAX25Y25*%\n%MOIN*%\n";
  struct Case {
    const char* label;
    std::vector<const char*> records;
    const char* expected;
    bool unnumberedInner = false;
  };
  const Case cases[] = {
      {"mask film with the outline",
       {"BOARD GEOMETRY/OUTLINE", "PIN/SOLDERMASK_TOP", "VIA CLASS/SOLDERMASK_TOP", "PACKAGE GEOMETRY/SOLDERMASK_TOP"},
       "top mask | header comment G04 Layer:  PIN/SOLDERMASK_TOP*"},
      {"copper film", {"ETCH/BOTTOM", "PIN/BOTTOM", "VIA CLASS/BOTTOM", "MANUFACTURING/PHOTOPLOT_OUTLINE"},
       "bottom copper | header comment G04 Layer:  ETCH/BOTTOM*"},
      {"copper film, conductor class of Allegro 17.4", {"BOARD GEOMETRY/OUTLINE", "CONDUCTOR/TOP", "PIN/TOP", "VIA CLASS/TOP"},
       "top copper | header comment G04 Layer:  CONDUCTOR/TOP*"},
      {"silk film with automatic silk and reference designators",
       {"BOARD GEOMETRY/OUTLINE", "BOARD GEOMETRY/SILKSCREEN_TOP", "PACKAGE GEOMETRY/SILKSCREEN_TOP", "REF DES/SILKSCREEN_TOP",
        "MANUFACTURING/AUTOSILK_TOP"},
       "top silk | header comment G04 Layer:  BOARD GEOMETRY/SILKSCREEN_TOP*"},
      {"paste film", {"PIN/PASTEMASK_BOTTOM", "PACKAGE GEOMETRY/PASTEMASK_BOTTOM"},
       "bottom paste | header comment G04 Layer:  PIN/PASTEMASK_BOTTOM*"},
      {"outline film", {"BOARD GEOMETRY/OUTLINE", "MANUFACTURING/PHOTOPLOT_OUTLINE"},
       "outline | header comment G04 Layer:  BOARD GEOMETRY/OUTLINE*"},
      {"inner plane: copper of unknown number",
       {"BOARD GEOMETRY/OUTLINE", "ETCH/GND", "PIN/GND", "VIA CLASS/GND", "ANTI ETCH/GND"},
       "unknown | header comment G04 Layer:  ETCH/GND*: inner copper of unknown number", true},
      // A fabrication drawing whose first line names the design outline.
      {"fab drawing",
       {"BOARD GEOMETRY/DESIGN_OUTLINE", "BOARD GEOMETRY/OUTLINE", "DRAWING FORMAT/OUTLINE", "DRAWING FORMAT/TITLE_DATA",
        "DRAWING FORMAT/TITLE_BLOCK", "BOARD GEOMETRY/DIMENSION", "MANUFACTURING/NCLEGEND-1-4",
        "MANUFACTURING/NCDRILL_FIGURE", "MANUFACTURING/NCDRILL_LEGEND"},
       "unknown | Allegro film of a drawing: G04 Layer:  DRAWING FORMAT/OUTLINE*"},
      {"outline with fabrication notes and the stack-up chart",
       {"BOARD GEOMETRY/DESIGN_OUTLINE", "BOARD GEOMETRY/FABRICATION_NOTES", "MANUFACTURING/XSECTION_CHART"},
       "unknown | Allegro film of a drawing: G04 Layer:  BOARD GEOMETRY/FABRICATION_NOTES*"},
      {"outline with a title block", {"BOARD GEOMETRY/OUTLINE", "DRAWING FORMAT/TITLE_DATA"},
       "unknown | Allegro film of a drawing: G04 Layer:  DRAWING FORMAT/TITLE_DATA*"},
      {"assembly drawing",
       {"BOARD GEOMETRY/OUTLINE", "PACKAGE GEOMETRY/ASSEMBLY_TOP", "REF DES/ASSEMBLY_TOP", "COMPONENT VALUE/ASSEMBLY_TOP"},
       "unknown | Allegro film of a drawing: G04 Layer:  PACKAGE GEOMETRY/ASSEMBLY_TOP*"},
      {"copper beside drill figures", {"MANUFACTURING/NCDRILL_FIGURE", "ETCH/TOP"},
       "unknown | Allegro film of a drawing: G04 Layer:  MANUFACTURING/NCDRILL_FIGURE*"},
      {"copper beside a keep-out", {"ETCH/TOP", "ROUTE KEEPOUT/TOP"},
       "unknown | Allegro film of a drawing: G04 Layer:  ROUTE KEEPOUT/TOP*"},
      {"silk and mask in one film", {"REF DES/SILKSCREEN_TOP", "PIN/SOLDERMASK_TOP"},
       "unknown | Allegro film of more than one layer: G04 Layer:  REF DES/SILKSCREEN_TOP* and "
       "G04 Layer:  PIN/SOLDERMASK_TOP*"},
      {"reference designators of both sides", {"REF DES/SILKSCREEN_TOP", "REF DES/SILKSCREEN_BOTTOM"},
       "unknown | Allegro film of more than one layer: G04 Layer:  REF DES/SILKSCREEN_TOP* and "
       "G04 Layer:  REF DES/SILKSCREEN_BOTTOM*"},
      {"inner etch beside the top", {"ETCH/TOP", "ETCH/GND"},
       "unknown | Allegro film of more than one layer: G04 Layer:  ETCH/TOP* and G04 Layer:  ETCH/GND*"},
      {"two inner layers", {"ETCH/GND", "ETCH/VCC"},
       "unknown | Allegro film of more than one layer: G04 Layer:  ETCH/GND* and G04 Layer:  ETCH/VCC*"},
      {"vias without etch", {"BOARD GEOMETRY/OUTLINE", "VIA CLASS/TOP", "PIN/TOP"}, "none"},
      {"records that name no layer", {"PACKAGE GEOMETRY/PAD_STACK_NAME", "BOARD GEOMETRY/SWITCH_AREA_TOP"}, "none"},
      {"outline beside a record that names no layer", {"BOARD GEOMETRY/OUTLINE", "PACKAGE GEOMETRY/PAD_STACK_NAME"},
       "none"},
  };
  for (const Case& c : cases) {
    std::string layers;
    for (const char* record : c.records) layers += "G04 Layer:  "s + record + "*\n";
    const MaybeFinding finding = ReadContentFacts(origin + layers + format, "").headerLayerName;
    EXPECT_EQ(Describe(finding), c.expected) << c.label;
    EXPECT_EQ(finding && finding->unnumberedInnerCopper, c.unnumberedInner) << c.label;
  }
}

TEST(ReadContentFacts, ExcellonPlatingComments) {
  const std::string start = "M48\n;Layer_Color=9474304\n;FILE_FORMAT=2:5\nINCH,LZ\n";
  struct Case {
    std::string comments;
    const char* expected;
  };
  const Case cases[] = {
      {";TYPE=PLATED\nT1F00S00C0.03150\n", "drill plated | Excellon comment ;TYPE=PLATED"},
      {";TYPE=NON_PLATED\nT1F00S00C0.12500\n", "drill non-plated | Excellon comment ;TYPE=NON_PLATED"},
      {"; NON-PLATED\nT1C0.125\n", "drill non-plated | Excellon comment ; NON-PLATED"},
      {"; PLATED\nT1C0.03\n; NON_PLATED\nT2C0.125\n",
       "drill | Excellon comments ; PLATED and ; NON_PLATED"},
      {"; NON-PLATED HOLES START AT T1\n; THROUGH (PLATED) HOLES START AT T2\nT1C0.125\n", "none"},
      // Allegro's tool table: the plating of each tool.
      {";T01 Holesize 1. = 12.0 Tolerance = +2.0/-2.0 PLATED MILS Quantity = 40\n"
       ";T02 Holesize 2. = 35.0 Tolerance = +2.0/-2.0 PLATED MILS Quantity = 8\n",
       "drill plated | Excellon comment ;T01 Holesize 1. = 12.0 Tolerance = +2.0/-2.0 PLATED MILS Quantity = 40"},
      {";T01 Holesize 1. = 125.0 Tolerance = +0.0/-0.0 NON_PLATED MILS Quantity = 4\n",
       "drill non-plated | Excellon comment ;T01 Holesize 1. = 125.0 Tolerance = +0.0/-0.0 NON_PLATED MILS Quantity = 4"},
      {";Holesize 1.  =  12.0 PLATED MILS\n;Holesize 15. =  52.0 NON_PLATED MILS\n",
       "drill | Excellon comments ;Holesize 1.  =  12.0 PLATED MILS and ;Holesize 15. =  52.0 NON_PLATED MILS"},
      {";T01 Holesize 1. = 12.0 PLATED MILS\n;T02 Holesize 2. = 40.0 OPTIONAL MILS\n",
       "drill | Excellon comment ;T02 Holesize 2. = 40.0 OPTIONAL MILS"},
      {";T01 Holesize 1. = 0.30 MM Quantity = 12\n", "none"},
      // KiCad's attribute of each tool.
      {"; #@! TA.AperFunction,Plated,PTH,ViaDrill\nT1C0.300\n; #@! TA.AperFunction,Plated,PTH,ComponentDrill\n",
       "drill plated | Excellon comment ; #@! TA.AperFunction,Plated,PTH,ViaDrill"},
      {"; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\nT1C3.200\n",
       "drill non-plated | Excellon comment ; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ReadContentFacts(start + c.comments + "%\nT01\nX011811Y017716\nM30\n", "").platingComment),
              c.expected)
        << c.comments;
  }
}

TEST(ReadContentFacts, QuotesOfBadBytesAreBoundedAndPrintable) {
  const std::string value = "Other,\x01\xff" + std::string(500, 'x');
  const std::string head = "%TF.FileFunction," + value + "*%\n%FSLAX46Y46*%\n";
  MaybeFinding finding = ReadContentFacts(head, "").x2Attribute;
  ASSERT_TRUE(finding);
  EXPECT_FALSE(finding->function.IsKnown());
  const std::string text = EvidenceText(finding->evidence);
  EXPECT_LT(text.size(), 120u);
  EXPECT_EQ(text.find_first_of("\x01\xff"), std::string::npos);
  EXPECT_EQ(text.rfind("X2 attribute %TF.FileFunction,Other,??xxx", 0), 0u);
}

}  // namespace
}  // namespace layers
