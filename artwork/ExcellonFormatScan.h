// Finds the number format of an Excellon file before its holes are read: what its header
// and comments state ("METRIC,TZ,000.000", "INCH,LZ", "M71", ";FILE_FORMAT=2:5",
// ";FORMAT={3:3/ ...}"), and for what they leave open, what the file's own numbers and its
// dialect tell (leading zeros written, Allegro's tool table in mils).
#pragma once

#include <string_view>

#include "artwork/ExcellonFormat.h"

namespace artwork {

struct ScannedFormat {
  ExcellonFormat format;
  // The line of the first coordinate written without a decimal point, 0 when there is
  // none: only such coordinates depend on the format.
  int firstScaledLine = 0;
};

ScannedFormat ScanExcellonFormat(std::string_view bytes);

}  // namespace artwork
