// The read layers of one board, each with the part it plays in the board's facts and
// checks: the outline, a copper layer, a drill file, or any other layer. The caller decides
// the part from the layer's recognised function; the artwork is the file read into geometry.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "artwork/Geometry.h"

namespace artwork {

enum class BoardRole { Outline, Copper, Drill, Other };

struct BoardLayer {
  std::string fileName;
  BoardRole role = BoardRole::Other;
  const Artwork* artwork = nullptr;  // never null; owned by the caller
  // For a drill file recognised as plated or non-plated as a whole: the plating of the
  // holes whose own tool does not state one.
  std::optional<bool> filePlated;
  // An outline taken from a mechanical layer's closed loop (artwork/OutlineStandIn.h)
  // where the folder has no outline layer.
  bool standsInForOutline = false;
};

using BoardLayers = std::vector<BoardLayer>;

// The board's edge as drawn: the box around the centre lines of the outline layers' draws
// (their own extent when they draw no lines); empty without an outline layer.
Box OutlineBox(const BoardLayers& layers);

}  // namespace artwork
