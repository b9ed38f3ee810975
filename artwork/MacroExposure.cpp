#include "artwork/MacroExposure.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "artwork/GerberError.h"
#include "artwork/PathFlattener.h"
#include "artwork/PixelTransform.h"

namespace artwork {

namespace {

// Points closer than this in x at a shared height belong to the same piece.
constexpr double kSameX = 1e-9;

struct Edge {
  Point low, high;  // low.y < high.y
  int winding;      // +1 when the contour goes up along it
  size_t primitive;

  double XAt(double y) const { return low.x + (y - low.y) * (high.x - low.x) / (high.y - low.y); }
};

std::vector<Edge> EdgesOf(const std::vector<Shape>& primitives) {
  // The flattener works in pixels; one pixel here is kChordTolerance's share of the
  // tolerance, so chords stay within kExposureChordTolerance of their arcs.
  PixelTransform t;
  t.scale = PathFlattener::kChordTolerance / kExposureChordTolerance;
  PathFlattener flattener;
  std::vector<Edge> edges;
  for (size_t k = 0; k < primitives.size(); ++k) {
    flattener.Flatten(primitives[k], t);
    const auto& points = flattener.Points();
    for (size_t poly = 0; poly < flattener.PolygonCount(); ++poly) {
      const size_t begin = flattener.PolygonStart(poly), end = flattener.PolygonStart(poly + 1);
      for (size_t i = begin; i < end; ++i) {
        const PixelPoint& a = points[i];
        const PixelPoint& b = points[i + 1 < end ? i + 1 : begin];
        // Back to millimetres; pixel rows grow downwards, so y turns back up.
        const Point pa{a.x / t.scale, -a.y / t.scale}, pb{b.x / t.scale, -b.y / t.scale};
        if (pa.y == pb.y) continue;
        edges.push_back(pa.y < pb.y ? Edge{pa, pb, 1, k} : Edge{pb, pa, -1, k});
        if (edges.size() > kMaxExposureEdges) throw GerberFault("宏的图元过于复杂，无法算出其关闭曝光的部分");
      }
    }
  }
  return edges;
}

// The edges' indices from the lowest start up.
std::vector<size_t> ByLowEnd(const std::vector<Edge>& edges) {
  std::vector<size_t> order(edges.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return edges[a].low.y < edges[b].low.y; });
  return order;
}

// Every height where an edge starts, ends or crosses another: between two of them the
// edges keep their order. Only pairs whose heights overlap can cross: taken from the
// lowest start up, each edge is paired with those that start below its top, not with
// every edge (a circle's hundreds of chords overlap only a few others each). The height
// of a crossing comes out bit for bit the same whichever of the two is taken first.
std::vector<double> EventHeights(const std::vector<Edge>& edges, const std::vector<size_t>& byLowEnd) {
  std::vector<double> ys;
  for (const Edge& e : edges) {
    ys.push_back(e.low.y);
    ys.push_back(e.high.y);
  }
  for (size_t i = 0; i < byLowEnd.size(); ++i) {
    const Edge& a = edges[byLowEnd[i]];
    for (size_t j = i + 1; j < byLowEnd.size() && edges[byLowEnd[j]].low.y < a.high.y; ++j) {
      const Edge& b = edges[byLowEnd[j]];
      const double y0 = std::max(a.low.y, b.low.y), y1 = std::min(a.high.y, b.high.y);
      if (y0 >= y1) continue;
      const double d0 = a.XAt(y0) - b.XAt(y0), d1 = a.XAt(y1) - b.XAt(y1);
      if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0)) ys.push_back(y0 + (y1 - y0) * d0 / (d0 - d1));
    }
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  return ys;
}

// An exposed stretch of one slab, from its left edge to its right one.
struct Span {
  double leftLow, rightLow, leftHigh, rightHigh;
};

// crossing: the edges across the slab from y0 to y1, in the order of the edge list.
std::vector<Span> ExposedSpans(std::vector<const Edge*> crossing, const std::vector<Polarity>& exposure, double y0,
                               double y1) {
  const double mid = (y0 + y1) / 2;
  std::sort(crossing.begin(), crossing.end(), [mid](const Edge* a, const Edge* b) { return a->XAt(mid) < b->XAt(mid); });
  std::vector<int> winding(exposure.size(), 0);
  // The primitives inside at this point, latest on top; one that has been left is dropped
  // only when it comes to the top. Finding the latest by a walk over every primitive made
  // a slab cost its crossings times the primitives, minutes for a macro of many crossing lines.
  std::priority_queue<size_t> inside;
  std::vector<Span> spans;
  bool open = false;
  for (const Edge* e : crossing) {
    const bool wasInside = winding[e->primitive] != 0;
    winding[e->primitive] += e->winding;
    if (!wasInside && winding[e->primitive] != 0) inside.push(e->primitive);
    while (!inside.empty() && winding[inside.top()] == 0) inside.pop();
    const bool exposed = !inside.empty() && exposure[inside.top()] == Polarity::Dark;
    if (exposed && !open) {
      spans.push_back(Span{e->XAt(y0), 0, e->XAt(y1), 0});
    } else if (!exposed && open) {
      spans.back().rightLow = e->XAt(y0);
      spans.back().rightHigh = e->XAt(y1);
    }
    open = exposed;
  }
  return spans;
}

// A y-monotone piece being built slab by slab: its left and right sides from the bottom up.
struct Piece {
  std::vector<Point> left, right;
};

Path Closed(const Piece& piece) {
  Path p;
  p.start = piece.left.front();
  for (const Point& q : piece.right) p.segments.push_back(Segment{q, false, {}, false});
  for (size_t i = piece.left.size(); i-- > 0;) p.segments.push_back(Segment{piece.left[i], false, {}, false});
  return p;
}

}  // namespace

Shape ResolveExposure(const std::vector<Shape>& primitives, size_t& workLeft) {
  std::vector<Polarity> exposure;
  for (const Shape& s : primitives) exposure.push_back(s.polarity);
  const std::vector<Edge> edges = EdgesOf(primitives);
  const std::vector<size_t> byLowEnd = ByLowEnd(edges);
  const std::vector<double> ys = EventHeights(edges, byLowEnd);
  // At most: every pair of edges compared for a crossing, every edge in every slab.
  const size_t work = edges.size() * edges.size() / 2 + ys.size() * edges.size();
  if (work > workLeft) throw GerberFault("宏的图元相交过多，算出其关闭曝光的部分超出工作量上限");
  workLeft -= work;
  Shape result;
  std::vector<Piece> open;
  // The edges started at or below the slab, kept from one slab to the next rather than
  // sought among all edges for each: every height where an edge ends is a slab boundary,
  // so one that has not ended by the slab's bottom spans the whole slab.
  std::vector<const Edge*> started;
  size_t nextToStart = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    const double y0 = ys[k], y1 = ys[k + 1];
    while (nextToStart < byLowEnd.size() && edges[byLowEnd[nextToStart]].low.y <= y0) {
      started.push_back(&edges[byLowEnd[nextToStart++]]);
    }
    std::erase_if(started, [y0](const Edge* e) { return e->high.y <= y0; });
    std::vector<const Edge*> crossing = started;
    std::sort(crossing.begin(), crossing.end());  // the order of the edge list, as the sort below expects
    std::vector<Piece> next;
    for (const Span& s : ExposedSpans(std::move(crossing), exposure, y0, y1)) {
      const auto continues = std::find_if(open.begin(), open.end(), [&](const Piece& p) {
        return std::fabs(p.left.back().x - s.leftLow) < kSameX && std::fabs(p.right.back().x - s.rightLow) < kSameX &&
               p.left.back().y == y0;
      });
      Piece piece;
      if (continues != open.end()) {
        piece = std::move(*continues);
        open.erase(continues);
      } else {
        piece.left.push_back({s.leftLow, y0});
        piece.right.push_back({s.rightLow, y0});
      }
      piece.left.push_back({s.leftHigh, y1});
      piece.right.push_back({s.rightHigh, y1});
      next.push_back(std::move(piece));
    }
    for (const Piece& p : open) result.contours.push_back(Closed(p));
    open = std::move(next);
  }
  for (const Piece& p : open) result.contours.push_back(Closed(p));
  return result;
}

}  // namespace artwork
