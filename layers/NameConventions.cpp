#include "layers/NameConventions.h"

#include <string>
#include <utility>
#include <vector>

#include "kztools/kzStrTools.h"
#include "layers/Text.h"

namespace layers {

namespace {

using K = FunctionKind;
using E = EvidenceKind;

// Layer names looked for at the end of a name, written in upper case with the separators
// between their words left out ("F_Cu", "F.Cu" and "FCU" are all "FCU").
struct LayerName {
  const char* squeezed;
  FunctionKind kind;
  const char* tool;  // the board tool whose name it is; empty for a name many tools use
  const char* name;  // as the tool writes it
  EvidenceKind evidence = EvidenceKind::NameToolLayer;
};

constexpr LayerName kLayerNames[] = {
    {"FCU", K::TopCopper, "KiCad", "F_Cu"},
    {"BCU", K::BottomCopper, "KiCad", "B_Cu"},
    {"FMASK", K::TopMask, "KiCad", "F_Mask"},
    {"BMASK", K::BottomMask, "KiCad", "B_Mask"},
    {"FSILKS", K::TopSilk, "KiCad", "F_SilkS"},
    {"BSILKS", K::BottomSilk, "KiCad", "B_SilkS"},
    {"FSILKSCREEN", K::TopSilk, "KiCad", "F_Silkscreen"},
    {"BSILKSCREEN", K::BottomSilk, "KiCad", "B_Silkscreen"},
    {"FPASTE", K::TopPaste, "KiCad", "F_Paste"},
    {"BPASTE", K::BottomPaste, "KiCad", "B_Paste"},
    {"EDGECUTS", K::Outline, "KiCad", "Edge_Cuts"},
    {"TOPLAYER", K::TopCopper, "EasyEDA", "TopLayer"},
    {"BOTTOMLAYER", K::BottomCopper, "EasyEDA", "BottomLayer"},
    {"TOPSILKLAYER", K::TopSilk, "EasyEDA", "TopSilkLayer"},
    {"BOTTOMSILKLAYER", K::BottomSilk, "EasyEDA", "BottomSilkLayer"},
    {"TOPSILKSCREENLAYER", K::TopSilk, "EasyEDA", "TopSilkscreenLayer"},
    {"BOTTOMSILKSCREENLAYER", K::BottomSilk, "EasyEDA", "BottomSilkscreenLayer"},
    {"TOPSOLDERMASKLAYER", K::TopMask, "EasyEDA", "TopSolderMaskLayer"},
    {"BOTTOMSOLDERMASKLAYER", K::BottomMask, "EasyEDA", "BottomSolderMaskLayer"},
    {"TOPPASTEMASKLAYER", K::TopPaste, "EasyEDA", "TopPasteMaskLayer"},
    {"BOTTOMPASTEMASKLAYER", K::BottomPaste, "EasyEDA", "BottomPasteMaskLayer"},
    {"BOARDOUTLINELAYER", K::Outline, "EasyEDA", "BoardOutlineLayer"},
    {"TOP", K::TopCopper, "gEDA/DipTrace", "top"},
    {"BOTTOM", K::BottomCopper, "gEDA/DipTrace", "bottom"},
    {"FRONT", K::TopCopper, "gEDA", "front"},
    {"BACK", K::BottomCopper, "gEDA", "back"},
    {"TOPMASK", K::TopMask, "gEDA/DipTrace", "topmask"},
    {"BOTTOMMASK", K::BottomMask, "gEDA/DipTrace", "bottommask"},
    {"FRONTMASK", K::TopMask, "gEDA", "frontmask"},
    {"BACKMASK", K::BottomMask, "gEDA", "backmask"},
    {"TOPSILK", K::TopSilk, "gEDA/DipTrace", "topsilk"},
    {"BOTTOMSILK", K::BottomSilk, "gEDA/DipTrace", "bottomsilk"},
    {"FRONTSILK", K::TopSilk, "gEDA", "frontsilk"},
    {"BACKSILK", K::BottomSilk, "gEDA", "backsilk"},
    {"TOPPASTE", K::TopPaste, "gEDA/DipTrace", "toppaste"},
    {"BOTTOMPASTE", K::BottomPaste, "gEDA/DipTrace", "bottompaste"},
    {"FRONTPASTE", K::TopPaste, "gEDA", "frontpaste"},
    {"BACKPASTE", K::BottomPaste, "gEDA", "backpaste"},
    {"OUTLINE", K::Outline, "", "outline"},
    {"BOARDOUTLINE", K::Outline, "DipTrace", "BoardOutline"},
    {"COPPERTOP", K::TopCopper, "Fritzing", "copperTop"},
    {"COPPERBOTTOM", K::BottomCopper, "Fritzing", "copperBottom"},
    {"MASKTOP", K::TopMask, "Fritzing", "maskTop"},
    {"MASKBOTTOM", K::BottomMask, "Fritzing", "maskBottom"},
    {"SILKTOP", K::TopSilk, "Fritzing", "silkTop"},
    {"SILKBOTTOM", K::BottomSilk, "Fritzing", "silkBottom"},
    {"PASTEMASKTOP", K::TopPaste, "Fritzing", "pasteMaskTop"},
    {"PASTEMASKBOTTOM", K::BottomPaste, "Fritzing", "pasteMaskBottom"},
    {"CONTOUR", K::Outline, "Fritzing", "contour"},
    {"TOPCOPPER", K::TopCopper, "", "Top Copper"},
    {"BOTTOMCOPPER", K::BottomCopper, "", "Bottom Copper"},
    {"TOPSILKSCREEN", K::TopSilk, "", "Top Silkscreen"},
    {"BOTTOMSILKSCREEN", K::BottomSilk, "", "Bottom Silkscreen"},
    {"TOPOVERLAY", K::TopSilk, "", "Top Overlay"},
    {"BOTTOMOVERLAY", K::BottomSilk, "", "Bottom Overlay"},
    {"TOPSOLDERMASK", K::TopMask, "", "Top Solder Mask"},
    {"BOTTOMSOLDERMASK", K::BottomMask, "", "Bottom Solder Mask"},
    {"TOPSOLDERRESIST", K::TopMask, "", "Top Solder Resist"},
    {"BOTTOMSOLDERRESIST", K::BottomMask, "", "Bottom Solder Resist"},
    {"TOPPASTEMASK", K::TopPaste, "", "Top Paste Mask"},
    {"BOTTOMPASTEMASK", K::BottomPaste, "", "Bottom Paste Mask"},
    {"SILKSCREENTOP", K::TopSilk, "Allegro", "SILKSCREEN_TOP", E::NameToolFilm},
    {"SILKSCREENBOTTOM", K::BottomSilk, "Allegro", "SILKSCREEN_BOTTOM", E::NameToolFilm},
    {"SOLDERMASKTOP", K::TopMask, "Allegro", "SOLDERMASK_TOP", E::NameToolFilm},
    {"SOLDERMASKBOTTOM", K::BottomMask, "Allegro", "SOLDERMASK_BOTTOM", E::NameToolFilm},
    {"PASTEMASKTOP", K::TopPaste, "Allegro", "PASTEMASK_TOP", E::NameToolFilm},
    {"PASTEMASKBOTTOM", K::BottomPaste, "Allegro", "PASTEMASK_BOTTOM", E::NameToolFilm},
};

// Names that say "top" or "bottom" and nothing more name the copper only where the file is
// no drawing: "assembly_top.gbr" is an assembly drawing.
constexpr const char* kDrawingWords[] = {"ASSEMBLY", "ASSY", "FAB", "FABRICATION", "COURTYARD", "CRTYD",
                                         "DRAWING", "DRAWINGS", "DWGS", "MAP", "DRLMAP", "DOC",
                                         "DOCUMENT", "COMMENTS", "USER", "KEEPOUT", "PLACEMENT"};

struct Extension {
  const char* ext;
  FunctionKind kind;
  const char* tool;  // the board tool whose extension it is
};

constexpr Extension kExtensions[] = {
    {"GTL", K::TopCopper, "Protel"},       {"GBL", K::BottomCopper, "Protel"},
    {"GTO", K::TopSilk, "Protel"},         {"GBO", K::BottomSilk, "Protel"},
    {"GTS", K::TopMask, "Protel"},         {"GBS", K::BottomMask, "Protel"},
    {"GTP", K::TopPaste, "Protel"},        {"GBP", K::BottomPaste, "Protel"},
    {"GKO", K::Outline, "Protel"},         {"GPT", K::TopPadMaster, "Protel"},
    {"GPB", K::BottomPadMaster, "Protel"},
    {"CMP", K::TopCopper, "Eagle CAM"},    {"SOL", K::BottomCopper, "Eagle CAM"},
    {"STC", K::TopMask, "Eagle CAM"},      {"STS", K::BottomMask, "Eagle CAM"},
    {"PLC", K::TopSilk, "Eagle CAM"},      {"PLS", K::BottomSilk, "Eagle CAM"},
    {"CRC", K::TopPaste, "Eagle CAM"},     {"CRS", K::BottomPaste, "Eagle CAM"},
    {"DIM", K::Outline, "Eagle CAM"},      {"GML", K::Outline, "Eagle CAM"},
    {"TOP", K::TopCopper, "OrCAD Layout"}, {"BOT", K::BottomCopper, "OrCAD Layout"},
    {"SMT", K::TopMask, "OrCAD Layout"},   {"SMB", K::BottomMask, "OrCAD Layout"},
    {"SST", K::TopSilk, "OrCAD Layout"},   {"SSB", K::BottomSilk, "OrCAD Layout"},
    {"SPT", K::TopPaste, "OrCAD Layout"},  {"SPB", K::BottomPaste, "OrCAD Layout"},
};

constexpr int kMaxMidLayer = 30;
constexpr int kMaxPlaneLayer = 16;
constexpr int kMaxMechanicalLayer = 32;
// Layer names span at most this many words of the name ("Drill_PTH_Through" is three).
constexpr size_t kMaxNameWords = 3;

struct SplitName {
  std::string stem;  // upper case, before the last dot
  std::string ext;   // upper case, after the last dot; empty without one
  std::string extAsWritten;
};

SplitName Split(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {StrUpperAscii(name), "", ""};
  return {StrUpperAscii(name.substr(0, dot)), StrUpperAscii(name.substr(dot + 1)), std::string(name.substr(dot + 1))};
}

std::vector<std::string> Words(const std::string& stem) {
  std::vector<std::string> words;
  std::string word;
  for (char c : stem) {
    if (c == '-' || c == '_' || c == '.' || c == ' ' || c == '+') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// "G<n>" with n in 1..limit after prefix: the number, or -1.
int NumberAfter(const std::string& text, std::string_view prefix, int limit) {
  if (text.rfind(prefix, 0) != 0) return -1;
  int number = SmallNumber(std::string_view(text).substr(prefix.size()));
  return number >= 1 && number <= limit ? number : -1;
}

Finding UnnumberedInnerCopper(Evidence evidence) {
  Finding inner{{}, std::move(evidence)};
  inner.unnumberedInnerCopper = true;
  return inner;
}

// "G<n>L" with n in 2..31: n, or -1.
int OshParkInnerLayer(const std::string& ext) {
  if (ext.size() < 3 || ext.back() != 'L') return -1;
  int number = NumberAfter(ext.substr(0, ext.size() - 1), "G", kMaxMidLayer + 1);
  return number >= 2 ? number : -1;
}

bool HasDrawingWord(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    for (const char* drawing : kDrawingWords) {
      if (word == drawing) return true;
    }
  }
  return false;
}

bool IsSideOnly(FunctionKind kind, const char* squeezed) {
  return (kind == K::TopCopper || kind == K::BottomCopper) &&
         (std::string_view(squeezed) == "TOP" || std::string_view(squeezed) == "BOTTOM" ||
          std::string_view(squeezed) == "FRONT" || std::string_view(squeezed) == "BACK");
}

Evidence EvidenceOf(const LayerName& name) {
  if (*name.tool == '\0') return {E::NameCommonLayer, {name.name}};
  return {name.evidence, {name.tool, name.name}};
}

MaybeFinding NumberedLayerName(const std::string& tail) {
  // KiCad "In2_Cu": inner copper counted from the top.
  if (tail.size() > 4 && tail.rfind("IN", 0) == 0 && tail.compare(tail.size() - 2, 2, "CU") == 0) {
    int number = SmallNumber(std::string_view(tail).substr(2, tail.size() - 4));
    if (number >= 1)
      return Finding{{K::InnerCopper, number}, {E::NameToolLayer, {"KiCad", "In" + std::to_string(number) + "_Cu"}}};
  }
  int inner = NumberAfter(tail, "INNER", kMaxMidLayer);
  if (inner >= 1) return Finding{{K::InnerCopper, inner}, {E::NameCommonLayer, {"Inner" + std::to_string(inner)}}};
  return std::nullopt;
}

MaybeFinding LayerNameIs(const std::string& tail, const std::vector<std::string>& words) {
  if (MaybeFinding numbered = NumberedLayerName(tail)) return numbered;
  for (const LayerName& name : kLayerNames) {
    if (tail != name.squeezed) continue;
    if (IsSideOnly(name.kind, name.squeezed) && HasDrawingWord(words)) return std::nullopt;
    return Finding{{name.kind}, EvidenceOf(name)};
  }
  return std::nullopt;
}

// The longest layer name that ends stem ("SOLDERMASK_TOP" is a mask, not the copper "TOP");
// wholeStem tells whether it is all of the stem, with no board name before it.
MaybeFinding LayerNameAtEnd(const std::string& stem, bool& wholeStem) {
  const std::vector<std::string> words = Words(stem);
  MaybeFinding longest;
  std::string tail;
  for (size_t k = 1; k <= kMaxNameWords && k <= words.size(); ++k) {
    tail = words[words.size() - k] + tail;
    if (MaybeFinding found = LayerNameIs(tail, words)) {
      longest = std::move(found);
      wholeStem = k == words.size();
    }
  }
  return longest;
}

MaybeFinding LayerExtension(const SplitName& split, const NameContext& context) {
  std::string quoted(1, '.');  // appended: g++ 12 warns falsely (-Wrestrict) on "." + a temporary
  quoted += Quotable(split.extAsWritten);
  for (const Extension& ext : kExtensions) {
    if (split.ext == ext.ext) return Finding{{ext.kind}, {E::NameExtension, {ext.tool, quoted}}};
  }
  int mechanical = NumberAfter(split.ext, "GM", kMaxMechanicalLayer);
  if (mechanical >= 1) return Finding{{K::Mechanical, mechanical}, {E::NameExtension, {"Protel", quoted}}};
  const int plane = NumberAfter(split.ext, "GP", kMaxPlaneLayer);
  const int mid = NumberAfter(split.ext, "G", kMaxMidLayer);
  if (plane >= 1 || mid >= 1) {
    const std::vector<std::string> altium = {"Altium", quoted};
    // Mid layers and planes are numbered in their own series; together they give no order.
    const bool oneSeries = !(context.hasMidLayers && context.hasPlaneLayers);
    // KiCad's Protel extensions number the copper from the top (".g2" is its first inner
    // layer), Altium's mid layers from the first inner layer (".G1"): only a series that
    // starts at ".G1" is numbered as Altium's.
    const bool fromFirst = plane >= 1 || context.hasFirstMidLayer || split.ext == "G1";
    if (oneSeries && fromFirst)
      return Finding{{K::InnerCopper, plane >= 1 ? plane : mid}, {plane >= 1 ? E::NamePlane : E::NameMidLayer, altium}};
    // Either way the file lies between the top and the bottom copper.
    if (plane >= 1) return UnnumberedInnerCopper({E::NamePlaneBesideMidLayers, altium});
    return UnnumberedInnerCopper({oneSeries ? E::NameMidLayerWithoutFirst : E::NameMidLayerBesidePlanes, altium});
  }
  // Eagle's inner layers 2..15, ".ly2".."ly15": Eagle numbers layers, not their order.
  if (const int eagle = NumberAfter(split.ext, "LY", 15); eagle >= 2)
    return UnnumberedInnerCopper({E::NameUnnumberedInnerLayer, {"Eagle", quoted}});
  // OSH Park's ".G2L", ".G3L": copper layers 2, 3 counted from the top one.
  if (const int copperLayer = OshParkInnerLayer(split.ext); copperLayer >= 2)
    return Finding{{K::InnerCopper, copperLayer - 1}, {E::NameInnerLayer, {"OSH Park", quoted}}};
  return std::nullopt;
}

MaybeFinding GerberName(std::string_view name, const NameContext& context) {
  const SplitName split = Split(name);
  bool wholeStem = false;
  MaybeFinding byLayerName = LayerNameAtEnd(split.stem, wholeStem);
  MaybeFinding byExtension = LayerExtension(split, context);
  // A name that is nothing but a layer word may be the board's own name ("top.GBL"): then
  // the layer extension, where there is one, says more.
  if (byLayerName && wholeStem && byExtension) return byExtension;
  return byLayerName ? byLayerName : byExtension;
}

// The name of the plated drill file beside a non-plated one that a board tool names by
// adding "-NPTH" or "_NPTH" ("board.drl" beside "board_NPTH.drl"), in upper case; empty
// for other names.
std::string PlatedSiblingOf(std::string_view name) {
  const SplitName split = Split(name);
  // pcb-rnd's Eagle-style names: ".drd" for the plated holes, ".dru" for the others.
  if (split.ext == "DRU") return split.stem + ".DRD";
  for (std::string_view suffix : {"-NPTH", "_NPTH"}) {
    const std::string& stem = split.stem;
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
      return stem.substr(0, stem.size() - suffix.size()) + "." + split.ext;
  }
  return {};
}

// Plating words in a drill file's name: KiCad "-PTH"/"-NPTH", EasyEDA "Drill_PTH_Through",
// gEDA "plated-drill"/"unplated-drill", Altium "-Plated"/"-NonPlated". A name without them
// is the plated one where the folder holds its "-NPTH" sibling.
MaybeFinding DrillName(std::string_view name, const NameContext& context) {
  const SplitName split = Split(name);
  const std::vector<std::string> words = Words(split.stem);
  std::string plated, nonPlated;  // the first plating word of each kind
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool afterNon = i > 0 && words[i - 1] == "NON";
    if (w == "NPTH" || w == "NONPLATED" || w == "UNPLATED" || (w == "PLATED" && afterNon)) {
      if (nonPlated.empty()) nonPlated = afterNon ? "NON-" + w : w;
    } else if (w == "PTH" || w == "PLATED") {
      if (plated.empty()) plated = w;
    }
  }
  if (!plated.empty() && !nonPlated.empty()) return std::nullopt;
  if (!nonPlated.empty()) return Finding{{K::DrillNonPlated}, {E::NamePlatingWord, {Quotable(nonPlated)}}};
  if (!plated.empty()) return Finding{{K::DrillPlated}, {E::NamePlatingWord, {Quotable(plated)}}};
  if (split.ext == "DRU")
    return Finding{{K::DrillNonPlated}, {E::NameUnplatedExtension, {"." + Quotable(split.extAsWritten)}}};
  for (const std::string& sibling : context.nonPlatedDrills) {
    if (PlatedSiblingOf(sibling) == split.stem + "." + split.ext)
      return Finding{{K::DrillPlated}, {E::NameNonPlatedSibling, {Quotable(sibling)}}};
  }
  return std::nullopt;
}

}  // namespace

NameContext NameContextOf(const std::vector<std::string>& names) {
  NameContext context;
  for (const std::string& name : names) {
    const std::string ext = Split(name).ext;
    if (NumberAfter(ext, "GP", kMaxPlaneLayer) >= 1) context.hasPlaneLayers = true;
    else if (NumberAfter(ext, "G", kMaxMidLayer) >= 1) context.hasMidLayers = true;
    if (ext == "G1") context.hasFirstMidLayer = true;
    if (!PlatedSiblingOf(name).empty()) context.nonPlatedDrills.push_back(name);
  }
  return context;
}

StackPlace StackPlaceOfExtension(std::string_view name) {
  const std::string ext = Split(name).ext;
  if (ext == "GTL") return StackPlace::Top;
  if (ext == "GBL") return StackPlace::Bottom;
  if (NumberAfter(ext, "GP", kMaxPlaneLayer) >= 1 || NumberAfter(ext, "G", kMaxMidLayer) >= 1) return StackPlace::Inner;
  return StackPlace::None;
}

MaybeFinding FindingFromFileName(std::string_view name, FileKind kind, const NameContext& context) {
  switch (kind) {
    case FileKind::Gerber: return GerberName(name, context);
    case FileKind::Excellon: return DrillName(name, context);
    case FileKind::Other: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace layers
