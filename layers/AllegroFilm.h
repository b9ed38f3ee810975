// What a Cadence Allegro (or OrCAD PCB Editor) film is, from the "G04 Layer: CLASS/SUBCLASS*"
// line it writes for each kind of record drawn into it. A film is a maker layer only when
// every line that names one names the same (and a copper film holds the etch of its layer,
// not pins or vias alone); records that a film carries whatever its layer (the board
// outline, the photoplot outline) do not spoil that, and a film with records of a drawing
// (title block, dimensions, drill legend, assembly) is a drawing.
#pragma once

#include <string_view>
#include <vector>

#include "layers/Finding.h"

namespace layers {

// The finding of the film whose "G04 Layer:" lines these are (each line as written): a
// layer, inner copper of unknown number, or an unknown function with the line of a drawing
// record or two lines that disagree; nothing when the lines name no layer at all.
MaybeFinding FindingFromAllegroFilm(const std::vector<std::string_view>& layerLines);

}  // namespace layers
