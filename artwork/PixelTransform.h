// Where a millimetre of a drawing lands on a picture: pixels per millimetre, the pixel the
// drawing's origin maps to, and an optional mirror in x for a board seen from below.
// Pixel rows grow downwards, so y is flipped; pixel (i, j) covers [i, i+1) x [j, j+1).
#pragma once

#include "artwork/Geometry.h"

namespace artwork {

struct PixelPoint {
  double x = 0, y = 0;
};

struct PixelTransform {
  double scale = 1;  // pixels per millimetre
  double originX = 0, originY = 0;
  bool mirrorX = false;

  PixelPoint Map(Point p) const {
    return {mirrorX ? originX - p.x * scale : originX + p.x * scale, originY - p.y * scale};
  }

  // The transform that puts box's top left corner (top right when mirrored) on pixel
  // corner (0, 0).
  static PixelTransform Framing(const Box& box, double scale, bool mirrorX) {
    PixelTransform t;
    t.scale = scale;
    t.mirrorX = mirrorX;
    t.originX = mirrorX ? box.maxX * scale : -box.minX * scale;
    t.originY = box.maxY * scale;
    return t;
  }
};

}  // namespace artwork
