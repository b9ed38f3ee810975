// Writes a drill program as an Excellon file: a tool table in millimetres with each tool's
// plating stated the way KiCad states it, then the holes, slots and routes of each tool.
// The output reads back through ExcellonReader.h to the same holes, and gerbv reads it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

// Digits after the decimal point of every size and coordinate written: a tenth of a
// micrometre, finer than any drill's position.
inline constexpr int kWrittenDecimals = 4;

struct DrillTool {
  double diameterMm = 0;
  std::optional<bool> plated;  // nothing: the plating is not stated
  std::vector<Hole> holes;     // drilled holes and G85 slots
  std::vector<Path> routes;    // routed paths (M15 ... M16)
};

struct DrillProgram {
  std::vector<std::string> headerComments;  // ASCII, one line each
  // Numbered T1, T2 ... in this order, except that the tools of unknown plating come first.
  std::vector<DrillTool> tools;
};

// Raises Exception for more tools than an Excellon file can number.
std::string WriteExcellon(const DrillProgram& program);

}  // namespace artwork
