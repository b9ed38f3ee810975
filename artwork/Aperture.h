// An aperture as the reader keeps it: the shapes one flash of it paints at the origin (dark
// for what it exposes, clear for what it takes away within itself), the width its draws
// leave, and for the standard templates (C, R, O, P) the figure they are made from, with
// their round or (old) rectangular hole cut as a contour wound the other way.
#pragma once

#include <string_view>
#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

enum class ApertureKind : uint8_t { Circle, Rectangle, Obround, Polygon, Macro, Block };

struct Aperture {
  ApertureKind kind = ApertureKind::Circle;
  std::vector<Shape> shapes;
  std::vector<Stroke> strokes;  // the centre lines of a block's draws
  double width = 0;             // a circle's diameter; the smaller side otherwise
  double height = 0;            // a rectangle's or obround's other side
  // The box one flash at the origin gives the layer's frame. gerbv frames a layer by
  // boxes of its own reckoning, not the shapes' (a polygon by its circle, a macro by its
  // primitives unturned); one-layer pictures take its frame so the two can be laid over
  // each other.
  Box frame;
};

// The aperture of a standard template ('C', 'R', 'O', 'P') with the parameters of its AD
// command, in millimetres. Raises GerberFault on a count or size the template does not allow.
Aperture StandardAperture(char templateLetter, const std::vector<double>& parameters);

}  // namespace artwork
