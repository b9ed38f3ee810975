// A Gerber file that holds holes, not a layer: it only flashes round apertures and is
// named like a drill file (Upverter's ".xln", drill data re-exported by CAM tools as Gerber).
// Recognition gives it no function, so that it is never taken for copper.
#pragma once

#include <string_view>

#include "layers/Finding.h"

namespace layers {

// An unknown function with the evidence that the file is holes in Gerber form, when name
// is a drill file's and the Gerber head and tail define round apertures only, flash them
// and neither draw nor fill; nothing otherwise.
MaybeFinding FindingFromGerberHoles(std::string_view name, std::string_view head, std::string_view tail);

}  // namespace layers
