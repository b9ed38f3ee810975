#include "artwork/ExcellonWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "artwork/ExcellonTools.h"
#include "platform/Exception.h"

namespace artwork {

namespace {

// The attribute KiCad writes before a tool; ExcellonTools reads it back as the tool's plating.
constexpr char kPlatedAttribute[] = "; #@! TA.AperFunction,Plated,PTH,ComponentDrill\n";
constexpr char kNonPlatedAttribute[] = "; #@! TA.AperFunction,NonPlated,NPTH,ComponentDrill\n";

std::string Number(double mm) {
  char text[48];
  // A value that rounds to zero is written without its sign: "-0.0000" reads oddly.
  static const double scale = std::pow(10.0, kWrittenDecimals);
  const double rounded = std::round(mm * scale) / scale;
  std::snprintf(text, sizeof text, "%.*f", kWrittenDecimals, rounded == 0 ? 0.0 : rounded);
  return text;
}

std::string At(Point p) { return "X" + Number(p.x) + "Y" + Number(p.y); }

void WriteRoute(const Path& path, std::string& out) {
  out += "G00" + At(path.start) + "\nM15\n";
  Point from = path.start;
  for (const Segment& s : path.segments) {
    if (s.arc) {
      // The centre relative to the arc's start, as ExcellonReader reads I and J.
      out += std::string(s.clockwise ? "G02" : "G03") + At(s.to) + "I" + Number(s.centre.x - from.x) + "J" +
             Number(s.centre.y - from.y) + "\n";
    } else {
      out += "G01" + At(s.to) + "\n";
    }
    from = s.to;
  }
  out += "M16\nG05\n";
}

}  // namespace

std::string WriteExcellon(const DrillProgram& program) {
  if (program.tools.size() > static_cast<size_t>(kMaxToolNumber))
    throw Exception("钻孔刀具太多（最多 " + std::to_string(kMaxToolNumber) + " 把）");
  // The reader carries a plating attribute over to every tool after it, so the tools whose
  // plating is unknown go first, before any attribute; they are numbered as written.
  std::vector<size_t> order(program.tools.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_partition(order.begin(), order.end(), [&](size_t i) { return !program.tools[i].plated; });
  std::string out = "M48\n";
  for (const std::string& line : program.headerComments) out += "; " + line + "\n";
  out += "FMAT,2\nMETRIC\n";
  std::optional<bool> stated;
  for (size_t n = 0; n < order.size(); ++n) {
    const DrillTool& tool = program.tools[order[n]];
    if (tool.plated && tool.plated != stated) out += *tool.plated ? kPlatedAttribute : kNonPlatedAttribute;
    if (tool.plated) stated = tool.plated;
    out += "T" + std::to_string(n + 1) + "C" + Number(tool.diameterMm) + "\n";
  }
  out += "%\nG90\nG05\n";
  for (size_t n = 0; n < order.size(); ++n) {
    const DrillTool& tool = program.tools[order[n]];
    out += "T" + std::to_string(n + 1) + "\n";
    for (const Hole& h : tool.holes) out += h.slotEnd ? At(h.at) + "G85" + At(*h.slotEnd) + "\n" : At(h.at) + "\n";
    for (const Path& route : tool.routes) WriteRoute(route, out);
  }
  out += "T0\nM30\n";
  return out;
}

}  // namespace artwork
