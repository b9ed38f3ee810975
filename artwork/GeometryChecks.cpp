#include "artwork/GeometryChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

#include "artwork/BoardRegion.h"
#include "artwork/MillimetreText.h"
#include "artwork/OutlineLoops.h"

namespace artwork {

namespace {

bool Inside(Point p, const Box& box, double slack) {
  return p.x >= box.minX - slack && p.x <= box.maxX + slack && p.y >= box.minY - slack && p.y <= box.maxY + slack;
}

bool Overlap(const Box& a, const Box& b) {
  return !a.empty && !b.empty && a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}

std::string BoxText(const Box& box) {
  return PointText(Point{box.minX, box.minY}) + "–" + PointText(Point{box.maxX, box.maxY});
}

// How far the box reaches beyond the board on its farthest side; 0 when it does not.
double Beyond(const Box& box, const Box& board) {
  return std::max({board.minX - box.minX, box.maxX - board.maxX, board.minY - box.minY, box.maxY - board.maxY, 0.0});
}

// One end of an outline draw, with the file that drew it and the chain of joined draws it
// belongs to.
struct DrawEnd {
  Point at;
  const std::string* fileName;
  size_t chain = 0;
};

std::vector<DrawEnd> OutlineDrawEnds(const BoardLayers& layers) {
  std::vector<DrawEnd> ends;
  for (const BoardLayer& layer : layers) {
    if (layer.role != BoardRole::Outline) continue;
    for (const Stroke& s : layer.artwork->strokes) {
      if (s.path.segments.empty()) continue;
      ends.push_back(DrawEnd{s.path.start, &layer.fileName});
      ends.push_back(DrawEnd{s.path.segments.back().to, &layer.fileName});
    }
  }
  return ends;
}

bool Joined(Point a, Point b) {
  return std::fabs(a.x - b.x) <= kOutlineJoinTolerance && std::fabs(a.y - b.y) <= kOutlineJoinTolerance;
}

using Cell = std::pair<long long, long long>;

Cell CellOf(Point p) {
  return Cell{std::llround(std::floor(p.x / kOutlineJoinTolerance)), std::llround(std::floor(p.y / kOutlineJoinTolerance))};
}

class Groups {
 public:
  explicit Groups(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), size_t{0}); }
  size_t Root(size_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
  }
  void Join(size_t a, size_t b) { parent_[Root(b)] = Root(a); }

 private:
  std::vector<size_t> parent_;
};

// The ends that other ends meet an odd number of times, one for each such meeting place:
// where a loop is open. Ends are put in cells of the tolerance's size, so an end is only
// compared with the ends of its own and the eight neighbouring cells. `ends` holds each
// draw's start and end side by side.
std::vector<DrawEnd> OpenEnds(const std::vector<DrawEnd>& ends) {
  std::map<Cell, std::vector<size_t>> cells;
  for (size_t i = 0; i < ends.size(); ++i) cells[CellOf(ends[i].at)].push_back(i);
  Groups places(ends.size()), chains(ends.size());
  for (size_t i = 0; i + 1 < ends.size(); i += 2) chains.Join(i, i + 1);
  for (size_t i = 0; i < ends.size(); ++i) {
    const Cell c = CellOf(ends[i].at);
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto found = cells.find(Cell{c.first + dx, c.second + dy});
        if (found == cells.end()) continue;
        for (const size_t j : found->second) {
          if (j <= i || !Joined(ends[i].at, ends[j].at)) continue;
          places.Join(i, j);
          chains.Join(i, j);
        }
      }
    }
  }
  std::vector<size_t> count(ends.size(), 0);
  for (size_t i = 0; i < ends.size(); ++i) ++count[places.Root(i)];
  std::vector<DrawEnd> open;
  std::vector<bool> taken(ends.size(), false);
  for (size_t i = 0; i < ends.size(); ++i) {
    const size_t r = places.Root(i);
    if (count[r] % 2 == 1 && !taken[r]) {
      taken[r] = true;
      open.push_back(DrawEnd{ends[i].at, ends[i].fileName, chains.Root(i)});
    }
  }
  return open;
}

double Distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The two open ends nearest each other, of different chains where there are any: the ends
// of one open chain are the sides of a gap only when nothing else is open.
std::pair<size_t, size_t> NearestGap(const std::vector<DrawEnd>& open) {
  std::pair<size_t, size_t> best{0, 1};
  double bestDistance = std::numeric_limits<double>::infinity();
  bool bestApart = false;
  for (size_t i = 0; i < open.size(); ++i) {
    for (size_t j = i + 1; j < open.size(); ++j) {
      const bool apart = open[i].chain != open[j].chain;
      const double d = Distance(open[i].at, open[j].at);
      if ((apart && !bestApart) || (apart == bestApart && d < bestDistance)) {
        best = {i, j};
        bestDistance = d;
        bestApart = apart;
      }
    }
  }
  return best;
}

std::vector<Stroke> OutlineStrokes(const BoardLayers& layers) {
  std::vector<Stroke> strokes;
  for (const BoardLayer& layer : layers) {
    if (layer.role != BoardRole::Outline) continue;
    strokes.insert(strokes.end(), layer.artwork->strokes.begin(), layer.artwork->strokes.end());
  }
  return strokes;
}

constexpr char kUnitAdvice[] = "请检查它的单位（英寸或毫米）和省略零的方式";
constexpr char kOriginAdvice[] = "孔的分布与板子大小相当，只是整体不在板上：钻孔文件的原点可能与其它层不同（如用了辅助原点）";

// Holes spread over about the board's size, only elsewhere, were placed from another
// origin; a wrong unit or zero suppression shrinks or stretches their spread many times.
bool ShiftedWhole(const std::vector<Hole>& holes, const Box& board) {
  Box spread;
  for (const Hole& h : holes) spread.Add(h.at);
  auto similar = [](double spread, double board) {
    return spread >= kSimilarSpreadRatio * board && spread <= board + 2 * kHoleOutsideToleranceMm;
  };
  return similar(spread.Width(), board.Width()) && similar(spread.Height(), board.Height()) && !Overlap(spread, board);
}

}  // namespace

std::vector<std::string> HolesOutsideBoard(const BoardLayers& layers) {
  std::vector<std::string> findings;
  const Box board = OutlineBox(layers);
  if (board.empty) return findings;
  const BoardRegion region(OutlineLoops(OutlineStrokes(layers)));
  size_t holes = 0;
  for (const BoardLayer& layer : layers) {
    if (layer.role == BoardRole::Drill) holes += layer.artwork->holes.size();
  }
  // The loops decide where they close and the work stays bounded; otherwise the box does.
  const bool byRegion = !region.Empty() && region.EdgeCount() <= kMaxRegionTests / std::max<size_t>(holes, 1);
  auto off = [&](Point p) {
    return byRegion ? !region.Contains(p, kHoleOutsideToleranceMm) : !Inside(p, board, kHoleOutsideToleranceMm);
  };
  for (const BoardLayer& layer : layers) {
    if (layer.role != BoardRole::Drill) continue;
    size_t outside = 0;
    Point first;
    for (const Hole& h : layer.artwork->holes) {
      const bool out = off(h.at) || (h.slotEnd && off(*h.slotEnd));
      if (out && outside++ == 0) first = h.at;
    }
    if (outside == 0) continue;
    const bool all = outside == layer.artwork->holes.size();
    findings.push_back("钻孔文件 " + layer.fileName + " 有 " + (all ? "全部 " : "") + std::to_string(outside) +
                       " 个孔在板框之外（例如 " + PointText(first) + "，板框 " + BoxText(board) + "）：" +
                       (all && ShiftedWhole(layer.artwork->holes, board) ? kOriginAdvice : kUnitAdvice));
  }
  return findings;
}

std::vector<std::string> LayersApart(const BoardLayers& layers) {
  std::vector<std::string> findings;
  std::vector<const BoardLayer*> drawn;
  for (const BoardLayer& layer : layers) {
    if (!layer.artwork->extent.empty) drawn.push_back(&layer);
  }
  if (drawn.size() < 2) return findings;
  for (const BoardLayer* layer : drawn) {
    const bool alone = std::none_of(drawn.begin(), drawn.end(), [&](const BoardLayer* other) {
      return other != layer && Overlap(layer->artwork->extent, other->artwork->extent);
    });
    if (alone) {
      findings.push_back(layer->fileName + " 的图形（" + BoxText(layer->artwork->extent) +
                         "）与其它层都不重叠：它的原点可能与其它层不同");
    }
  }
  return findings;
}

std::vector<std::string> OutlineGaps(const BoardLayers& layers) {
  std::vector<std::string> findings;
  std::vector<DrawEnd> open = OpenEnds(OutlineDrawEnds(layers));
  // Open ends come in pairs, the two sides of a gap. The nearest pairs are named while
  // finding them stays cheap; beyond that the gaps are only counted.
  const size_t gaps = open.size() / 2;
  const size_t named = open.size() <= kMaxOpenEndsPaired ? std::min(gaps, kMaxGapsNamed) : 0;
  for (size_t n = 0; n < named; ++n) {
    const auto [i, j] = NearestGap(open);
    const DrawEnd a = open[i], b = open[j];
    findings.push_back("板框没有闭合：" + *a.fileName + " 在 " + PointText(a.at) + " 与 " + PointText(b.at) +
                       " 之间断开 " + MillimetreText(Distance(a.at, b.at), kDrillDecimals) + " 毫米");
    // Closing the gap makes one chain of the two.
    for (DrawEnd& e : open) {
      if (e.chain == b.chain) e.chain = a.chain;
    }
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(j));
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (named == 0 && gaps > 0) {
    findings.push_back("板框没有闭合：有 " + std::to_string(gaps) + " 处断开，例如 " + PointText(open.front().at));
  } else if (gaps > named) {
    findings.push_back("板框另有 " + std::to_string(gaps - named) + " 处断开");
  }
  return findings;
}

std::vector<std::string> CopperBeyondOutline(const BoardLayers& layers) {
  std::vector<std::string> findings;
  const Box board = OutlineBox(layers);
  if (board.empty) return findings;
  for (const BoardLayer& layer : layers) {
    if (layer.role != BoardRole::Copper || layer.artwork->extent.empty) continue;
    const double beyond = Beyond(layer.artwork->extent, board);
    if (beyond <= kCopperBeyondToleranceMm) continue;
    findings.push_back("铜层 " + layer.fileName + " 的图形超出板框 " + MillimetreText(beyond, kDrillDecimals) +
                       " 毫米（铜层 " + BoxText(layer.artwork->extent) + "，板框 " + BoxText(board) + "）");
  }
  return findings;
}

std::vector<std::string> CheckBoardGeometry(const BoardLayers& layers) {
  std::vector<std::string> findings;
  for (auto check : {OutlineGaps, HolesOutsideBoard, CopperBeyondOutline, LayersApart}) {
    const std::vector<std::string> found = check(layers);
    findings.insert(findings.end(), found.begin(), found.end());
  }
  return findings;
}

}  // namespace artwork
