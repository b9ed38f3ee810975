// A board exported without an outline layer often has its edge drawn on a mechanical
// layer instead (Altium's and Protel's Mechanical 1), among dimensions, frames and notes.
// Here the one closed loop of such a layer that bounds the board is picked out of the rest.
#pragma once

#include <optional>

#include "artwork/Geometry.h"

namespace artwork {

// A loop smaller than this share of the copper's box is a part's outline, not the board.
inline constexpr double kStandInLeastShareOfCopper = 0.25;
// A board's edge hugs its copper; a loop more than this many times the copper's box is a
// drawing frame around the board, taken only when no loop nearer the copper closes.
inline constexpr double kStandInMostTimesCopper = 2.0;

// The edge of the board the copper (its extent, copperExtent) lies on, from the closed
// loops the mechanical layer's draws form: the loops around the copper's centre of at
// least kStandInLeastShareOfCopper of its box, the largest of them up to
// kStandInMostTimesCopper of it, else the smallest. The result holds that loop alone, as
// an outline layer's draw. Nothing when no loop qualifies or there is no copper.
std::optional<Artwork> OutlineStandIn(const Artwork& mechanical, const Box& copperExtent);

}  // namespace artwork
