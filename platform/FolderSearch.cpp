// The parts of the folder search that every system shares: the wildcard rule and the order
// of a listing.
#include "platform/FolderSearch.h"

#include <algorithm>

#include "platform/Ascii.h"
#include "platform/StarMatch.h"

namespace platform {

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  return MatchWithStars(pattern, name, [pattern](size_t p, char c, size_t& /*length: always 1*/) {
    return pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(c);
  });
}

void SortListing(std::vector<DirEntry>& entries) {
  std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
    if (LessIgnoringAsciiCase(a.name, b.name)) return true;
    if (LessIgnoringAsciiCase(b.name, a.name)) return false;
    return a.name < b.name;  // names equal but for case: byte order keeps the result stable
  });
}

}  // namespace platform
