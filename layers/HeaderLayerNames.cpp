#include "layers/HeaderLayerNames.h"

#include <optional>
#include <string>
#include <vector>

#include "kztools/kzStrTools.h"
#include "layers/AllegroFilm.h"
#include "layers/Text.h"

namespace layers {

namespace {

// Lines looked at for the gEDA title; it comes among the first comments.
constexpr size_t kMaxTitleLines = 64;

Evidence HeaderComment(std::string_view line) { return {EvidenceKind::HeaderComment, {Quotable(line)}}; }

// The "G04 Layer: <name>*" lines of the head, as written.
std::vector<std::string_view> LayerLines(const std::vector<std::string_view>& headLines) {
  std::vector<std::string_view> found;
  for (std::string_view line : headLines) {
    const std::optional<std::string_view> name = G04Value(line, "LAYER:");
    if (name && !name->empty()) found.push_back(line);
  }
  return found;
}

std::string WithoutBlanks(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c != ' ' && c != '_' && c != '-') result += c;
  }
  return result;
}

// An EasyEDA layer name; unknown when the name is none of them.
LayerFunction EasyEdaLayer(const std::string& name) {
  struct Entry {
    const char* name;
    FunctionKind kind;
  };
  static const Entry kNames[] = {
      {"TOPLAYER", FunctionKind::TopCopper},
      {"BOTTOMLAYER", FunctionKind::BottomCopper},
      {"TOPSILKLAYER", FunctionKind::TopSilk},
      {"TOPSILKSCREENLAYER", FunctionKind::TopSilk},
      {"BOTTOMSILKLAYER", FunctionKind::BottomSilk},
      {"BOTTOMSILKSCREENLAYER", FunctionKind::BottomSilk},
      {"TOPSOLDERMASKLAYER", FunctionKind::TopMask},
      {"BOTTOMSOLDERMASKLAYER", FunctionKind::BottomMask},
      {"TOPPASTEMASKLAYER", FunctionKind::TopPaste},
      {"BOTTOMPASTEMASKLAYER", FunctionKind::BottomPaste},
      {"BOARDOUTLINELAYER", FunctionKind::Outline},
      {"BOARDOUTLINE", FunctionKind::Outline},
  };
  const std::string key = WithoutBlanks(name);
  for (const Entry& entry : kNames) {
    if (key == entry.name) return {entry.kind};
  }
  if (key.rfind("INNER", 0) == 0) {
    int number = SmallNumber(std::string_view(key).substr(5));
    if (number >= 1) return {FunctionKind::InnerCopper, number};
  }
  return {};
}

// gEDA pcb and pcb-rnd write "G04 Title: <board>, <layer group> *" and "G04 Creator: pcb
// 4.2.2 *" (or "pcb-rnd 3.0.6"). The group names below are those the two tools give the
// outer layers by default, and "Intern" pcb-rnd's for inner copper; any other group (a
// user's name, a drawing) says nothing here.
MaybeFinding PcbTitle(const std::vector<std::string_view>& headLines) {
  std::string_view title, titleLine;
  bool byPcb = false;
  size_t seen = 0;
  for (std::string_view line : headLines) {
    if (++seen > kMaxTitleLines) break;
    const std::optional<std::string_view> creator = G04Value(line, "Creator:");
    if (creator && (creator->rfind("pcb ", 0) == 0 || creator->rfind("pcb-rnd ", 0) == 0)) byPcb = true;
    const std::optional<std::string_view> value = G04Value(line, "Title:");
    const size_t comma = value ? value->rfind(", ") : std::string_view::npos;
    if (comma != std::string_view::npos && title.empty()) {
      title = TrimBlanks(value->substr(comma + 2));
      titleLine = TrimBlanks(line);
    }
  }
  if (!byPcb || title.empty()) return std::nullopt;
  struct Entry {
    const char* group;
    FunctionKind kind;
  };
  static const Entry kGroups[] = {
      {"top_copper", FunctionKind::TopCopper},  {"component", FunctionKind::TopCopper},
      {"bottom_copper", FunctionKind::BottomCopper}, {"solder", FunctionKind::BottomCopper},
      {"top_mask", FunctionKind::TopMask},      {"componentmask", FunctionKind::TopMask},
      {"bottom_mask", FunctionKind::BottomMask}, {"soldermask", FunctionKind::BottomMask},
      {"top_silk", FunctionKind::TopSilk},      {"topsilk", FunctionKind::TopSilk},
      {"bottom_silk", FunctionKind::BottomSilk}, {"bottomsilk", FunctionKind::BottomSilk},
      {"top_paste", FunctionKind::TopPaste},    {"toppaste", FunctionKind::TopPaste},
      {"bottom_paste", FunctionKind::BottomPaste}, {"bottompaste", FunctionKind::BottomPaste},
      {"outline", FunctionKind::Outline},
  };
  for (const Entry& entry : kGroups) {
    if (title == entry.group) return Finding{{entry.kind}, HeaderComment(titleLine)};
  }
  // pcb-rnd's name for every inner copper group, whatever its place in the stack.
  if (title == "Intern") {
    Finding inner{{}, {EvidenceKind::HeaderCommentUnnumberedInner, {Quotable(titleLine)}}};
    inner.unnumberedInnerCopper = true;
    return inner;
  }
  return std::nullopt;
}

}  // namespace

MaybeFinding FindingFromHeaderLayerNames(const std::vector<std::string_view>& headLines) {
  if (MaybeFinding byTitle = PcbTitle(headLines)) return byTitle;
  const std::vector<std::string_view> lines = LayerLines(headLines);
  if (lines.empty()) return std::nullopt;
  if (lines.size() == 1) {
    LayerFunction function = EasyEdaLayer(StrUpperAscii(*G04Value(lines[0], "LAYER:")));
    if (function.IsKnown()) return Finding{function, HeaderComment(TrimBlanks(lines[0]))};
  }
  return FindingFromAllegroFilm(lines);
}

}  // namespace layers
