// The exact area of closed paths made of lines and circular arcs, and of shapes: the signed
// area (counter-clockwise positive) of each contour summed, so a hole wound the other way
// counts against its outline. Exact for shapes whose contours do not overlap; tests check
// the reader's geometry with it, and measures of a board can use it.
#pragma once

#include "artwork/Geometry.h"

namespace artwork {

// The turn of an arc from `from` to `to` about `centre`, in radians: positive counter-
// clockwise, in (0, 2*pi] or [-2*pi, 0); a whole turn when the two points are the same.
double ArcTurn(Point from, const Segment& arc);

double SignedArea(const Path& closedPath);
double SignedArea(const Shape& shape);

}  // namespace artwork
