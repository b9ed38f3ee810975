// Names in the order a reader expects of numbered files: runs of digits compare as numbers,
// so "board.G2" comes before "board.G10"; everything else compares byte by byte after ASCII
// upper-casing, as folder listings do.
#pragma once

#include <string_view>

namespace layers {

bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace layers
