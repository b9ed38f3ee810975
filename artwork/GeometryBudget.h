// The memory a file's geometry may take, counted as it is made: every shape, contour,
// segment and stroke is charged before it is stored, step-and-repeat copies and block
// flashes before they are expanded. A file that would need more stops with an error, so no
// file, however large or however its copies multiply, makes the reader hold more than
// kGeometryBudgetBytes of geometry.
//
// The bound of a whole run: reading holds the file's bytes, at most kGeometryBudgetBytes of
// geometry, and the spare room of the lists it sits in (a list that grows doubles, holding
// its old and its new room for a moment: up to twice the geometry again), so under 1.5 GiB
// beside the file's bytes, whatever the file. Drawing one layer and writing it as PNG adds
// about 8 bytes a pixel: the picture, the rasteriser's work space of 4, the PNG's rows
// (Raster refuses more than 100 million pixels). A round aperture's draw, most of any file, takes
// about 136 bytes with its centre line, so a file of 100 MB of draws (2 million of them)
// holds under 300 MB of geometry: tavelo-cli --render --layer peaks at 478 MB on it at
// 300 dpi over 200 x 200 mm, and at 340 MB on 100 MB of regions (bench/large_gerber.py).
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
