// The outline of a drilled hole as a shape to fill: a circle, or for a slot the stadium
// its tool sweeps from one end to the other.
#pragma once

#include "artwork/Geometry.h"

namespace artwork {

Shape HoleOutline(const Hole& hole, Polarity polarity);

}  // namespace artwork
