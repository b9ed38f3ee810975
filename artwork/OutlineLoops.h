// Joins the draws of a board outline layer, drawn one by one in any order and direction,
// into the closed loops that bound the board: the outer edge and any cut-outs.
#pragma once

#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

// Two draw ends this close (millimetres) are taken as joined.
inline constexpr double kOutlineJoinTolerance = 0.01;

// The closed loops the strokes form; strokes that close no loop are left out.
std::vector<Path> OutlineLoops(const std::vector<Stroke>& strokes);

}  // namespace artwork
