// The layer names that board tools write into Gerber header comments of the form
// "G04 Layer: <name>*": EasyEDA writes its own layer name ("TopLayer", "BoardOutlineLayer"),
// Cadence Allegro one "CLASS/SUBCLASS" line for each record the film holds (read by
// layers/AllegroFilm.h); gEDA pcb and pcb-rnd name the layer group in
// "G04 Title: <board>, <group>*".
#pragma once

#include <string_view>
#include <vector>

#include "layers/Finding.h"

namespace layers {

// The function these comments among the lines of a file's head state, or nothing when there
// are none. Allegro films whose lines disagree or that are drawings give an unknown function.
MaybeFinding FindingFromHeaderLayerNames(const std::vector<std::string_view>& headLines);

}  // namespace layers
