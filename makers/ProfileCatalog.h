// The makers a user can choose: the shipped profiles, then those of the user's own folder,
// where a profile of the same id replaces the shipped one. A bad profile is left out and
// reported with its file and line; the others still work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "makers/MakerProfile.h"

namespace makers {

struct ProfileCatalog {
  std::vector<MakerProfile> profiles;  // ordered by id
  std::vector<std::string> errors;     // "<file>:<line>: <reason>", one per bad profile

  // The profile whose id or maker is name (ASCII case ignored); null when none is.
  const MakerProfile* Find(std::string_view name) const;
};

// The shipped profiles with the "*.profile" files of userFolder over them; a missing
// folder (or an empty path) adds nothing. Never fails.
ProfileCatalog LoadProfiles(const std::string& userFolder);

}  // namespace makers
