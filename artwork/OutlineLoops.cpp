#include "artwork/OutlineLoops.h"

#include <cmath>

namespace artwork {
namespace {

bool Near(Point a, Point b) {
  return std::abs(a.x - b.x) <= kOutlineJoinTolerance &&
         std::abs(a.y - b.y) <= kOutlineJoinTolerance;
}

Point EndOf(const Path& p) { return p.segments.empty() ? p.start : p.segments.back().to; }

// The same path walked from its end to its start; an arc keeps its centre and turns the
// other way.
Path Reversed(const Path& p) {
  Path r;
  r.start = EndOf(p);
  for (size_t i = p.segments.size(); i-- > 0;) {
    const Segment& s = p.segments[i];
    const Point to = i > 0 ? p.segments[i - 1].to : p.start;
    r.segments.push_back({to, s.arc, s.centre, !s.clockwise});
  }
  return r;
}

void Append(Path& loop, const Path& piece) {
  loop.segments.insert(loop.segments.end(), piece.segments.begin(), piece.segments.end());
}

}  // namespace

std::vector<Path> OutlineLoops(const std::vector<Stroke>& strokes) {
  std::vector<Path> pieces;
  for (const Stroke& s : strokes) {
    if (!s.path.segments.empty()) pieces.push_back(s.path);
  }
  std::vector<bool> used(pieces.size(), false);
  std::vector<Path> loops;
  for (size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    Path loop = pieces[first];
    // A piece that closes on itself (a full circle, a drawn rectangle) is a loop already.
    bool closed = Near(EndOf(loop), loop.start);
    bool grew = true;
    while (!closed && grew) {
      grew = false;
      const Point end = EndOf(loop);
      // Outline layers hold tens to a few thousand draws: a scan per join is quick enough.
      for (size_t i = 0; i < pieces.size() && !grew; ++i) {
        if (used[i]) continue;
        if (Near(pieces[i].start, end)) {
          Append(loop, pieces[i]);
        } else if (Near(EndOf(pieces[i]), end)) {
          Append(loop, Reversed(pieces[i]));
        } else {
          continue;
        }
        used[i] = grew = true;
      }
      closed = Near(EndOf(loop), loop.start);
    }
    if (closed) {
      // Ends within the tolerance are made to meet exactly, so the fill has no sliver.
      loop.segments.back().to = loop.start;
      loops.push_back(std::move(loop));
    }
  }
  return loops;
}

}  // namespace artwork
