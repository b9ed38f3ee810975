// The image parameters of old RS-274X files, which move or invert the whole picture: IP
// (negative image), MI (mirror), SF (scale), OF (offset), IR (rotation) and AS (axis swap).
// Collected while the file is read and applied to the finished geometry; each applied
// command leaves a note.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "artwork/Geometry.h"
#include "artwork/PlaneTransform.h"

namespace artwork {

class ImageParameters {
 public:
  // Reads one of the commands ("IPNEG", "MIA1B0", "SFA1B1", "OFA0.5B0", "IR90", "ASAYBX");
  // values of OF are in the file's unit, given as millimetres per unit. Returns false for a
  // command that is none of these. Raises GerberFault on one it cannot read.
  bool Read(std::string_view command, double millimetresPerUnit, int line, std::vector<ReadNote>& notes);

  // Moves the picture as the commands said; a negative image becomes a dark box over the
  // picture's extent with every shape's polarity turned.
  void Apply(Artwork& artwork) const;
  // Apply would change nothing: no move, turn, scale, mirror or swap, not negative.
  bool LeavesAsIs() const;

 private:
  PlaneTransform Transform() const;

  bool negative_ = false;
  bool swapAxes_ = false;
  bool mirrorA_ = false, mirrorB_ = false;
  double scaleA_ = 1, scaleB_ = 1;
  Point offset_;
  double rotation_ = 0;
};

}  // namespace artwork
