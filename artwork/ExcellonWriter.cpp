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

// Appends rather than sums of a literal and a string, which g++ 12 warns of (-Wrestrict).
void AppendAt(Point p, std::string& out) {
  out += 'X';
  out += Number(p.x);
  out += 'Y';
  out += Number(p.y);
}

void AppendTool(size_t number, std::string& out) {
  out += 'T';
  out += std::to_string(number);
}

void WriteRoute(const Path& path, std::string& out) {
  out += "G00";
  AppendAt(path.start, out);
  out += "\nM15\n";
  Point from = path.start;
  for (const Segment& s : path.segments) {
    out += s.arc ? (s.clockwise ? "G02" : "G03") : "G01";
    AppendAt(s.to, out);
    if (s.arc) {
      // The centre relative to the arc's start, as ExcellonReader reads I and J.
      out += 'I';
      out += Number(s.centre.x - from.x);
      out += 'J';
      out += Number(s.centre.y - from.y);
    }
    out += '\n';
    from = s.to;
  }
  out += "M16\nG05\n";
}

}  // namespace

std::string WriteExcellon(const DrillProgram& program) {
  if (program.tools.size() > static_cast<size_t>(kMaxToolNumber))
    throw Exception(std::string("钻孔刀具太多（最多 ").append(std::to_string(kMaxToolNumber)).append(" 把）"));
  // The reader carries a plating attribute over to every tool after it, so the tools whose
  // plating is unknown go first, before any attribute; they are numbered as written.
  std::vector<size_t> order(program.tools.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_partition(order.begin(), order.end(), [&](size_t i) { return !program.tools[i].plated; });
  std::string out = "M48\n";
  for (const std::string& line : program.headerComments) {
    out += "; ";
    out += line;
    out += '\n';
  }
  out += "FMAT,2\nMETRIC\n";
  std::optional<bool> stated;
  for (size_t n = 0; n < order.size(); ++n) {
    const DrillTool& tool = program.tools[order[n]];
    if (tool.plated && tool.plated != stated) out += *tool.plated ? kPlatedAttribute : kNonPlatedAttribute;
    if (tool.plated) stated = tool.plated;
    AppendTool(n + 1, out);
    out += 'C';
    out += Number(tool.diameterMm);
    out += '\n';
  }
  out += "%\nG90\nG05\n";
  for (size_t n = 0; n < order.size(); ++n) {
    const DrillTool& tool = program.tools[order[n]];
    AppendTool(n + 1, out);
    out += '\n';
    for (const Hole& h : tool.holes) {
      AppendAt(h.at, out);
      if (h.slotEnd) {
        out += "G85";
        AppendAt(*h.slotEnd, out);
      }
      out += '\n';
    }
    for (const Path& route : tool.routes) WriteRoute(route, out);
  }
  out += "T0\nM30\n";
  return out;
}

}  // namespace artwork
