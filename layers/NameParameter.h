// The layer name a Gerber file carries in its image name "%IN<name>*%" or layer name
// "%LN<name>*%" parameter (Eagle "%INTop Copper*%", gEDA pcb "%LNTOPMASK*%", Target 3001
// "%IN21=Placementprinttop(X.PosiTop)*%"), read with the tables of the file names.
#pragma once

#include <string_view>

#include "layers/Finding.h"
#include "layers/GeneratingTool.h"

namespace layers {

// The finding of the name parameters in head, for the file called name whose name gives
// byFileName: the function they state, unknown for a drawing, or unknown where they
// disagree with each other or with the file name. Nothing where they state nothing.
MaybeFinding FindingFromNameParameters(std::string_view head, std::string_view name, const MaybeFinding& byFileName,
                                       BoardTool tool);

}  // namespace layers
