// A board folder without an outline layer often has its edge on a mechanical layer: the
// mechanical layers are tried lowest number first, and the first whose closed loop bounds
// the copper stands in for the outline, in the board's facts and in its pictures alike.
#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "artwork/Geometry.h"
#include "layers/Recognise.h"

struct TOutlineStandIn {
  std::string fileName;      // the mechanical layer's file
  artwork::Artwork outline;  // its loop alone (artwork/OutlineStandIn.h)
};

// folder ends in the path delimiter. A mechanical file the reader refuses is passed over:
// it is no part of the board otherwise, so its fault is no fault of the board's. A stop
// asked through stop ends the reading with artwork::DrawingStopped.
std::optional<TOutlineStandIn> MechanicalOutline(const std::string& folder,
                                                 const std::vector<layers::RecognisedFile>& files,
                                                 const artwork::Box& copperExtent,
                                                 const std::stop_token& stop = {});
