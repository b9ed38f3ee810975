// The facts of a board measured from its read layers: size from the outline's centre line
// (or, said so, from the copper's extent), copper layer count, holes by drill size, the
// smallest hole, slots, plated and non-plated counts, the narrowest copper draw; and the
// thickness and finish that a Gerber job file states, kept apart as the job file's word.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "artwork/BoardLayers.h"
#include "artwork/GerberJobSpecs.h"

namespace artwork {

// Holes whose diameters differ by less than this (millimetres) are one drill size: the
// rounding of a file's digits, never a different drill.
inline constexpr double kDrillSizeStepMm = 0.001;

struct DrillSize {
  double diameterMm = 0;
  int holes = 0;  // round holes
  int slots = 0;  // G85 slots and routed paths
};

struct BoardFacts {
  // Width and height; nothing when neither an outline nor copper draws anything.
  std::optional<double> widthMm, heightMm;
  bool sizeFromCopper = false;  // no outline layer: the copper's extent stands in
  std::string outlineStandIn;   // no outline layer: this mechanical layer's loop stands in
  int copperLayers = 0;
  int holes = 0;
  int slots = 0;
  std::vector<DrillSize> drillSizes;  // smallest first
  std::optional<double> smallestHoleMm;
  int plated = 0, nonPlated = 0, platingUnknown = 0;  // holes and slots
  std::optional<double> narrowestCopperDrawMm;
  std::optional<JobSpecs> job;
};

BoardFacts MeasureBoard(const BoardLayers& layers, const std::optional<JobSpecs>& job);

}  // namespace artwork
