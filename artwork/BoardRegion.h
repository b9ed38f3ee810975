// Whether a point lies on the board: inside the loops the outline's draws close (the outer
// edge and its cut-outs, by the even-odd rule), or within a tolerance of one of them. Arcs
// are followed by chords that stray from them by at most kRegionChordToleranceMm.
#pragma once

#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

inline constexpr double kRegionChordToleranceMm = 0.001;
// No arc needs more chords than this at the tolerance on a board of kMaxCoordinateMm.
inline constexpr int kMaxChordsPerArc = 4096;

class BoardRegion {
 public:
  explicit BoardRegion(const std::vector<Path>& loops);

  bool Empty() const { return polygons_.empty(); }
  // The number of edges every question walks, for callers that bound their work.
  size_t EdgeCount() const { return edges_; }
  bool Contains(Point p, double tolerance) const;

 private:
  std::vector<std::vector<Point>> polygons_;  // closed: the last point is the first
  size_t edges_ = 0;
};

}  // namespace artwork
