// The plating that an Excellon drill file states in its comments: ";TYPE=PLATED" and
// ";TYPE=NON_PLATED" (Altium and tools that follow it), a comment line that is just the
// word ("; PLATED", "; NON_PLATED", "; NPTH"), the plating of each tool in Cadence Allegro's
// tool table (";T01 Holesize 1. = 12.0 Tolerance = +2.0/-2.0 PLATED MILS Quantity = 40"),
// and KiCad's tool attributes ("; #@! TA.AperFunction,Plated,PTH,ViaDrill").
#pragma once

#include <string_view>
#include <vector>

#include "layers/Finding.h"

namespace layers {

// drill plated, drill non-plated, or drill when comments state both (a file that holds
// both kinds of holes) or a tool of optional plating; nothing when no comment states a
// plating.
MaybeFinding FindingFromPlatingComments(const std::vector<std::string_view>& headLines);

}  // namespace layers
