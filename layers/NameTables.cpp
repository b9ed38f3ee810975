#include "layers/NameTables.h"

#include <iterator>

namespace layers {

namespace {

using K = FunctionKind;
using R = NameRule;
using E = EvidenceKind;
using T = BoardTool;

// Names that many tools write, as users and CAM programs spell them out.
constexpr NameRow kCommonNames[] = {
    {"Top Copper", K::TopCopper},           {"Bottom Copper", K::BottomCopper},
    {"Top Silkscreen", K::TopSilk},         {"Bottom Silkscreen", K::BottomSilk},
    {"Top Overlay", K::TopSilk},            {"Bottom Overlay", K::BottomSilk},
    {"Top Solder Mask", K::TopMask},        {"Bottom Solder Mask", K::BottomMask},
    {"Top Solder Resist", K::TopMask},      {"Bottom Solder Resist", K::BottomMask},
    {"Top Paste Mask", K::TopPaste},        {"Bottom Paste Mask", K::BottomPaste},
    {"Top Solder Paste", K::TopPaste},      {"Bottom Solder Paste", K::BottomPaste},
    {"Paste Top", K::TopPaste},             {"Paste Bottom", K::BottomPaste},
    {"Top Legend", K::TopSilk},             {"Bottom Legend", K::BottomSilk},
    {"Legend Top", K::TopSilk},             {"Legend Bottom", K::BottomSilk},
    {"outline", K::Outline},                {"Board Edge", K::Outline},
    {"Inner#", K::InnerCopper, R::InnerNumber},
};

constexpr NameRow kKiCadNames[] = {
    {"F_Cu", K::TopCopper},         {"B_Cu", K::BottomCopper},         {"In#_Cu", K::InnerCopper, R::InnerNumber},
    {"F_Mask", K::TopMask},         {"B_Mask", K::BottomMask},         {"F_SilkS", K::TopSilk},
    {"B_SilkS", K::BottomSilk},     {"F_Silkscreen", K::TopSilk},      {"B_Silkscreen", K::BottomSilk},
    {"F_Paste", K::TopPaste},       {"B_Paste", K::BottomPaste},       {"Edge_Cuts", K::Outline},
    {"F_Adhes", {}, R::NotLayer},   {"B_Adhes", {}, R::NotLayer},      {"F_Adhesive", {}, R::NotLayer},
    {"B_Adhesive", {}, R::NotLayer}, {"Eco1_User", {}, R::NotLayer},   {"Eco2_User", {}, R::NotLayer},
    {"Margin", {}, R::NotLayer},
};

constexpr NameRow kEasyEdaNames[] = {
    {"TopLayer", K::TopCopper},                {"BottomLayer", K::BottomCopper},
    {"TopSilkLayer", K::TopSilk},              {"BottomSilkLayer", K::BottomSilk},
    {"TopSilkscreenLayer", K::TopSilk},        {"BottomSilkscreenLayer", K::BottomSilk},
    {"TopSolderMaskLayer", K::TopMask},        {"BottomSolderMaskLayer", K::BottomMask},
    {"TopPasteMaskLayer", K::TopPaste},        {"BottomPasteMaskLayer", K::BottomPaste},
    {"BoardOutlineLayer", K::Outline},         {"InnerLayer#", K::InnerCopper, R::InnerNumber},
    {"MechanicalLayer", {}, R::NotLayer},      {"DrillDrawingLayer", {}, R::NotLayer},
};

constexpr NameRow kGEdaNames[] = {
    {"top", K::TopCopper},          {"bottom", K::BottomCopper},      {"front", K::TopCopper},
    {"back", K::BottomCopper},      {"topmask", K::TopMask},          {"bottommask", K::BottomMask},
    {"frontmask", K::TopMask},      {"backmask", K::BottomMask},      {"topsilk", K::TopSilk},
    {"bottomsilk", K::BottomSilk},  {"frontsilk", K::TopSilk},        {"backsilk", K::BottomSilk},
    {"toppaste", K::TopPaste},      {"bottompaste", K::BottomPaste},  {"frontpaste", K::TopPaste},
    {"backpaste", K::BottomPaste},  {"inner_l#", K::InnerCopper, R::UnnumberedInner},
    {"topassy", {}, R::NotLayer},   {"bottomassy", {}, R::NotLayer},
};
constexpr NameRow kGEdaExtensions[] = {{"fab", {}, R::NotLayer}};

constexpr NameRow kDipTraceNames[] = {
    {"Top", K::TopCopper},          {"Bottom", K::BottomCopper},      {"TopMask", K::TopMask},
    {"BottomMask", K::BottomMask},  {"TopSilk", K::TopSilk},          {"BottomSilk", K::BottomSilk},
    {"TopPaste", K::TopPaste},      {"BottomPaste", K::BottomPaste},  {"BoardOutline", K::Outline},
};

constexpr NameRow kFritzingNames[] = {
    {"copperTop", K::TopCopper},       {"copperBottom", K::BottomCopper},
    {"maskTop", K::TopMask},           {"maskBottom", K::BottomMask},
    {"silkTop", K::TopSilk},           {"silkBottom", K::BottomSilk},
    {"pasteMaskTop", K::TopPaste},     {"pasteMaskBottom", K::BottomPaste},
    {"contour", K::Outline},
};

// Film names of Cadence Allegro and OrCAD PCB Editor: the user names the films, these are
// the names its templates and most users give them.
constexpr NameRow kAllegroNames[] = {
    {"SILKSCREEN_TOP", K::TopSilk},    {"SILKSCREEN_BOTTOM", K::BottomSilk},
    {"SOLDERMASK_TOP", K::TopMask},    {"SOLDERMASK_BOTTOM", K::BottomMask},
    {"PASTEMASK_TOP", K::TopPaste},    {"PASTEMASK_BOTTOM", K::BottomPaste},
    {"L#_PRIMARY", K::TopCopper},      {"L#_SECONDARY", K::BottomCopper},
    {"lyr#", {}, R::Series},           {"L#", {}, R::Series},
    {"smc", K::TopMask},               {"sms", K::BottomMask},
    {"mask_prm", K::TopMask},          {"mask_sec", K::BottomMask},
    {"ssc", K::TopSilk},               {"sss", K::BottomSilk},
    {"tslk", K::TopSilk},              {"bslk", K::BottomSilk},
    {"silk_prm", K::TopSilk},          {"silk_sec", K::BottomSilk},
    {"spc", K::TopPaste},              {"sps", K::BottomPaste},
    {"paste_prm", K::TopPaste},        {"paste_sec", K::BottomPaste},
    {"drill", {}, R::NotLayer},
};

// Altium's layer names, as users put them in file names; mid layers are numbered from the
// first inner layer, internal planes in a series of their own.
constexpr NameRow kProtelNames[] = {
    {"Top Solder", K::TopMask},                {"Bottom Solder", K::BottomMask},
    {"Mid-Layer#", K::InnerCopper, R::InnerNumber},
    {"Internal Plane#", K::InnerCopper, R::UnnumberedInner},
};
constexpr NameRow kProtelExtensions[] = {
    {"GTL", K::TopCopper},   {"GBL", K::BottomCopper},   {"GTO", K::TopSilk},         {"GBO", K::BottomSilk},
    {"GTS", K::TopMask},     {"GBS", K::BottomMask},     {"GTP", K::TopPaste},        {"GBP", K::BottomPaste},
    {"GKO", K::Outline},     {"GPT", K::TopPadMaster},   {"GPB", K::BottomPadMaster}, {"GD#", {}, R::NotLayer},
    {"GG#", {}, R::NotLayer}, {"DRR", {}, R::NotLayer},  {"REP", {}, R::NotLayer},    {"EXTREP", {}, R::NotLayer},
    {"RUL", {}, R::NotLayer}, {"APR", {}, R::NotLayer},  {"APR_LIB", {}, R::NotLayer}, {"LDP", {}, R::NotLayer},
    {"IPC", {}, R::NotLayer},
};

// Eagle's classic CAM jobs: short extensions, and the long names of its "Gerber" job, of
// which "toplayer", "bottomlayer", "topsoldermask", "topsilkscreen" and "boardoutline"
// are read by the rows of EasyEDA, DipTrace and the common names.
constexpr NameRow kEagleCamNames[] = {
    {"internalplane#", K::InnerCopper, R::UnnumberedInner},
    {"tcream", K::TopPaste},
    {"bcream", K::BottomPaste},
};
constexpr NameRow kEagleCamExtensions[] = {
    {"cmp", K::TopCopper},    {"top", K::TopCopper, R::Layer, true},    {"sol", K::BottomCopper},
    {"sld", K::BottomCopper}, {"bot", K::BottomCopper, R::Layer, true}, {"stc", K::TopMask},
    {"tsm", K::TopMask},      {"sts", K::BottomMask},                   {"bsm", K::BottomMask},
    {"plc", K::TopSilk},      {"tsk", K::TopSilk},                      {"pls", K::BottomSilk},
    {"bsk", K::BottomSilk},   {"crc", K::TopPaste},                     {"tsp", K::TopPaste},
    {"crs", K::BottomPaste},  {"bsp", K::BottomPaste},                  {"dim", K::Outline},
    {"mil", K::Outline},      {"gml", K::Outline},                      {"dri", {}, R::NotLayer},
    {"gpi", {}, R::NotLayer},
};

// Eagle 9 and Fusion 360: "copper_inner_l3" is the third copper layer from the top.
constexpr NameRow kEagle9Names[] = {
    {"copper_top", K::TopCopper},           {"copper_top_l#", K::TopCopper},
    {"copper_bottom", K::BottomCopper},     {"copper_bottom_l#", K::BottomCopper},
    {"copper_inner_l#", K::InnerCopper, R::InnerFromTop},
    {"soldermask_top", K::TopMask},         {"soldermask_bottom", K::BottomMask},
    {"silkscreen_top", K::TopSilk},         {"silkscreen_bottom", K::BottomSilk},
    {"solderpaste_top", K::TopPaste},       {"solderpaste_bottom", K::BottomPaste},
    {"profile", K::Outline},
};

constexpr NameRow kOrcadLayoutExtensions[] = {
    {"top", K::TopCopper, R::Layer, true},  {"bot", K::BottomCopper, R::Layer, true},
    {"smt", K::TopMask},                    {"smb", K::BottomMask},
    {"sst", K::TopSilk},                    {"ssb", K::BottomSilk},
    {"spt", K::TopPaste},                   {"spb", K::BottomPaste},
    {"in#", K::InnerCopper, R::UnnumberedInner},
    {"fab", {}, R::NotLayer},               {"drd", {}, R::NotLayer, true},
};

// Target 3001!: "Posi" is its position (component) print, "Stop" the solder mask.
constexpr NameRow kTargetExtensions[] = {
    {"Top", K::TopCopper, R::Layer, true},  {"Bot", K::BottomCopper, R::Layer, true},
    {"StopTop", K::TopMask},                {"StopBot", K::BottomMask},
    {"PosiTop", K::TopSilk},                {"PosiBot", K::BottomSilk},
    {"PasteTop", K::TopPaste},              {"PasteBot", K::BottomPaste},
    {"Outline", K::Outline},                {"Apr", {}, R::NotLayer},
    {"Tool", {}, R::NotLayer},              {"Whl", {}, R::NotLayer},
    {"Info", {}, R::NotLayer},
};

// Siemens (Mentor) Xpedition ".gdo" files; "L02" is the second copper layer from the top.
constexpr NameRow kXpeditionNames[] = {
    {"EtchLayerTop", K::TopCopper},         {"EtchLayerBottom", K::BottomCopper},
    {"L#", {}, R::Series},                  {"SoldermaskTop", K::TopMask},
    {"SoldermaskBottom", K::BottomMask},    {"SilkscreenTop", K::TopSilk},
    {"SilkscreenBottom", K::BottomSilk},    {"SolderPasteTop", K::TopPaste},
    {"SolderPasteBottom", K::BottomPaste},  {"BoardOutline", K::Outline},
};

// Zuken CR-8000 and CADSTAR: side A is the top, side B the bottom.
constexpr NameRow kZukenNames[] = {
    {"Conductive-#", {}, R::Series},  {"Resist-A", K::TopMask},     {"Resist-B", K::BottomMask},
    {"Symbol-A", K::TopSilk},         {"Symbol-B", K::BottomSilk},  {"MetalMask-A", K::TopPaste},
    {"MetalMask-B", K::BottomPaste},
};
constexpr NameRow kZukenExtensions[] = {{"fpl", {}, R::NotLayer}, {"fdl", {}, R::NotLayer}};

// LibrePCB; its outer layers ("COPPER-TOP", "SOLDERMASK-BOTTOM") read as Eagle 9's.
constexpr NameRow kLibrePcbNames[] = {
    {"COPPER-IN#", K::InnerCopper, R::InnerNumber},
    {"OUTLINES", K::Outline},
};

// P-CAD names its Gerber files after its layers; "Bot" is its short word for the bottom side.
constexpr NameRow kPcadNames[] = {
    {"Top Mask", K::TopMask},   {"Bot Mask", K::BottomMask},   {"Top Silk", K::TopSilk},
    {"Bot Silk", K::BottomSilk}, {"Top Paste", K::TopPaste},   {"Bot Paste", K::BottomPaste},
};

constexpr ToolNames kTables[] = {
    {"", T::Unknown, E::NameCommonLayer, kCommonNames, {}},
    {"KiCad", T::KiCad, E::NameToolLayer, kKiCadNames, {}},
    {"EasyEDA", T::EasyEda, E::NameToolLayer, kEasyEdaNames, {}},
    {"gEDA", T::GEda, E::NameToolLayer, kGEdaNames, kGEdaExtensions},
    {"DipTrace", T::DipTrace, E::NameToolLayer, kDipTraceNames, {}},
    {"Fritzing", T::Fritzing, E::NameToolLayer, kFritzingNames, {}},
    {"Allegro", T::Allegro, E::NameToolFilm, kAllegroNames, {}},
    {"Protel", T::Altium, E::NameToolLayer, kProtelNames, kProtelExtensions},
    {"Eagle CAM", T::Eagle, E::NameToolLayer, kEagleCamNames, kEagleCamExtensions},
    {"Eagle 9", T::Eagle, E::NameToolLayer, kEagle9Names, {}},
    {"OrCAD Layout", T::OrcadLayout, E::NameToolLayer, {}, kOrcadLayoutExtensions},
    {"Target 3001", T::Target3001, E::NameToolLayer, {}, kTargetExtensions},
    {"Xpedition", T::Mentor, E::NameToolLayer, kXpeditionNames, {}},
    {"Zuken", T::Zuken, E::NameToolFilm, kZukenNames, kZukenExtensions},
    {"LibrePCB", T::Unknown, E::NameToolLayer, kLibrePcbNames, {}},
    {"P-CAD", T::Unknown, E::NameToolLayer, kPcadNames, {}},
};

constexpr const char* kDrawingWords[] = {
    "assembly", "assy",     "fab",       "fabrication", "drawing", "drawings", "drill map", "drl map",
    "courtyard", "crtyd",   "keepout",   "keep out",    "keepin",  "placement", "place",    "document",
    "doc",      "dimension", "dwgs",     "cmts",        "comments", "user",    "map",
};

// Parts of words that name a kind of layer, wherever they stand in the word ("MASK" in
// "Soldermaske"), and short words that do so only as whole words.
constexpr const char* kLayerKindStems[] = {
    "MASK", "PASTE", "SILK",   "SOLDER", "RESIST",  "CREAM",   "LEGEND",  "OVERLAY", "COPPER", "ETCH",
    "PLANE", "SIGNAL", "POSI", "SYMBOL", "CONDUCT", "OUTLINE", "PROFILE", "CONTOUR", "DRILL",  "STENCIL",
    "GLUE", "ADHES",  "PEEL",  "CARBON",
};
// Whole words: sides, and the abbreviations films are named with ("SM_TOP" is a mask).
constexpr const char* kLayerKindWords[] = {
    "TOP", "BOTTOM", "BOT", "FRONT", "BACK", "INNER", "LAYER", "CU",  "STOP", "PRINT", "SM",  "SP",
    "SS",  "SK",     "PM",  "SMT",   "SMB",  "SST",   "SSB",   "SPT", "SPB",  "SMC",   "SMS", "SSC",
    "SSS", "SPC",    "SPS", "SLK",   "TSLK", "BSLK",  "MSK",   "PST", "AST",  "ASB",   "DRL", "NC",
};

}  // namespace

std::span<const ToolNames> ToolNameTables() { return kTables; }
std::span<const char* const> DrawingWords() { return kDrawingWords; }
std::span<const char* const> LayerKindStems() { return kLayerKindStems; }
std::span<const char* const> LayerKindWords() { return kLayerKindWords; }

}  // namespace layers
