// The loop that both wildcard rules run: folder searches (platform::WildcardMatch, "*" and
// "?") and the archive writer's patterns (zip/WildcardMatch.h, which adds sets "<...>").
// Each rule says what one element of its pattern matches; the stars are handled here.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// True when name matches pattern, where "*" matches any run of bytes (the empty run
// included) and every other element exactly one byte: matchOne(p, c, length) tells whether
// the element that starts at pattern[p] matches byte c and sets length to the element's
// length in the pattern. REQUIRES: matchOne accepts every p at which an element starts.
template <class MatchOne>
bool MatchWithStars(std::string_view pattern, std::string_view name, MatchOne matchOne) {
  // Every element but "*" consumes exactly one byte, so one remembered star is enough: on
  // a mismatch the latest star absorbs one more byte and the rest of the pattern is tried
  // again from there. Linear in practice and never recursive, so long names cannot exhaust
  // the stack.
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    size_t length = 1;
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && matchOne(p, name[n], length)) {
      p += length;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  // The name is used up: what is left of the pattern may only be stars (empty runs).
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace platform
