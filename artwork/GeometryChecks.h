// Checks of a board's files made from their geometry, in the user's language, beside the
// checks of names and contents: holes outside the board (a drill file read in the wrong
// unit or zero suppression), a layer that overlaps no other (a different origin), an
// outline that does not close, copper beyond the outline.
#pragma once

#include <string>
#include <vector>

#include "artwork/BoardLayers.h"

namespace artwork {

// A hole's centre may lie this far (millimetres) beyond the outline's centre line: holes
// cut into the edge (castellations, mouse bites) sit on it.
inline constexpr double kHoleOutsideToleranceMm = 0.5;
// Holes are tested against the loops the outline closes (BoardRegion.h) while holes times
// loop edges stays within this; beyond it, and without closed loops, against the box.
inline constexpr size_t kMaxRegionTests = size_t{100} << 20;
// Holes that all lie outside the board yet spread over at least this share of its width
// and height were placed from another origin rather than read in a wrong unit.
inline constexpr double kSimilarSpreadRatio = 0.5;
// Copper may reach this far beyond the outline's centre line: a pour pulled back from the
// edge by less than its own width.
inline constexpr double kCopperBeyondToleranceMm = 0.2;
// Draw ends of the outline join within OutlineLoops.h's kOutlineJoinTolerance, as in the
// board's picture: an outline this check passes is one the picture fills.
// At most this many gaps are named; the rest are counted. Naming compares every two open
// ends, so an outline with more open ends than kMaxOpenEndsPaired only has its gaps counted.
inline constexpr size_t kMaxGapsNamed = 3;
inline constexpr size_t kMaxOpenEndsPaired = 2000;

// Every finding of every check, one line each; empty when the geometry raises nothing.
std::vector<std::string> CheckBoardGeometry(const BoardLayers& layers);

// The checks one by one, for tests and for callers that show them apart.
std::vector<std::string> HolesOutsideBoard(const BoardLayers& layers);
std::vector<std::string> LayersApart(const BoardLayers& layers);
std::vector<std::string> OutlineGaps(const BoardLayers& layers);
std::vector<std::string> CopperBeyondOutline(const BoardLayers& layers);

}  // namespace artwork
