// Aperture macros (%AM...%): the statements of a macro as the file gives them, and the
// shapes one instance makes from its parameters. Every primitive is drawn exactly with lines
// and arcs: circle (1), vector line (20, and the old 2), centre line (21), lower-left line
// (22, old), outline (4), polygon (5), moiré (6), thermal (7); comments (0) and variable
// assignments ($n=...) are followed in order. Each primitive becomes one shape, dark where
// it exposes and clear where its exposure is off, in the macro's own units and frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "artwork/Geometry.h"
#include "artwork/GeometryBudget.h"

namespace artwork {

constexpr int kMaxMoireRings = 10000;

struct ApertureMacro {
  std::string name;
  std::vector<std::string> statements;  // without their '*', line breaks removed
};

// The shapes of one instance, its parameters $1, $2 ... given by `parameters`. Charges
// `budget` for what it makes. Raises GerberFault on a statement it cannot read. When
// `gerbvFrame` is given, it receives the box gerbv frames one flash of the instance by:
// each primitive's, clear ones too, with its rotation left out, a centre line by the circle
// through its corners, a vector line by its ends widened by half its width, a polygon,
// moiré or thermal by its outer circle.
std::vector<Shape> InstantiateMacro(const ApertureMacro& macro, const std::vector<double>& parameters,
                                    GeometryBudget& budget, Box* gerbvFrame = nullptr);

}  // namespace artwork
