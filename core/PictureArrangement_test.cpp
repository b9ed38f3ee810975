// Focus: the pictures' places in the picture part: side by side in a wide room, one above the
// other in a tall one, at one scale that keeps their proportions inside the room and never
// enlarges them, each under its caption.
#include "core/PictureArrangement.h"

#include <gtest/gtest.h>

namespace {

TPicture Sized(int width, int height) { return TPicture{width, height, {}}; }

TEST(PictureArrangement, TheArrangementThatShowsThePicturesLargerWins) {
  const TPicture side = Sized(800, 600);
  const std::vector<const TPicture*> both{&side, &side};
  constexpr int kCaption = 20;
  struct Case {
    const char* what;
    TScreenRect room;
    bool sideBySide;
    int width;  // of each picture as placed
  } cases[] = {
      // (1000 - 8) / 2 = 496 wide shares: 496 / 800 = 0.62; one above the other, 280 - 20 high
      // shares give 260 / 600 = 0.43.
      {"wide", {10, 20, 1000, 568}, true, 496},
      // Side by side, 196 / 800 = 0.245; one above the other, (700 - 8) / 2 - 20 = 326 high
      // shares give 326 / 600 = 0.54, and the room's 400 width allows 0.5.
      {"tall", {0, 0, 400, 700}, false, 400},
      // Room enough for both at full size: never larger than drawn.
      {"large", {0, 0, 2000, 900}, true, 800},
  };
  for (const Case& c : cases) {
    const std::vector<TPlacedPicture> placed = ArrangePictures(c.room, both, kCaption);
    ASSERT_EQ(placed.size(), 2u) << c.what;
    for (const TPlacedPicture& p : placed) {
      EXPECT_EQ(p.picture.width, c.width) << c.what;
      EXPECT_NEAR(p.picture.height, c.width * 3 / 4, 1) << c.what;  // proportions kept
      EXPECT_TRUE(Contains(c.room, p.picture)) << c.what;
      EXPECT_TRUE(Contains(c.room, p.caption)) << c.what;
      EXPECT_EQ(p.picture.top, p.caption.Bottom()) << c.what;  // right under its caption
    }
    EXPECT_TRUE(Intersection(placed[0].picture, placed[1].picture).Empty()) << c.what;
    const bool sideBySide = placed[0].picture.top == placed[1].picture.top;
    EXPECT_EQ(sideBySide, c.sideBySide) << c.what;
  }
}

TEST(PictureArrangement, ALoneLayerIsCentredAndARoomTooSmallPlacesNothing) {
  const TPicture layer = Sized(800, 400);
  const std::vector<TPlacedPicture> placed = ArrangePictures({0, 0, 600, 420}, {&layer}, 20);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].picture, (TScreenRect{0, 20, 600, 300}));
  const std::vector<TPlacedPicture> centred = ArrangePictures({0, 0, 600, 120}, {&layer}, 20);
  ASSERT_EQ(centred.size(), 1u);
  EXPECT_EQ(centred[0].picture, (TScreenRect{200, 20, 200, 100}));
  EXPECT_TRUE(ArrangePictures({0, 0, 600, 15}, {&layer}, 20).empty());
  EXPECT_TRUE(ArrangePictures({0, 0, 600, 400}, {}, 20).empty());
}

}  // namespace
