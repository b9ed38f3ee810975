// The board tool that wrote a Gerber or drill file, as its header names it ("G04 DipTrace*",
// "G04 EAGLE Gerber RS-274X export*", "%TF.GenerationSoftware,KiCad,...*%"). It decides
// between tools whose names or extensions mean different things (".top", ".drd").
#pragma once

#include <string_view>

namespace layers {

enum class BoardTool {
  Unknown,
  Altium,
  KiCad,
  Eagle,
  GEda,  // gEDA pcb and pcb-rnd
  DipTrace,
  Target3001,
  OrcadLayout,
  Allegro,
  Mentor,  // Xpedition and PADS
  Zuken,
  EasyEda,
  Fritzing,
  Upverter,
  CamTool,  // a CAM program that rewrites other tools' files (FAB 3000): names stay the user's
};

// The tool head names in its first lines; Unknown when it names none. Any bytes.
BoardTool GeneratingTool(std::string_view head);

}  // namespace layers
