#include "artwork/ExcellonMerge.h"

#include <cmath>
#include <map>
#include <tuple>

#include "artwork/ExcellonReader.h"
#include "artwork/ExcellonWriter.h"
#include "platform/Exception.h"

namespace artwork {

namespace {

// Tools are one tool when their diameters are written the same (kWrittenDecimals).
using ToolKey = std::tuple<int, long long>;  // plating (unknown, plated, non-plated), size

ToolKey KeyOf(double diameterMm, std::optional<bool> plated) {
  const int plating = !plated ? 0 : *plated ? 1 : 2;
  return {plating, std::llround(diameterMm * std::pow(10.0, kWrittenDecimals))};
}

// A file name in a comment: printable ASCII, anything else shown as "?".
std::string CommentSafe(const std::string& name) {
  std::string safe = name;
  for (char& c : safe)
    if (c < 0x20 || c > 0x7E) c = '?';
  return safe;
}

Point RouteEnd(const Stroke& s) { return s.path.segments.back().to; }

class Merger {
 public:
  void Add(const ExcellonSource& source, size_t budget) {
    const Artwork artwork = ReadExcellon(source.bytes, source.fileName, budget);
    // The reader lists each route twice: as a stroke, and, for counting, as a hole from its
    // start to its end, in the same order. The route is written once, as a route.
    size_t route = 0;
    for (const Hole& h : artwork.holes) {
      if (h.diameter <= 0)
        throw Exception(source.fileName + " 的钻孔没有写明刀具直径（没有刀具表），无法合并");
      DrillTool& tool = ToolFor(h.diameter, h.plated ? h.plated : source.plated);
      if (route < artwork.strokes.size() && IsRouteOf(h, artwork.strokes[route])) {
        tool.routes.push_back(artwork.strokes[route++].path);
      } else {
        tool.holes.push_back(h);
      }
    }
    program_.headerComments.push_back(std::string("from ").append(CommentSafe(source.fileName)));
  }

  std::string Write() {
    for (auto& [key, tool] : tools_) program_.tools.push_back(std::move(tool));
    return WriteExcellon(program_);
  }

 private:
  static bool IsRouteOf(const Hole& h, const Stroke& s) {
    return h.slotEnd && !s.path.segments.empty() && h.at == s.path.start && *h.slotEnd == RouteEnd(s) &&
           h.diameter == s.width;
  }

  DrillTool& ToolFor(double diameterMm, std::optional<bool> plated) {
    DrillTool& tool = tools_[KeyOf(diameterMm, plated)];
    tool.diameterMm = diameterMm;
    tool.plated = plated;
    return tool;
  }

  std::map<ToolKey, DrillTool> tools_;  // ordered by plating, then size
  DrillProgram program_{{"Drill files merged by Tavelo"}, {}};
};

}  // namespace

std::string MergeExcellon(const std::vector<ExcellonSource>& sources, size_t geometryBudgetBytes) {
  Merger merger;
  const size_t share = sources.empty() ? geometryBudgetBytes : geometryBudgetBytes / sources.size();
  for (const ExcellonSource& source : sources) merger.Add(source, share);
  return merger.Write();
}

}  // namespace artwork
