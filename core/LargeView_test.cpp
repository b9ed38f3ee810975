// Focus: the large view asks for the panel's pictures drawn to fill the screen (not the
// panel's size), places the one picture unscaled under its caption, names it with its place
// and keys, goes round the pictures both ways, and finds the panel's picture under a click.
#include "core/LargeView.h"

#include <gtest/gtest.h>

#include "core/testing/DrawableBoard.h"
#include "platform/testing/TempDir.h"

namespace {

constexpr int kCaption = 20;

TEST(LargeView, ThePanelsPicturesAreDrawnAgainToFillTheScreen) {
  platform::testing::TempDir dir;
  const std::string folder = core::testing::WriteDrawableBoard(dir);
  const TLayerPreview preview = core::testing::PreviewAllTicked(folder);
  for (const int row : {-1, core::testing::LayerRowOf("GTL")}) {
    const TBoardViewRequest shown = BoardViewRequestOf(folder, &preview, row);
    const TScreenRect work{0, 0, 1920, 1040};
    const TBoardViewRequest large = LargeViewRequest(shown, work, kCaption);
    EXPECT_FALSE(SameRequest(shown, large)) << row;
    EXPECT_EQ(large.layerFile, shown.layerFile) << row;
    const TBoardView view = BoardViewOf(large);
    ASSERT_EQ(view.pictures.size(), row < 0 ? 2u : 1u) << row;
    // The 40 x 30 mm board fills the height left under the caption, far beyond the panel's box.
    const TPicture& picture = view.pictures[0].picture;
    EXPECT_EQ(picture.height, large.box.height) << row;
    EXPECT_GT(picture.height, kBoardViewBox.height) << row;
    const TPlacedPicture placed = PlaceLargePicture(work, picture, kCaption);
    EXPECT_EQ(placed.picture.width, picture.width) << row;  // shown pixel for pixel
    EXPECT_EQ(placed.picture.height, picture.height) << row;
    EXPECT_TRUE(Contains(work, placed.picture)) << row;
  }
}

TEST(LargeView, TheCaptionNamesThePictureItsPlaceAndTheKeys) {
  TBoardView board;
  board.pictures = {{kTopSideCaption, {}}, {kBottomSideCaption, {}}};
  TBoardView layer;
  layer.pictures = {{"GTL：board.GTL", {}}};
  TBoardView none;
  none.note = kNothingDrawnNote;
  const std::string keys = std::string("　　") + kLargeViewKeys;
  EXPECT_EQ(LargeViewCaption(board, 0), std::string(kTopSideCaption) + "（1/2）" + keys);
  EXPECT_EQ(LargeViewCaption(board, 1), std::string(kBottomSideCaption) + "（2/2）" + keys);
  EXPECT_EQ(LargeViewCaption(layer, 0), "GTL：board.GTL" + keys);
  EXPECT_EQ(LargeViewCaption(none, 0), std::string(kNothingDrawnNote) + "　　Esc：关闭");
  EXPECT_EQ(LargeViewCaption(TBoardView{}, 0), std::string(kDrawingNote) + "　　Esc：关闭");

  // Round both ways; one picture or none stays where it is.
  EXPECT_EQ(NextLargePicture(board, 0, 1), 1);
  EXPECT_EQ(NextLargePicture(board, 1, 1), 0);
  EXPECT_EQ(NextLargePicture(board, 0, -1), 1);
  EXPECT_EQ(NextLargePicture(layer, 0, 1), 0);
  EXPECT_EQ(NextLargePicture(none, 0, -1), 0);
}

TEST(LargeView, ThePictureUnderAClickInThePanel) {
  const std::vector<TPlacedPicture> placed = {{{0, 0, 100, 20}, {10, 20, 80, 60}}, {{108, 0, 100, 20}, {118, 20, 80, 60}}};
  EXPECT_EQ(PictureUnder(placed, 10, 20), 0);
  EXPECT_EQ(PictureUnder(placed, 197, 79), 1);
  EXPECT_EQ(PictureUnder(placed, 50, 10), -1);   // the caption
  EXPECT_EQ(PictureUnder(placed, 100, 50), -1);  // between them
  EXPECT_EQ(PictureUnder(placed, 90, 50), -1);   // one past the first's right edge
}

}  // namespace
