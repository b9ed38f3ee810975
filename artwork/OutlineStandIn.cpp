#include "artwork/OutlineStandIn.h"

#include <cmath>

#include "artwork/ContourArea.h"
#include "artwork/OutlineLoops.h"
#include "artwork/PathBounds.h"

namespace artwork {

namespace {

bool Inside(const Box& box, Point p) {
  return !box.empty && p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY;
}

double BoxArea(const Box& box) { return box.Width() * box.Height(); }

// The narrowest draw of the layer: the pen the edge was drawn with, for the picture.
double PenWidth(const std::vector<Stroke>& strokes) {
  double width = 0;
  for (const Stroke& s : strokes) {
    if (s.width > 0 && (width == 0 || s.width < width)) width = s.width;
  }
  return width;
}

}  // namespace

std::optional<Artwork> OutlineStandIn(const Artwork& mechanical, const Box& copperExtent) {
  if (copperExtent.empty || BoxArea(copperExtent) <= 0) return std::nullopt;
  const Point centre{(copperExtent.minX + copperExtent.maxX) / 2, (copperExtent.minY + copperExtent.maxY) / 2};
  const double copperArea = BoxArea(copperExtent);
  std::optional<Path> nearest, smallest;
  double nearestArea = 0, smallestArea = 0;
  for (Path& loop : OutlineLoops(mechanical.strokes)) {
    const double area = std::abs(SignedArea(loop));
    if (area < kStandInLeastShareOfCopper * copperArea || !Inside(PathBox(loop), centre)) continue;
    if (area <= kStandInMostTimesCopper * copperArea && (!nearest || area > nearestArea)) {
      nearestArea = area;
      nearest = loop;
    }
    if (!smallest || area < smallestArea) {
      smallestArea = area;
      smallest = std::move(loop);
    }
  }
  std::optional<Path>& edge = nearest ? nearest : smallest;
  if (!edge) return std::nullopt;
  // The extent takes in the pen's width, as a drawn outline layer's does.
  const double pen = PenWidth(mechanical.strokes);
  const Box centreLine = PathBox(*edge);
  Artwork outline;
  outline.extent.Add(Point{centreLine.minX - pen / 2, centreLine.minY - pen / 2});
  outline.extent.Add(Point{centreLine.maxX + pen / 2, centreLine.maxY + pen / 2});
  outline.frame = outline.extent;
  outline.strokes.push_back({std::move(*edge), pen});
  return outline;
}

}  // namespace artwork
