// Focus: where the layer panel opens for the screens users have: beside the window when
// there is room, narrowed into the widest side when not, and over the window only where no
// side has room, never over the buttons; over many window places the panel is always whole
// on the screen and clear of the buttons.
#include "core/PanelPlacement.h"

#include <gtest/gtest.h>

namespace {

// The Windows window's frame as designed (601 x 523 client) and its panel's frame.
constexpr int kFrameWidth = 617, kFrameHeight = 562;
constexpr TPanelSize kPanel{576, 562}, kSmallest{300, 240};

TScreenRect WindowAt(int left, int top, int width = kFrameWidth, int height = kFrameHeight) {
  return {left, top, width, height};
}
// 执行 and 关闭 at their designed place in the window's bottom right corner.
TScreenRect ButtonsOf(const TScreenRect& w) { return {w.Right() - 178, w.Bottom() - 47, 159, 25}; }

TEST(PanelPlacement, ScreensUsersHave) {
  struct Case {
    const char* what;
    TScreenRect work, window, expected;
  } cases[] = {
      {"full HD: right of the window, tops lined up", {0, 0, 1920, 1040}, WindowAt(426, 215),
       {426 + kFrameWidth + 8, 215, 576, 562}},
      {"window near the right edge: left of it", {0, 0, 1920, 1040}, WindowAt(1250, 100),
       {1250 - 8 - 576, 100, 576, 562}},
      {"1366 x 768: neither side has the width, the wider left side takes it narrowed", {0, 0, 1366, 728},
       WindowAt(426, 215), {0, 166, 418, 562}},
      {"1280 x 800, window centred: the wider side, narrowed", {0, 0, 1280, 760}, WindowAt(331, 99),
       {956, 99, 324, 562}},
      {"a wide low window at the top: below it", {0, 0, 1366, 1040}, WindowAt(0, 0, 1366, 400),
       {0, 408, 576, 562}},
      {"a second screen right of the first, task bar on top", {1920, 40, 1280, 984}, WindowAt(1920 + 30, 60),
       {1920 + 30 + kFrameWidth + 8, 60, 576, 562}},
      {"a panel taller than the screen is cut to it", {0, 0, 1920, 500}, WindowAt(100, 0, 617, 500),
       {725, 0, 576, 500}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlacePanel(c.work, c.window, ButtonsOf(c.window), kPanel, kSmallest), c.expected) << c.what;
  }
}

TEST(PanelPlacement, WithoutRoomOnAnySideItCoversTheLeastAndNeverTheButtons) {
  // A maximised window: any place covers the window; the buttons stay clear.
  const TScreenRect work{0, 0, 1366, 728};
  const TScreenRect maximised = work;
  const TScreenRect buttons = ButtonsOf(maximised);
  const TScreenRect at = PlacePanel(work, maximised, buttons, kPanel, kSmallest);
  EXPECT_EQ(at.width, 576);
  EXPECT_EQ(at.height, 562);
  EXPECT_TRUE(Intersection(at, buttons).Empty());
  EXPECT_TRUE(Contains(work, at));

  // A window on a small screen leaves a strip too narrow beside it: the panel goes where it
  // covers less of the window, not onto the strip.
  const TScreenRect small{0, 0, 1024, 600};
  const TScreenRect window = WindowAt(150, 20);
  const TScreenRect placed = PlacePanel(small, window, ButtonsOf(window), kPanel, kSmallest);
  EXPECT_GE(placed.width, kSmallest.width);
  EXPECT_TRUE(Intersection(placed, ButtonsOf(window)).Empty());
  EXPECT_TRUE(Contains(small, placed));
  EXPECT_LT(Intersection(placed, window).Area(), window.Area() / 2);
}

TEST(PanelPlacement, AnOpenPanelMovesOnlyWhenTheWindowBringsItsButtonsUnderItOrItLeavesTheScreen) {
  const TScreenRect work{0, 0, 1366, 728};
  const TScreenRect panel{700, 100, 576, 562};
  struct Case {
    const char* what;
    TScreenRect window;
    bool placeAgain;
  } cases[] = {
      {"the window left of the panel", WindowAt(50, 100), false},
      {"the window partly under the panel, its buttons clear below it", WindowAt(650, 400, 617, 320), false},
      {"the window moved so that its buttons are under the panel", WindowAt(700, 100), true},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelNeedsPlacing(work, ButtonsOf(c.window), panel), c.placeAgain) << c.what;
  EXPECT_TRUE(PanelNeedsPlacing({0, 0, 1024, 728}, ButtonsOf(WindowAt(0, 0)), panel)) << "a smaller screen";
}

TEST(PanelPlacement, AlwaysWholeOnTheScreenAndClearOfTheButtons) {
  const TScreenRect screens[] = {{0, 0, 1024, 728}, {0, 0, 1280, 760}, {0, 0, 1366, 728}, {0, 30, 1920, 1050}};
  for (const TScreenRect& work : screens) {
    // Window places across the screen, some hanging over its edges, some beside it.
    for (int left = work.left - 900; left < work.Right() + 100; left += 97) {
      for (int top = work.top - 700; top < work.Bottom() + 100; top += 61) {
        for (int grow : {0, 250}) {
          const TScreenRect window = WindowAt(left, top, kFrameWidth + grow, kFrameHeight + grow / 2);
          const TScreenRect buttons = ButtonsOf(window);
          const TScreenRect at = PlacePanel(work, window, buttons, kPanel, kSmallest);
          ASSERT_TRUE(Contains(work, at)) << work.width << " " << left << "," << top << "+" << grow;
          ASSERT_TRUE(Intersection(at, Intersection(buttons, work)).Empty())
              << work.width << " " << left << "," << top << "+" << grow;
          ASSERT_GE(at.width, kSmallest.width);
          ASSERT_GE(at.height, kSmallest.height);
        }
      }
    }
  }
}

}  // namespace
