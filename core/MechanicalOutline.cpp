/*
 * Finds a board outline among the mechanical Gerber layers: with an empty copper extent it returns
 * nothing; otherwise it reads each mechanical file in function-number order and returns the first
 * outline that OutlineStandIn derives from it against the copper extent, with that file's name.
 */
#include "core/MechanicalOutline.h"

#include <algorithm>

#include "artwork/GerberReader.h"
#include "artwork/OutlineStandIn.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"

std::optional<TOutlineStandIn> MechanicalOutline(const std::string& folder,
                                                 const std::vector<layers::RecognisedFile>& files,
                                                 const artwork::Box& copperExtent, const std::stop_token& stop) {
  if (copperExtent.empty) return std::nullopt;
  std::vector<const layers::RecognisedFile*> mechanical;
  for (const layers::RecognisedFile& f : files) {
    if (f.kind == layers::FileKind::Gerber && f.function.kind == layers::FunctionKind::Mechanical) {
      mechanical.push_back(&f);
    }
  }
  // stable_sort keeps the incoming file order among layers of the same function number.
  std::stable_sort(mechanical.begin(), mechanical.end(),
                   [](const auto* a, const auto* b) { return a->function.number < b->function.number; });
  for (const layers::RecognisedFile* f : mechanical) {
    try {
      const artwork::Artwork read = artwork::ReadGerber(platform::ReadWholeFile(folder + f->name), f->name,
                                                          artwork::kGeometryBudgetBytes, stop);
      if (std::optional<artwork::Artwork> outline = artwork::OutlineStandIn(read, copperExtent)) {
        return TOutlineStandIn{f->name, std::move(*outline)};
      }
    } catch (const Exception&) {
      continue;
    }
  }
  return std::nullopt;
}
