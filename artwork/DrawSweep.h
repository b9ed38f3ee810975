// The area an aperture sweeps when it is drawn, the aperture moved along the path without
// turning (the Minkowski sum of the two): a stadium for a round aperture along a line, an
// annular sector with round ends along an arc. Rectangles, polygons and obrounds are swept
// exactly along lines and arcs; macro and block apertures along a line by the convex hull of
// the aperture at both ends, along an arc as a circle of their first parameter.
#pragma once

#include "artwork/Aperture.h"
#include "artwork/Geometry.h"
#include "artwork/PlaneTransform.h"

namespace artwork {

// `placement` turns, mirrors and scales the aperture (its shift is ignored).
Shape LineSweep(Point from, Point to, const Aperture& aperture, const PlaneTransform& placement);

// A round aperture of `width` along the arc from `from` (`arc.to` == `from`: a whole circle).
Shape ArcSweep(Point from, const Segment& arc, double width);

// A rectangle, polygon or obround aperture along the arc from `from`; `placement` as above.
Shape ArcSweep(Point from, const Segment& arc, const Aperture& aperture, const PlaneTransform& placement);

}  // namespace artwork
