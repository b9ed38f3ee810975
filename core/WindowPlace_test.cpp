// Focus: which remembered places the window starts at (whole on a screen that is there now,
// not smaller than designed) and when a place is recorded at all.
#include "core/WindowPlace.h"

#include <gtest/gtest.h>

namespace {

// A frame 8 pixels wider on each side and 31 taller than the client area, as Windows draws one.
TScreenRect FrameOf(const TScreenRect& place) { return {place.left, place.top, place.width + 16, place.height + 39}; }

TEST(WindowPlace, ARememberedPlaceIsRestoredOnlyWhereAScreenShowsItWhole) {
  const std::vector<TScreenRect> twoScreens = {{0, 0, 1920, 1040}, {1920, 0, 1366, 728}};
  struct Case {
    const char* what;
    TScreenRect place;
    bool restored;
  } cases[] = {
      {"the designed place", kDesignedPlace, true},
      {"moved and enlarged on the first screen", {100, 50, 900, 700}, true},
      {"on the second screen", {2000, 100, 601, 523}, true},
      {"across both screens", {1700, 100, 601, 523}, false},
      {"left of every screen", {-700, 100, 601, 523}, false},
      {"its bottom under the task bar", {100, 500, 601, 523}, false},
      {"on a screen that is gone", {3400, 100, 601, 523}, false},
      {"narrower than designed", {100, 100, 600, 523}, false},
      {"lower than designed", {100, 100, 601, 522}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceFitsOnAScreen(c.place, FrameOf(c.place), twoScreens), c.restored) << c.what;
  EXPECT_FALSE(PlaceFitsOnAScreen(kDesignedPlace, FrameOf(kDesignedPlace), {})) << "no screen at all";
}

TEST(WindowPlace, AnUntouchedWindowRecordsNothingAndARecordFollowsTheWindowBack) {
  EXPECT_EQ(PlaceToRecord(kDesignedPlace, false), std::nullopt);
  EXPECT_EQ(PlaceToRecord(kDesignedPlace, true), kDesignedPlace);
  const TScreenRect moved{10, 20, 700, 600};
  EXPECT_EQ(PlaceToRecord(moved, false), moved);
}

}  // namespace
