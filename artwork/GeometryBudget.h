// The memory a file's geometry may take, counted as it is made: every shape, contour,
// segment and stroke is charged before it is stored, step-and-repeat copies and block
// flashes before they are expanded. A file that would need more stops with an error, so no
// file, however large or however its copies multiply, makes the reader hold more than
// kGeometryBudgetBytes of geometry (plus the spare room of the growing lists; GerberReader.h
// states the whole bound).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

constexpr size_t kGeometryBudgetBytes = size_t{512} << 20;
// What an allocation on the heap costs beyond its bytes.
constexpr size_t kAllocationOverhead = 16;

size_t GeometryBytes(const Path& path);
size_t GeometryBytes(const Shape& shape);
size_t GeometryBytes(const Stroke& stroke);
size_t GeometryBytes(const std::vector<Shape>& shapes, const std::vector<Stroke>& strokes);

class GeometryBudget {
 public:
  explicit GeometryBudget(size_t limit = kGeometryBudgetBytes) : limit_(limit) {}

  // Raises GerberFault when `bytes` more would pass the limit.
  void Charge(size_t bytes);
  // `bytes` times `copies`, checked before anything is multiplied out.
  void Charge(size_t bytes, size_t copies);
  size_t Used() const { return used_; }

 private:
  std::string LimitText() const;

  size_t limit_;
  size_t used_ = 0;
};

}  // namespace artwork
