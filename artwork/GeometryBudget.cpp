#include "artwork/GeometryBudget.h"

#include <string>

#include "artwork/GerberError.h"

namespace artwork {

size_t GeometryBytes(const Path& path) {
  return sizeof(Path) + kAllocationOverhead + path.segments.size() * sizeof(Segment);
}

size_t GeometryBytes(const Shape& shape) {
  size_t bytes = sizeof(Shape) + kAllocationOverhead;
  for (const Path& p : shape.contours) bytes += GeometryBytes(p);
  return bytes;
}

size_t GeometryBytes(const Stroke& stroke) {
  return sizeof(Stroke) - sizeof(Path) + GeometryBytes(stroke.path);
}

size_t GeometryBytes(const std::vector<Shape>& shapes, const std::vector<Stroke>& strokes) {
  size_t bytes = 0;
  for (const Shape& s : shapes) bytes += GeometryBytes(s);
  for (const Stroke& s : strokes) bytes += GeometryBytes(s);
  return bytes;
}

std::string GeometryBudget::LimitText() const {
  return limit_ >= (size_t{1} << 20) ? std::to_string(limit_ >> 20) + " MiB" : std::to_string(limit_) + " 字节";
}

void GeometryBudget::Charge(size_t bytes) { Charge(bytes, 1); }

void GeometryBudget::Charge(size_t bytes, size_t copies) {
  const size_t room = limit_ - used_;
  if (copies != 0 && bytes > room / copies) {
    throw GerberFault("图形超过读取上限 " + LimitText() +
                      "（文件过大，或重复、块光圈展开得过多）");
  }
  used_ += bytes * copies;
}

}  // namespace artwork
