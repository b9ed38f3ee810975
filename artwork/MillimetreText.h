// Lengths and points written for the user: millimetres with a fixed number of decimals,
// trailing zeros kept off ("0.8", "1.016", "100"), the same whatever the locale.
#pragma once

#include <string>

#include "artwork/Geometry.h"

namespace artwork {

// Drill sizes need three decimals (0.635, 1.016); a board's size two.
inline constexpr int kDrillDecimals = 3;
inline constexpr int kSizeDecimals = 2;

std::string MillimetreText(double mm, int decimals);
// "(12.5, -3)"
std::string PointText(Point p);

}  // namespace artwork
