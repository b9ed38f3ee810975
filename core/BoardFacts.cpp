#include "core/BoardFacts.h"

#include "artwork/MillimetreText.h"

std::string SizeMillimetres(double mm) { return artwork::MillimetreText(mm, artwork::kSizeDecimals); }

std::string DrillMillimetres(double mm) { return artwork::MillimetreText(mm, artwork::kDrillDecimals); }
