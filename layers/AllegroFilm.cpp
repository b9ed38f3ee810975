#include "layers/AllegroFilm.h"

#include <optional>
#include <string>

#include "kztools/kzStrTools.h"
#include "layers/Text.h"

namespace layers {

namespace {

// What one "CLASS/SUBCLASS" line says about the film that holds it.
enum class Record {
  Layer,        // a maker layer: copper, mask, paste or silk
  InnerCopper,  // copper of an inner layer, known by the subclass's name only
  Outline,      // the board outline, drawn into most films for registration
  Neutral,      // drawn into any film (the photoplot outline)
  Drawing,      // only a fabrication or assembly drawing holds it
  Other,        // says nothing about the film
};

struct Reading {
  Record record = Record::Other;
  LayerFunction function;  // Layer only
  std::string subclass;    // InnerCopper only: the inner layer's name
  bool etch = false;       // copper of the etch class itself (traces and shapes), not of pins or vias
};

struct SubclassEntry {
  const char* subclass;
  FunctionKind kind;
};

// Subclasses that place a record on a maker layer, whatever its class (PIN, VIA CLASS,
// PACKAGE GEOMETRY, BOARD GEOMETRY, REF DES, MANUFACTURING's automatic silk).
constexpr SubclassEntry kMakerSubclasses[] = {
    {"SILKSCREEN_TOP", FunctionKind::TopSilk},     {"SILKSCREEN_BOTTOM", FunctionKind::BottomSilk},
    {"AUTOSILK_TOP", FunctionKind::TopSilk},       {"AUTOSILK_BOTTOM", FunctionKind::BottomSilk},
    {"SOLDERMASK_TOP", FunctionKind::TopMask},     {"SOLDERMASK_BOTTOM", FunctionKind::BottomMask},
    {"PASTEMASK_TOP", FunctionKind::TopPaste},     {"PASTEMASK_BOTTOM", FunctionKind::BottomPaste},
};

// Classes of drawings: the title block, part values and types, keep-outs and keep-ins.
constexpr const char* kDrawingClasses[] = {"DRAWING FORMAT", "COMPONENT VALUE", "DEVICE TYPE", "TOLERANCE",
                                           "USER PART NUMBER"};
// Subclasses (by their start) of drawings: assembly views, drill figures and legends,
// dimensions, placement bounds.
constexpr const char* kDrawingSubclasses[] = {"ASSEMBLY", "NCDRILL", "NCLEGEND", "DIMENSION", "PLACE_BOUND"};
// Words within a subclass name that only a drawing's records carry: notes, the stack-up
// chart, legends.
constexpr const char* kDrawingSubclassWords[] = {"NOTE", "CHART", "LEGEND"};
// Classes of conductors; their subclass is the copper layer. The first two are the etch
// class, named CONDUCTOR since Allegro 17.4.
constexpr const char* kCopperClasses[] = {"ETCH", "CONDUCTOR", "PIN", "VIA CLASS", "ANTI ETCH"};
constexpr const char* kEtchClasses[] = {"ETCH", "CONDUCTOR"};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsDrawing(const std::string& cls, const std::string& sub) {
  for (const char* name : kDrawingClasses) {
    if (cls == name) return true;
  }
  if (cls.find("KEEPOUT") != std::string::npos || cls.find("KEEPIN") != std::string::npos) return true;
  for (const char* prefix : kDrawingSubclasses) {
    if (StartsWith(sub, prefix)) return true;
  }
  for (const char* word : kDrawingSubclassWords) {
    if (sub.find(word) != std::string::npos) return true;
  }
  return false;
}

bool IsCopperClass(const std::string& cls) {
  for (const char* name : kCopperClasses) {
    if (cls == name) return true;
  }
  return false;
}

bool IsEtchClass(const std::string& cls) {
  for (const char* name : kEtchClasses) {
    if (cls == name) return true;
  }
  return false;
}

Reading CopperRecord(const std::string& cls, const std::string& sub) {
  const bool etch = IsEtchClass(cls);
  if (sub == "TOP") return {Record::Layer, {FunctionKind::TopCopper}, {}, etch};
  if (sub == "BOTTOM") return {Record::Layer, {FunctionKind::BottomCopper}, {}, etch};
  // "ALL" of anti-etch, and pad masks other than the solder and paste masks, are no layer.
  if (sub == "ALL" || sub.find("MASK") != std::string::npos) return {};
  return {Record::InnerCopper, {}, sub, etch};
}

// name: the text after "Layer:", in upper case.
Reading ReadRecord(const std::string& name) {
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return {};
  const std::string cls(TrimBlanks(std::string_view(name).substr(0, slash)));
  const std::string sub(TrimBlanks(std::string_view(name).substr(slash + 1)));
  // The subclass says where a record is drawn, so it decides before the class.
  for (const SubclassEntry& entry : kMakerSubclasses) {
    if (sub == entry.subclass) return {Record::Layer, {entry.kind}, {}};
  }
  if (IsDrawing(cls, sub)) return {Record::Drawing, {}, {}};
  if (cls == "BOARD GEOMETRY" && (sub == "OUTLINE" || sub == "DESIGN_OUTLINE" || sub == "CUTOUT")) {
    return {Record::Outline, {}, {}};
  }
  if (sub == "PHOTOPLOT_OUTLINE") return {Record::Neutral, {}, {}};
  if (IsCopperClass(cls)) return CopperRecord(cls, sub);
  return {};
}

bool IsCopper(const Reading& reading) {
  return reading.record == Record::InnerCopper || reading.function.kind == FunctionKind::TopCopper ||
         reading.function.kind == FunctionKind::BottomCopper;
}

bool SameLayer(const Reading& a, const Reading& b) {
  return a.record == b.record && a.function == b.function && a.subclass == b.subclass;
}

Evidence Quoting(EvidenceKind kind, std::string_view line) { return {kind, {Quotable(TrimBlanks(line))}}; }

// The lines of one film, read in order.
struct Film {
  std::optional<std::string_view> drawing;  // the first drawing line
  std::optional<std::string_view> layer;    // the first line of a maker layer
  Reading layerReading;
  std::optional<std::string_view> disagreeing;  // the first maker-layer line that names another layer
  std::optional<std::string_view> outline;      // the first outline line
  bool onlyOutline = true;                      // every line is of the outline or neutral
  bool etch = false;                            // a line of the etch class

  void Add(std::string_view line, const Reading& reading) {
    onlyOutline = onlyOutline && (reading.record == Record::Outline || reading.record == Record::Neutral);
    etch = etch || reading.etch;
    switch (reading.record) {
      case Record::Drawing: if (!drawing) drawing = line; break;
      case Record::Outline: if (!outline) outline = line; break;
      case Record::Layer:
      case Record::InnerCopper:
        if (!layer) {
          layer = line;
          layerReading = reading;
        } else if (!disagreeing && !SameLayer(layerReading, reading)) {
          disagreeing = line;
        }
        break;
      case Record::Neutral:
      case Record::Other: break;
    }
  }

  MaybeFinding Decision() const {
    if (drawing) return Finding{{}, Quoting(EvidenceKind::AllegroDrawing, *drawing)};
    if (disagreeing) {
      return Finding{{}, {EvidenceKind::AllegroMixedFilm, {Quotable(TrimBlanks(*layer)), Quotable(TrimBlanks(*disagreeing))}}};
    }
    // Every copper film holds the etch of its layer; pins or vias alone (a via-fill film)
    // are no copper layer.
    if (layer && IsCopper(layerReading) && !etch) return std::nullopt;
    if (layer && layerReading.record == Record::InnerCopper) {
      Finding inner{{}, Quoting(EvidenceKind::HeaderCommentUnnumberedInner, *layer)};
      inner.unnumberedInnerCopper = true;
      return inner;
    }
    if (layer) return Finding{layerReading.function, Quoting(EvidenceKind::HeaderComment, *layer)};
    if (outline && onlyOutline) return Finding{{FunctionKind::Outline}, Quoting(EvidenceKind::HeaderComment, *outline)};
    return std::nullopt;
  }
};

}  // namespace

MaybeFinding FindingFromAllegroFilm(const std::vector<std::string_view>& layerLines) {
  Film film;
  for (std::string_view line : layerLines) {
    const std::optional<std::string_view> name = G04Value(line, "LAYER:");
    if (name) film.Add(line, ReadRecord(StrUpperAscii(*name)));
  }
  return film.Decision();
}

}  // namespace layers
