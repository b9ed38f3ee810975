// Reads an Excellon drill or route file, as board tools write it, into the geometry of
// Geometry.h in millimetres: drilled holes with their tool's diameter and plating, slots
// (G85), routed paths (G00 to the start, M15 down, G01/G02/G03, M16 up) as strokes of the
// tool's width and, for counting, as slot-like holes from their start to their end, and
// repeated holes (R<n>X..Y..). Where the file does not state its unit, zero suppression or
// digits, the reader infers them (ExcellonFormatScan.h) and says so in a note.
//
// Bounds: every hole, stroke and segment is counted before it is stored, repeats before
// they are expanded, against kGeometryBudgetBytes (512 MiB; GeometryBudget.h). Beside the
// file's bytes the reader holds at most that geometry, the spare room of its growing lists
// (at most as much again), a tool table of at most kMaxToolNumber tools and one statement
// of at most kMaxStatementChars: under 1 GiB for any file, in time linear in its size and
// its repeats. A byte that is no printable ASCII outside a comment, a statement it cannot
// read, a coordinate beyond kMaxCoordinateMm or geometry beyond the budget raises
// ExcellonError naming the file and line.
#pragma once

#include <stop_token>
#include <string>
#include <string_view>

#include "artwork/Geometry.h"
#include "artwork/GeometryBudget.h"

namespace artwork {

// `geometryBudgetBytes` lowers the bound (tests, fuzzing); it never needs raising. Once stop
// is requested the reading ends with DrawingStopped (DrawingStop.h) within a thousand lines.
Artwork ReadExcellon(std::string_view bytes, const std::string& fileName,
                     size_t geometryBudgetBytes = kGeometryBudgetBytes, const std::stop_token& stop = {});

}  // namespace artwork
