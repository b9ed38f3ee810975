#include "layers/GeneratingTool.h"

#include <optional>

#include "layers/Text.h"

namespace layers {

namespace {

// Tools name themselves near the top; a marker further down is drawing data or a comment.
constexpr int kHeaderLines = 40;
constexpr size_t kHeaderBytes = 8 * 1024;

struct Marker {
  std::string_view text;  // matched ignoring case
  BoardTool tool;
};

// Words of a header comment "G04 <words>*", matched at its start.
constexpr Marker kCommentMarkers[] = {
    {"DipTrace", BoardTool::DipTrace},
    {"EAGLE Gerber", BoardTool::Eagle},
    {"Mentor Graphics", BoardTool::Mentor},
    {"FAB 3000", BoardTool::CamTool},
    {"File Origin:", BoardTool::Allegro},  // checked for "Cadence" below
    {"EasyEDA", BoardTool::EasyEda},
    {"Created by KiCad", BoardTool::KiCad},
    {"MADE WITH FRITZING", BoardTool::Fritzing},
    {"Creator: pcb", BoardTool::GEda},  // "pcb 4.2.0" and "pcb-rnd 3.0.6"
    {"Upverter", BoardTool::Upverter},
};

// The vendor or application field of TF.GenerationSoftware, matched at its start.
constexpr Marker kSoftwareMarkers[] = {
    {"KiCad", BoardTool::KiCad},         {"Altium", BoardTool::Altium},     {"Autodesk", BoardTool::Eagle},
    {"EAGLE", BoardTool::Eagle},         {"CadSoft", BoardTool::Eagle},     {"EasyEDA", BoardTool::EasyEda},
    {"JLCEDA", BoardTool::EasyEda},      {"Mentor", BoardTool::Mentor},     {"Siemens", BoardTool::Mentor},
    {"Zuken", BoardTool::Zuken},         {"Cadence", BoardTool::Allegro},   {"pcb-rnd", BoardTool::GEda},
    {"Fritzing", BoardTool::Fritzing},   {"Upverter", BoardTool::Upverter}, {"Novarm", BoardTool::DipTrace},
    {"DipTrace", BoardTool::DipTrace},   {"IBF", BoardTool::Target3001},    {"Target", BoardTool::Target3001},
};

BoardTool ToolOfComment(std::string_view comment) {
  for (const Marker& marker : kCommentMarkers) {
    if (!StartsWithIgnoringAsciiCase(comment, marker.text)) continue;
    if (marker.tool == BoardTool::Allegro && FindIgnoringCase(comment, "Cadence") == std::string_view::npos) continue;
    return marker.tool;
  }
  return BoardTool::Unknown;
}

// "%TF.GenerationSoftware,KiCad,Pcbnew,6.0*%" or its comment form "G04 #@! TF.Generation...".
BoardTool ToolOfSoftware(std::string_view line) {
  constexpr std::string_view kKey = "TF.GenerationSoftware,";
  const size_t at = FindIgnoringCase(line, kKey);
  if (at == std::string_view::npos) return BoardTool::Unknown;
  const std::string_view value = line.substr(at + kKey.size());
  for (const Marker& marker : kSoftwareMarkers) {
    if (StartsWithIgnoringAsciiCase(value, marker.text)) return marker.tool;
  }
  return BoardTool::Unknown;
}

// Target 3001! names the image by its layer number, name and file extension:
// "%IN21=Placementprinttop(X.PosiTop)*%".
bool IsTargetImageName(std::string_view line) {
  const std::string_view text = TrimBlanks(line);
  if (!StartsWithIgnoringAsciiCase(text, "%IN")) return false;
  size_t at = 3;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at > 3 && at < text.size() && text[at] == '=' && text.find("(X.", at) != std::string_view::npos;
}

}  // namespace

BoardTool GeneratingTool(std::string_view head) {
  int seen = 0;
  for (std::string_view line : SplitLines(head.substr(0, kHeaderBytes))) {
    if (++seen > kHeaderLines) break;
    if (BoardTool tool = ToolOfSoftware(line); tool != BoardTool::Unknown) return tool;
    if (IsTargetImageName(line)) return BoardTool::Target3001;
    const std::string_view text = TrimBlanks(line);
    if (!StartsWithIgnoringAsciiCase(text, "G04")) continue;
    if (BoardTool tool = ToolOfComment(TrimBlanks(text.substr(3))); tool != BoardTool::Unknown) return tool;
  }
  return BoardTool::Unknown;
}

}  // namespace layers
