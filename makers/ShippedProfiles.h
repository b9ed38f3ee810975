// The profiles shipped with the program (makers/profiles/*.profile), built into the
// library as text so that every front end has them without files beside it.
#pragma once

#include <string_view>
#include <vector>

namespace makers {

struct ShippedProfile {
  std::string_view fileName;  // "jlcpcb.profile"
  std::string_view text;
};

// In the order of their file names.
const std::vector<ShippedProfile>& ShippedProfiles();

}  // namespace makers
