#include "artwork/BoardFacts.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace artwork {

namespace {

void MeasureSize(const BoardLayers& layers, BoardFacts& facts) {
  for (const BoardLayer& layer : layers) {
    if (layer.role == BoardRole::Outline && layer.standsInForOutline) facts.outlineStandIn = layer.fileName;
  }
  Box box = OutlineBox(layers);
  if (box.empty) {
    for (const BoardLayer& layer : layers) {
      if (layer.role == BoardRole::Copper) box.Add(layer.artwork->extent);
    }
    facts.sizeFromCopper = !box.empty;
  }
  if (box.empty) return;
  facts.widthMm = box.Width();
  facts.heightMm = box.Height();
}

void CountPlating(std::optional<bool> plated, BoardFacts& facts) {
  if (!plated) ++facts.platingUnknown;
  else if (*plated) ++facts.plated;
  else ++facts.nonPlated;
}

void MeasureHoles(const BoardLayers& layers, BoardFacts& facts) {
  std::map<long long, DrillSize> sizes;  // by diameter in steps
  for (const BoardLayer& layer : layers) {
    if (layer.role != BoardRole::Drill) continue;
    for (const Hole& h : layer.artwork->holes) {
      DrillSize& size = sizes[std::llround(h.diameter / kDrillSizeStepMm)];
      size.diameterMm = std::round(h.diameter / kDrillSizeStepMm) * kDrillSizeStepMm;
      if (h.slotEnd) {
        ++size.slots;
        ++facts.slots;
      } else {
        ++size.holes;
        ++facts.holes;
      }
      CountPlating(h.plated ? h.plated : layer.filePlated, facts);
    }
  }
  for (const auto& entry : sizes) {
    facts.drillSizes.push_back(entry.second);
    // A hole of no size is a tool the file never sized, not a small drill; a size that
    // only routes or slots is a cutter, not a hole.
    const DrillSize& size = entry.second;
    if (size.diameterMm > 0 && size.holes > 0 && !facts.smallestHoleMm) facts.smallestHoleMm = size.diameterMm;
  }
}

void MeasureCopper(const BoardLayers& layers, BoardFacts& facts) {
  for (const BoardLayer& layer : layers) {
    if (layer.role != BoardRole::Copper) continue;
    ++facts.copperLayers;
    for (const Stroke& s : layer.artwork->strokes) {
      if (s.width <= 0) continue;
      facts.narrowestCopperDrawMm = std::min(facts.narrowestCopperDrawMm.value_or(s.width), s.width);
    }
  }
}

}  // namespace

BoardFacts MeasureBoard(const BoardLayers& layers, const std::optional<JobSpecs>& job) {
  BoardFacts facts;
  MeasureSize(layers, facts);
  MeasureHoles(layers, facts);
  MeasureCopper(layers, facts);
  facts.job = job;
  return facts;
}

}  // namespace artwork
