// Focus: the room the layer panel takes on the screens users have: the window steps to the
// left edge when that gives the panel more room, the panel fills the rest of the work area,
// a window already at an edge stays, and the window goes back on closing unless moved.
#include "core/PanelRoom.h"

#include <gtest/gtest.h>

namespace {

// The Windows window's frame as designed (601 x 523 client) and its panel's frame.
constexpr int kFrameWidth = 617, kFrameHeight = 562;
constexpr TPanelSize kDesigned{576, 562}, kSmallest{300, 240};

TScreenRect WindowAt(int left, int top) { return {left, top, kFrameWidth, kFrameHeight}; }
// 执行 and 关闭 at their designed place in the window's bottom right corner.
TScreenRect ButtonsOf(const TScreenRect& w) { return {w.Right() - 178, w.Bottom() - 47, 159, 25}; }

TEST(PanelRoom, ScreensUsersHave) {
  struct Case {
    const char* what;
    TScreenRect work, window;
    TPanelLayout expected;
  } cases[] = {
      {"1366 x 768, window centred: it steps left, the panel takes the rest", {0, 0, 1366, 728}, WindowAt(374, 83),
       {WindowAt(0, 83), {kFrameWidth + 8, 0, 1366 - kFrameWidth - 8, 728}}},
      {"full HD, window centred", {0, 0, 1920, 1040}, WindowAt(651, 239),
       {WindowAt(0, 239), {kFrameWidth + 8, 0, 1920 - kFrameWidth - 8, 1040}}},
      {"window at the right edge already: it stays, the panel fills the left", {0, 0, 1920, 1040},
       WindowAt(1920 - kFrameWidth, 100), {WindowAt(1920 - kFrameWidth, 100), {0, 0, 1920 - kFrameWidth - 8, 1040}}},
      {"a second screen right of the first, task bar on top", {1920, 40, 1280, 984}, WindowAt(2200, 300),
       {WindowAt(1920, 300), {1920 + kFrameWidth + 8, 40, 1280 - kFrameWidth - 8, 984}}},
      {"a window partly below the work area comes up onto it", {0, 0, 1366, 728}, WindowAt(374, 400),
       {WindowAt(0, 728 - kFrameHeight), {kFrameWidth + 8, 0, 1366 - kFrameWidth - 8, 728}}},
  };
  for (const Case& c : cases) {
    const TPanelLayout at = LayOutPanel(c.work, c.window, ButtonsOf(c.window), kDesigned, kSmallest);
    EXPECT_EQ(at.window, c.expected.window) << c.what;
    EXPECT_EQ(at.panel, c.expected.panel) << c.what;
    // Never over the window, and whole on the screen.
    EXPECT_TRUE(Intersection(at.window, at.panel).Empty()) << c.what;
    EXPECT_TRUE(Contains(c.work, at.panel)) << c.what;
  }
}

TEST(PanelRoom, AScreenTooNarrowForAnyRoomStillGetsAPanelClearOfTheButtons) {
  const TScreenRect work{0, 0, 800, 600}, window = WindowAt(90, 20);
  const TPanelLayout at = LayOutPanel(work, window, ButtonsOf(window), kDesigned, kSmallest);
  EXPECT_TRUE(Contains(work, at.panel));
  EXPECT_GE(at.panel.width, kSmallest.width);
  EXPECT_TRUE(Intersection(at.panel, ButtonsOf(at.window)).Empty());
}

TEST(PanelRoom, OnClosingTheWindowGoesBackUnlessTheUserMovedIt) {
  const TScreenRect before = WindowAt(374, 83), opened = WindowAt(0, 83), moved = WindowAt(40, 90);
  EXPECT_EQ(WindowPlaceOnClosing(before, opened, opened), before);
  EXPECT_EQ(WindowPlaceOnClosing(before, opened, moved), moved);
}

}  // namespace
