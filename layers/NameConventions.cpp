#include "layers/NameConventions.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kztools/kzStrTools.h"
#include "layers/NameTables.h"
#include "layers/NameWords.h"
#include "layers/Text.h"

namespace layers {

namespace {

using K = FunctionKind;
using E = EvidenceKind;

constexpr int kMaxMidLayer = 30;
constexpr int kMaxPlaneLayer = 16;
constexpr int kMaxMechanicalLayer = 32;

// A row of a table with its pattern, built once.
struct CompiledRow {
  const ToolNames* table;  // null for a drawing word
  const NameRow* row;      // null for a drawing word
  const char* written;
  NamePattern pattern;
};

struct CompiledTables {
  std::vector<CompiledRow> layerNames;  // rows of the names columns that name a layer
  std::vector<CompiledRow> notLayers;   // not-layer rows of the names columns, and the drawing words
  std::vector<CompiledRow> extensions;
};

CompiledTables Compile() {
  CompiledTables compiled;
  for (const ToolNames& table : ToolNameTables()) {
    for (const NameRow& row : table.names) {
      auto& into = row.rule == NameRule::NotLayer ? compiled.notLayers : compiled.layerNames;
      into.push_back({&table, &row, row.written, NamePattern(row.written)});
    }
    for (const NameRow& row : table.extensions)
      compiled.extensions.push_back({&table, &row, row.written, NamePattern(row.written)});
  }
  for (const char* word : DrawingWords()) compiled.notLayers.push_back({nullptr, nullptr, word, NamePattern(word)});
  return compiled;
}

const CompiledTables& Tables() {
  static const CompiledTables tables = Compile();
  return tables;
}

// A row that matched, with the number its name holds.
struct RowMatch {
  const CompiledRow* row;
  int number;
};

// The name as the row writes it, with the number that was read in place of its '#'.
std::string WrittenWithNumber(const RowMatch& match) {
  std::string text;
  for (const char* c = match.row->written; *c; ++c) {
    if (*c == '#') text += std::to_string(match.number);
    else text += *c;
  }
  return text;
}

struct SplitName {
  std::string stem;  // upper case, before the last dot
  std::string ext;   // upper case, after the last dot; empty without one
  std::string stemAsWritten;
  std::string extAsWritten;
};

SplitName Split(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {StrUpperAscii(name), "", std::string(name), ""};
  return {StrUpperAscii(name.substr(0, dot)), StrUpperAscii(name.substr(dot + 1)), std::string(name.substr(0, dot)),
          std::string(name.substr(dot + 1))};
}

std::string DottedExtension(const SplitName& split) {
  std::string quoted(1, '.');  // appended: g++ 12 warns falsely (-Wrestrict) on "." + a temporary
  quoted += Quotable(split.extAsWritten);
  return quoted;
}

bool Contains(const std::string& word, const char* part) { return word.find(part) != std::string::npos; }

// A word that names a kind of layer: a layer name right after it is part of a longer name.
bool IsLayerKindWord(const std::string& word) {
  for (const char* stem : LayerKindStems()) {
    if (Contains(word, stem)) return true;
  }
  for (const char* whole : LayerKindWords()) {
    if (word == whole) return true;
  }
  return false;
}

// The rows whose layer name ends words, the longest name first: every row that matches
// the most words. Nothing where the word before that name names a kind of layer.
std::vector<RowMatch> LayerNamesAtEnd(const std::vector<NameWord>& words, size_t& start) {
  std::vector<RowMatch> longest;
  start = words.size();
  if (words.empty()) return longest;
  for (const CompiledRow& row : Tables().layerNames) {
    if (!row.pattern.MayEndWith(words.back())) continue;
    for (size_t at = 0; at <= start && at < words.size(); ++at) {
      int number = 0;
      if (at + row.pattern.MatchAt(words, at, number) != words.size()) continue;
      if (at < start) longest.clear();
      start = at;
      longest.push_back({&row, number});
      break;
    }
  }
  if (!longest.empty() && start > 0 && IsLayerKindWord(words[start - 1].text)) return {};
  return longest;
}

// The first drawing word or not-layer name of a tool among words, the longest at its place.
std::optional<RowMatch> NotLayerNameIn(const std::vector<NameWord>& words) {
  for (size_t at = 0; at < words.size(); ++at) {
    std::optional<RowMatch> found;
    size_t foundLength = 0;
    for (const CompiledRow& row : Tables().notLayers) {
      int number = 0;
      const size_t length = row.pattern.MatchAt(words, at, number);
      if (length > foundLength) {
        found = RowMatch{&row, number};
        foundLength = length;
      }
    }
    if (found) return found;
  }
  return std::nullopt;
}

std::vector<RowMatch> ExtensionRows(const std::string& ext) {
  std::vector<RowMatch> rows;
  const std::vector<NameWord> words = NameWords(ext);
  if (words.empty()) return rows;
  for (const CompiledRow& row : Tables().extensions) {
    int number = 0;
    if (row.pattern.MatchAt(words, 0, number) == words.size()) rows.push_back({&row, number});
  }
  return rows;
}

// The rows to believe among those that matched the same words: the generating tool's own
// where it has one; else all, except extensions that another tool uses for something else
// when the header names a tool.
std::vector<RowMatch> Believed(const std::vector<RowMatch>& rows, BoardTool tool) {
  if (tool == BoardTool::Unknown) return rows;
  std::vector<RowMatch> own, others;
  for (const RowMatch& match : rows) {
    if (match.row->table->tool == tool) own.push_back(match);
    else if (!match.row->row->headerMustAgree) others.push_back(match);
  }
  return own.empty() ? others : own;
}

// What one row says, the folder's series aside.
struct Outcome {
  LayerFunction function;
  bool unnumberedInner = false;
  bool notLayer = false;
  bool series = false;
  bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(const RowMatch& match) {
  const NameRow& row = *match.row->row;
  switch (row.rule) {
    case NameRule::Layer: return {{row.kind}};
    case NameRule::InnerNumber:
      return match.number >= 1 ? Outcome{{K::InnerCopper, match.number}} : Outcome{{}, true};
    case NameRule::InnerFromTop:
      return match.number >= 2 ? Outcome{{K::InnerCopper, match.number - 1}} : Outcome{{}, true};
    case NameRule::UnnumberedInner: return {{}, true};
    case NameRule::Series: return {{}, false, false, true};
    case NameRule::NotLayer: return {{}, false, true};
  }
  return {};
}

// The tools of the rows that agree with the first, "gEDA/DipTrace"; for a layer name, only
// those whose names are quoted the same way (a layer name, a film name).
std::string JoinedLabels(const std::vector<RowMatch>& rows) {
  const bool anyQuoting = OutcomeOf(rows[0]).series;
  std::string labels;
  for (const RowMatch& match : rows) {
    const ToolNames& table = *match.row->table;
    if (!anyQuoting && table.evidence != rows[0].row->table->evidence) continue;
    if (!labels.empty() && labels.find(table.label) != std::string::npos) continue;
    if (!labels.empty()) labels += '/';
    labels += table.label;
  }
  return labels;
}

Finding UnnumberedInnerCopper(Evidence evidence) {
  Finding inner{{}, std::move(evidence)};
  inner.unnumberedInnerCopper = true;
  return inner;
}

// The finding of a numbered series member: top, inner n - 1 or bottom copper in a complete
// series, unknown in any other.
Finding SeriesMember(const RowMatch& match, const std::string& label, const std::string& key,
                     const NameContext& context) {
  const std::string written = Quotable(WrittenWithNumber(match));
  for (const NameSeries& series : context.series) {
    if (series.key != key || !series.complete) continue;
    const int n = match.number;
    const int last = series.first + series.members - 1;
    const LayerFunction function = n == 1                                ? LayerFunction{K::TopCopper}
                                   : n == last && series.lastIsBottom ? LayerFunction{K::BottomCopper}
                                                                         : LayerFunction{K::InnerCopper, n - 1};
    const int copperLayers = series.lastIsBottom ? last : last + 1;
    return Finding{function, {E::NameSeries, {label, written, std::to_string(copperLayers)}}};
  }
  return Finding{{}, {E::NameSeriesIncomplete, {label, written}}};
}

// The finding of rows that matched a layer name of a file name; seriesKey names the series
// a series row belongs to.
Finding LayerNameFinding(const std::vector<RowMatch>& rows, const std::string& seriesKey, const NameContext& context) {
  const RowMatch& first = rows[0];
  const std::string label = JoinedLabels(rows);
  const std::string written = Quotable(WrittenWithNumber(first));
  const Outcome outcome = OutcomeOf(first);
  if (outcome.series) return SeriesMember(first, label, seriesKey, context);
  if (outcome.unnumberedInner) return UnnumberedInnerCopper({E::NameUnnumberedInnerName, {label, written}});
  if (label.empty()) return Finding{outcome.function, {E::NameCommonLayer, {written}}};
  return Finding{outcome.function, {first.row->table->evidence, {label, written}}};
}

// The rows believed, or the finding that they disagree.
std::optional<Finding> Disagreement(const std::vector<RowMatch>& rows) {
  for (const RowMatch& match : rows) {
    if (OutcomeOf(match) == OutcomeOf(rows[0])) continue;
    return Finding{{}, {E::NameToolsDisagree, {Quotable(WrittenWithNumber(rows[0])), rows[0].row->table->label,
                                               match.row->table->label}}};
  }
  return std::nullopt;
}

// The words before a layer name, and the extension: names that share it are of one export.
std::string PrefixKey(const std::vector<NameWord>& words, size_t start, const std::string& ext) {
  std::string key;
  for (size_t i = 0; i < start; ++i) key += words[i].text + "_";
  return key + "." + ext;
}

std::string SeriesKey(const std::vector<NameWord>& words, size_t start, const CompiledRow& row, const std::string& ext) {
  std::string key = PrefixKey(words, start, ext);
  return key.insert(key.size() - ext.size() - 1, row.written);
}

struct StemReading {
  MaybeFinding finding;
  bool wholeStem = false;  // the layer name is all of the stem, with no board name before it
};

StemReading LayerNameOfStem(const std::vector<NameWord>& words, const std::string& ext, BoardTool tool,
                            const NameContext& context) {
  size_t start = 0;
  const std::vector<RowMatch> rows = Believed(LayerNamesAtEnd(words, start), tool);
  if (rows.empty()) return {};
  if (std::optional<Finding> disagreement = Disagreement(rows)) return {disagreement, start == 0};
  return {LayerNameFinding(rows, SeriesKey(words, start, *rows[0].row, ext), context), start == 0};
}

Finding NotLayerFinding(const RowMatch& match) {
  if (!match.row->table) return Finding{{}, {E::NameDrawingWord, {Quotable(WrittenWithNumber(match))}}};
  return Finding{{}, {E::NameNotLayer, {match.row->table->label, Quotable(WrittenWithNumber(match))}}};
}

// "G<n>" with n in 1..limit after prefix: the number, or -1.
int NumberAfter(const std::string& text, std::string_view prefix, int limit) {
  if (text.rfind(prefix, 0) != 0) return -1;
  int number = SmallNumber(std::string_view(text).substr(prefix.size()));
  return number >= 1 && number <= limit ? number : -1;
}

// "G<n>L" with n in 2..31: n, or -1.
int OshParkInnerLayer(const std::string& ext) {
  if (ext.size() < 3 || ext.back() != 'L') return -1;
  int number = NumberAfter(ext.substr(0, ext.size() - 1), "G", kMaxMidLayer + 1);
  return number >= 2 ? number : -1;
}

// Altium's numbered extensions: mechanical layers, mid layers and internal planes, whose
// numbers give the stack order only as the folder's other names allow.
MaybeFinding NumberedProtelExtension(const SplitName& split, const NameContext& context) {
  const std::string quoted = DottedExtension(split);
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

MaybeFinding LayerExtension(const SplitName& split, const NameContext& context, BoardTool tool) {
  const std::vector<RowMatch> rows = Believed(ExtensionRows(split.ext), tool);
  if (rows.empty()) return NumberedProtelExtension(split, context);
  const std::string quoted = DottedExtension(split);
  if (std::optional<Finding> disagreement = Disagreement(rows)) return disagreement;
  const Outcome outcome = OutcomeOf(rows[0]);
  const std::string label = JoinedLabels(rows);
  if (outcome.notLayer) return Finding{{}, {E::NameNotLayerExtension, {label, quoted}}};
  if (outcome.unnumberedInner) return UnnumberedInnerCopper({E::NameUnnumberedInnerLayer, {label, quoted}});
  return Finding{outcome.function, {E::NameExtension, {label, quoted}}};
}

// The kind of copper a finding says, inner copper of unknown number counted as inner copper.
FunctionKind KindOf(const Finding& finding) {
  return finding.unnumberedInnerCopper ? K::InnerCopper : finding.function.kind;
}

// A layer name and an extension that say the same: the same kind, or an outline on a
// mechanical layer (KiCad's "Edge_Cuts.gm1", Fritzing's "contour.gm1").
bool Agree(const Finding& byName, const Finding& byExtension) {
  if (KindOf(byName) == KindOf(byExtension)) return true;
  return byName.function.kind == K::Outline && byExtension.function.kind == K::Mechanical;
}

bool IsSideWord(const std::string& word) {
  return word == "TOP" || word == "BOTTOM" || word == "FRONT" || word == "BACK";
}

bool Decides(const Finding& finding) { return finding.function.IsKnown() || finding.unnumberedInnerCopper; }

MaybeFinding GerberName(std::string_view name, const NameContext& context, BoardTool tool) {
  const SplitName split = Split(name);
  const std::vector<NameWord> words = NameWords(split.stemAsWritten);
  if (std::optional<RowMatch> notLayer = NotLayerNameIn(words)) return NotLayerFinding(*notLayer);
  const StemReading byLayerName = LayerNameOfStem(words, split.ext, tool, context);
  const MaybeFinding byExtension = split.ext.empty() ? std::nullopt : LayerExtension(split, context, tool);
  if (!byLayerName.finding) return byExtension;
  if (!byExtension) return byLayerName.finding;
  // A name that is nothing but a layer word may be the board's own name ("top.GBL"): then
  // the layer extension says more.
  if (byLayerName.wholeStem) return byExtension;
  const Finding& layer = *byLayerName.finding;
  if (!Decides(layer) || !Decides(*byExtension)) return Decides(layer) ? byExtension : byLayerName.finding;
  if (!Agree(layer, *byExtension)) {
    // The layer name is the detail after the tool, or the only one of a common name.
    const std::vector<std::string>& details = layer.evidence.details;
    const std::string layerName = details.size() >= 2 ? details[1] : details.empty() ? "" : details[0];
    return Finding{{}, {E::NameContradictsExtension, {layerName, DottedExtension(split)}}};
  }
  // Inner copper by both: the one that gives the number.
  if (layer.unnumberedInnerCopper && !byExtension->unnumberedInnerCopper) return byExtension;
  return byLayerName.finding;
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

// Extensions that drill programs give by plating: OrCAD Layout ".tap" (plated) and ".npt",
// pcb-rnd ".dru" and Allegro's NC route ".rou" (non-plated).
constexpr const char* kPlatedExtensions[] = {"TAP"};
constexpr const char* kNonPlatedExtensions[] = {"DRU", "NPT", "ROU"};

MaybeFinding PlatingExtension(const SplitName& split) {
  const std::string quoted = DottedExtension(split);
  for (const char* ext : kPlatedExtensions) {
    if (split.ext == ext) return Finding{{K::DrillPlated}, {E::NamePlatedExtension, {quoted}}};
  }
  for (const char* ext : kNonPlatedExtensions) {
    if (split.ext == ext) return Finding{{K::DrillNonPlated}, {E::NameUnplatedExtension, {quoted}}};
  }
  return std::nullopt;
}

// Plating words in a drill file's name: KiCad "-PTH"/"-NPTH", EasyEDA "Drill_PTH_Through",
// gEDA "plated-drill"/"unplated-drill", Altium "-Plated"/"-NonPlated", Xpedition
// "ThruHoleNonPlated", Zuken "_plt"/"_nplt". A name without them is the plated one where
// the folder holds its "-NPTH" sibling.
MaybeFinding DrillName(std::string_view name, const NameContext& context) {
  const SplitName split = Split(name);
  const std::vector<NameWord> words = NameWords(split.stemAsWritten);
  std::string plated, nonPlated;  // the first plating word of each kind
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i].text;
    const bool afterNon = i > 0 && words[i - 1].text == "NON";
    if (w == "NPTH" || w == "NPLT" || w == "NONPLATED" || w == "UNPLATED" || (w == "PLATED" && afterNon)) {
      if (nonPlated.empty()) nonPlated = afterNon ? (words[i].joined ? "NON" : "NON-") + w : w;
    } else if (w == "PTH" || w == "PLT" || w == "PLATED") {
      if (plated.empty()) plated = w;
    }
  }
  if (!plated.empty() && !nonPlated.empty()) return std::nullopt;
  if (!nonPlated.empty()) return Finding{{K::DrillNonPlated}, {E::NamePlatingWord, {Quotable(nonPlated)}}};
  if (!plated.empty()) return Finding{{K::DrillPlated}, {E::NamePlatingWord, {Quotable(plated)}}};
  if (MaybeFinding byExtension = PlatingExtension(split)) return byExtension;
  for (const std::string& sibling : context.nonPlatedDrills) {
    if (PlatedSiblingOf(sibling) == split.stem + "." + split.ext)
      return Finding{{K::DrillPlated}, {E::NameNonPlatedSibling, {Quotable(sibling)}}};
  }
  return std::nullopt;
}

// A name of the folder that is a series member or the top or bottom copper by a tool's
// table: its series key or prefix key, and the tables whose rows it matched.
struct NamedCopper {
  std::string key;     // series members only
  std::string prefix;  // the words before the layer name, and the extension
  int number = 0;                             // series members only
  FunctionKind kind = FunctionKind::Unknown;  // outer copper only
  std::vector<const ToolNames*> tables;
};

void AddNamedCopper(std::string_view name, std::vector<NamedCopper>& members, std::vector<NamedCopper>& outer) {
  const SplitName split = Split(name);
  const std::vector<NameWord> words = NameWords(split.stemAsWritten);
  size_t start = 0;
  const std::vector<RowMatch> rows = LayerNamesAtEnd(words, start);
  if (rows.empty()) return;
  NamedCopper named;
  named.prefix = PrefixKey(words, start, split.ext);
  for (const RowMatch& match : rows) named.tables.push_back(match.row->table);
  const Outcome outcome = OutcomeOf(rows[0]);
  if (outcome.series) {
    named.key = SeriesKey(words, start, *rows[0].row, split.ext);
    named.number = rows[0].number;
    members.push_back(std::move(named));
  } else if ((outcome.function.kind == K::TopCopper || outcome.function.kind == K::BottomCopper) &&
             !Disagreement(rows)) {
    named.kind = outcome.function.kind;
    outer.push_back(std::move(named));
  }
}

// Whether outer holds copper of kind named beside series member by a table of the member's.
bool NamedBeside(const NamedCopper& member, const std::vector<NamedCopper>& outer, FunctionKind kind) {
  for (const NamedCopper& named : outer) {
    if (named.kind != kind || named.prefix != member.prefix) continue;
    for (const ToolNames* table : named.tables) {
      for (const ToolNames* own : member.tables) {
        if (table == own) return true;
      }
    }
  }
  return false;
}

std::vector<NameSeries> SeriesOf(const std::vector<NamedCopper>& members, const std::vector<NamedCopper>& outer) {
  std::vector<NameSeries> series;
  for (size_t i = 0; i < members.size(); ++i) {
    bool known = false;
    for (const NameSeries& s : series) known = known || s.key == members[i].key;
    if (known) continue;
    std::vector<int> numbers;
    for (const NamedCopper& other : members) {
      if (other.key == members[i].key) numbers.push_back(other.number);
    }
    NameSeries s;
    s.key = members[i].key;
    s.members = static_cast<int>(numbers.size());
    s.first = *std::min_element(numbers.begin(), numbers.end());
    bool runs = s.first == 1 || s.first == 2;
    for (int n = s.first; runs && n < s.first + s.members; ++n) runs = std::count(numbers.begin(), numbers.end(), n) == 1;
    if (s.first == 1) {
      s.complete = runs && s.members >= 2;
    } else if (runs && NamedBeside(members[i], outer, K::TopCopper)) {
      // Inner layers numbered from 2 beside the tool's own top copper name.
      s.lastIsBottom = !NamedBeside(members[i], outer, K::BottomCopper);
      s.complete = s.members >= 2 || !s.lastIsBottom;
    }
    series.push_back(s);
  }
  return series;
}

}  // namespace

NameContext NameContextOf(const std::vector<std::string>& names) {
  NameContext context;
  std::vector<NamedCopper> seriesMembers, outerCopper;
  for (const std::string& name : names) {
    const std::string ext = Split(name).ext;
    if (NumberAfter(ext, "GP", kMaxPlaneLayer) >= 1) context.hasPlaneLayers = true;
    else if (NumberAfter(ext, "G", kMaxMidLayer) >= 1) context.hasMidLayers = true;
    if (ext == "G1") context.hasFirstMidLayer = true;
    if (!PlatedSiblingOf(name).empty()) context.nonPlatedDrills.push_back(name);
    // Series members, and the top and bottom copper named beside them.
    AddNamedCopper(name, seriesMembers, outerCopper);
  }
  context.series = SeriesOf(seriesMembers, outerCopper);
  return context;
}

StackPlace StackPlaceOfExtension(std::string_view name) {
  const std::string ext = Split(name).ext;
  if (ext == "GTL") return StackPlace::Top;
  if (ext == "GBL") return StackPlace::Bottom;
  if (NumberAfter(ext, "GP", kMaxPlaneLayer) >= 1 || NumberAfter(ext, "G", kMaxMidLayer) >= 1) return StackPlace::Inner;
  return StackPlace::None;
}

MaybeFinding FindingFromFileName(std::string_view name, FileKind kind, const NameContext& context, BoardTool tool) {
  switch (kind) {
    case FileKind::Gerber: return GerberName(name, context, tool);
    case FileKind::Excellon: return DrillName(name, context);
    case FileKind::Other: return std::nullopt;
  }
  return std::nullopt;
}

LayerNameReading ReadLayerName(std::string_view text, BoardTool tool) {
  const std::vector<NameWord> words = NameWords(text);
  if (NotLayerNameIn(words)) return {true, true, {}, false};
  // Target 3001 quotes the extension of the layer's file: "Placementprinttop(X.PosiTop)".
  const size_t quotedExt = text.find("(X.");
  if (quotedExt != std::string_view::npos) {
    const std::string_view ext = text.substr(quotedExt + 3, text.find(')', quotedExt) - quotedExt - 3);
    const std::vector<RowMatch> rows = Believed(ExtensionRows(StrUpperAscii(ext)), tool);
    if (rows.empty() || Disagreement(rows)) return {};
    const Outcome outcome = OutcomeOf(rows[0]);
    return {true, outcome.notLayer, outcome.function, outcome.unnumberedInner};
  }
  size_t start = 0;
  const std::vector<RowMatch> rows = Believed(LayerNamesAtEnd(words, start), tool);
  // The whole text must be the layer name; a series number says nothing without its folder.
  if (rows.empty() || start != 0 || Disagreement(rows) || OutcomeOf(rows[0]).series) return {};
  // A side alone ("TOP") names the copper only as gEDA pcb names its layer groups: other
  // tools name the image after the side a mask or print is on.
  if (words.size() == 1 && tool != BoardTool::GEda && IsSideWord(words[0].text)) return {};
  const Outcome outcome = OutcomeOf(rows[0]);
  return {true, outcome.notLayer, outcome.function, outcome.unnumberedInner};
}

}  // namespace layers
