// The box around a path that follows its arcs: an arc adds its ends and each of the four
// compass points of its circle that it passes.
#pragma once

#include "artwork/Geometry.h"

namespace artwork {

Box PathBox(const Path& path);
Box ShapeBox(const Shape& shape);

}  // namespace artwork
