// The area an aperture sweeps when it is drawn: a stadium for a round aperture along a line,
// an annular sector with round ends along an arc, and for other apertures along a line (old
// files draw with rectangles) the convex hull of the aperture at both ends, exact for
// rectangles and polygons.
#pragma once

#include "artwork/Aperture.h"
#include "artwork/Geometry.h"
#include "artwork/PlaneTransform.h"

namespace artwork {

// `placement` turns, mirrors and scales the aperture (its shift is ignored).
Shape LineSweep(Point from, Point to, const Aperture& aperture, const PlaneTransform& placement);

// A round aperture of `width` along the arc from `from` (`arc.to` == `from`: a whole circle).
Shape ArcSweep(Point from, const Segment& arc, double width);

}  // namespace artwork
