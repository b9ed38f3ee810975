// Merges several Excellon files into one, for a maker that takes one drill file where a
// board tool wrote several (a plated file and a file of vias, plated and non-plated holes).
// Each file is read by ExcellonReader.h in its own unit and number format; the tools of all
// files become one table in millimetres, one tool per diameter and plating, numbered anew;
// every hole, slot and route is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "artwork/GeometryBudget.h"

namespace artwork {

struct ExcellonSource {
  std::string_view bytes;
  std::string fileName;
  // The plating of the holes whose tools the file does not state it for, as its name or the
  // folder's job file tells it; nothing when unknown.
  std::optional<bool> plated;
};

// The merged file (ExcellonWriter.h). Raises ExcellonError with the file and line for a file
// that cannot be read, and Exception for one that drills with a tool it never sizes (a file
// without a tool table): its holes would be merged as holes of no size. The budget bounds
// the geometry of all files together.
std::string MergeExcellon(const std::vector<ExcellonSource>& sources,
                          size_t geometryBudgetBytes = kGeometryBudgetBytes);

}  // namespace artwork
