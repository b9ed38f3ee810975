#include "core/WindowPlace.h"

#include <algorithm>

bool PlaceFitsOnAScreen(const TScreenRect& place, const TScreenRect& frame,
                        const std::vector<TScreenRect>& workAreas) {
  if (place.width < kDesignedPlace.width || place.height < kDesignedPlace.height) return false;
  return std::any_of(workAreas.begin(), workAreas.end(),
                     [&frame](const TScreenRect& work) { return Contains(work, frame); });
}

std::optional<TScreenRect> PlaceToRecord(const TScreenRect& now, bool recordedBefore) {
  if (now == kDesignedPlace && !recordedBefore) return std::nullopt;
  return now;
}
