// A macro's primitives whose exposure is off take away only from the macro itself, never
// from the image under a flash of it. This unit works out the area a macro exposes, one
// primitive after the other in order, as one dark shape that can be placed like any other:
// arcs become chords within kExposureChordTolerance, and the area is cut into y-monotone
// pieces by a sweep across the primitives' edges. Done once per aperture definition.
#pragma once

#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

// How far, in millimetres, a chord may lie from the arc it stands for.
constexpr double kExposureChordTolerance = 0.00025;
// Edges of all primitives together; the sweep compares every pair of them.
constexpr size_t kMaxExposureEdges = 4096;

// The area exposed by dark primitives and not taken away by a later clear one, in order.
// Raises GerberFault when the primitives have more than kMaxExposureEdges edges.
Shape ResolveExposure(const std::vector<Shape>& primitives);

}  // namespace artwork
