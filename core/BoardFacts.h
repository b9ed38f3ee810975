// The board's facts as core reports them to the front ends: the size, the copper layers,
// the holes by drill size and plating, the narrowest copper draw and what a job file states,
// with the millimetre texts the facts' own lines use, so that a front end can write them in
// its own form (tavelo-cli's JSON) without reaching into artwork/.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct TDrillSizeFacts {
  double diameterMm = 0;  // 0 for the holes of a tool the file never sized
  int holes = 0;          // round holes
  int slots = 0;          // slots and routed paths
};

struct TJobFileFacts {
  std::string fileName;
  std::optional<double> thicknessMm;
  std::string finish;  // UTF-8; empty when the file states none
};

struct TBoardFacts {
  // Width and height; nothing when neither an outline nor copper draws anything.
  std::optional<double> widthMm, heightMm;
  bool sizeFromCopper = false;  // no outline layer: the copper's extent stands in
  std::string outlineStandIn;   // no outline layer: the mechanical layer whose loop stands in
  int copperLayers = 0;
  int holes = 0;
  int slots = 0;
  std::vector<TDrillSizeFacts> drillSizes;  // smallest first
  std::optional<double> smallestHoleMm;
  int plated = 0, nonPlated = 0, platingUnknown = 0;  // holes and slots
  std::optional<double> narrowestCopperDrawMm;
  std::optional<TJobFileFacts> job;  // the first job file of the folder, when one is read
};

// Millimetres as the facts' lines write them, trailing zeros left off and the same whatever
// the locale (no exponent, no comma): a board's size or thickness with two decimals
// ("160.02"), a hole or a draw with three ("1.016").
std::string SizeMillimetres(double mm);
std::string DrillMillimetres(double mm);
