// Reads a Gerber file (RS-274X with X2/X3 attributes, and the deprecated commands old
// files still carry) into the geometry of Geometry.h, in millimetres.
// Where the file does not state its coordinate format or unit, the reader assumes one and
// says so in a note. A file it cannot read raises GerberError naming the file and line.
//
// Bounds: the geometry made is counted as it is made and stops at kGeometryBudgetBytes
// (512 MiB), step-and-repeat copies and block flashes counted before they are expanded;
// GeometryBudget.h states the memory of a whole run. Coordinates and sizes beyond
// kMaxCoordinateMm are errors.
#pragma once

#include <stop_token>
#include <string>
#include <string_view>

#include "artwork/Geometry.h"
#include "artwork/GeometryBudget.h"

namespace artwork {

// Ten metres: no board, panel or film is larger.
constexpr double kMaxCoordinateMm = 10000;

// `geometryBudgetBytes` lowers the bound (tests); it never needs raising. Once stop is
// requested the reading ends with DrawingStopped (DrawingStop.h) within a thousand commands.
Artwork ReadGerber(std::string_view bytes, const std::string& fileName,
                   size_t geometryBudgetBytes = kGeometryBudgetBytes, const std::stop_token& stop = {});

}  // namespace artwork
