#include "artwork/Geometry.h"

#include <algorithm>

namespace artwork {

void Box::Add(Point p) {
  if (empty) {
    minX = maxX = p.x;
    minY = maxY = p.y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.x);
  maxX = std::max(maxX, p.x);
  minY = std::min(minY, p.y);
  maxY = std::max(maxY, p.y);
}

void Box::Add(const Box& other) {
  if (other.empty) return;
  Add(Point{other.minX, other.minY});
  Add(Point{other.maxX, other.maxY});
}

}  // namespace artwork
