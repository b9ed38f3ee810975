#include "makers/BoardName.h"

#include <algorithm>
#include <string_view>

namespace makers {

namespace {

bool IsSeparator(char c) { return c == '-' || c == '_' || c == '.' || c == ' '; }

bool EndsAtSeparatorIn(std::string_view stem, const std::vector<std::string_view>& names) {
  return std::all_of(names.begin(), names.end(), [&](std::string_view n) {
    return n.size() > stem.size() && IsSeparator(n[stem.size()]);
  });
}

}  // namespace

std::optional<std::string> BoardNameOf(const std::vector<layers::RecognisedFile>& files) {
  std::vector<std::string_view> names;
  for (const layers::RecognisedFile& f : files)
    if (f.function.IsKnown()) names.push_back(f.name);
  if (names.empty()) return std::nullopt;
  std::string_view stem = names.front();
  for (std::string_view n : names) {
    const auto diverge = std::mismatch(stem.begin(), stem.end(), n.begin(), n.end()).first;
    stem = stem.substr(0, static_cast<std::size_t>(diverge - stem.begin()));
  }
  while (!stem.empty() && !EndsAtSeparatorIn(stem, names)) stem.remove_suffix(1);
  while (!stem.empty() && IsSeparator(stem.back())) stem.remove_suffix(1);
  if (stem.empty()) return std::nullopt;
  return std::string(stem);
}

}  // namespace makers
