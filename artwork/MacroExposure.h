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
// The sweep's work for a file, as edges looked at (every pair once, then every edge in each
// slab between two event heights), is one for every this many bytes of the file's geometry
// budget. Edges that cross each other make a slab for every crossing, so a macro of
// crossing lines within kMaxExposureEdges could otherwise take minutes; the reader's
// budget allows 2.7 * 10^8 looks, about 3 s (300 crossing lines take 2.3 * 10^8 in 2.8 s).
constexpr size_t kBudgetBytesPerExposureLook = 2;

// The area exposed by dark primitives and not taken away by a later clear one, in order.
// The sweep's work is taken from `workLeft`. Raises GerberFault when the primitives have
// more than kMaxExposureEdges edges or the work would be more than is left.
Shape ResolveExposure(const std::vector<Shape>& primitives, size_t& workLeft);

}  // namespace artwork
