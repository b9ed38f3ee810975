// Focus: what the layer panel keeps between refreshes for both windows: the chosen row kept
// by its key while the rows are filled anew (a layer, or a maker's file), forgotten with
// another folder; the pictures asked for the row; the checks, designed or the maker's.
#include "core/PanelBoard.h"

#include <gtest/gtest.h>

#include "core/testing/DrawableBoard.h"
#include "platform/testing/TempDir.h"

namespace {

using core::testing::LayerRowOf;
using core::testing::PreviewAllTicked;

TEST(PanelBoard, TheChosenRowIsKeptByItsKeyAndForgottenWithAnotherFolder) {
  platform::testing::TempDir dir;
  const std::string folder = core::testing::WriteDrawableBoard(dir);
  const TLayerPreview preview = PreviewAllTicked(folder);
  TPanelBoard board;
  EXPECT_TRUE(board.ShowFolder(folder, &preview));
  board.Choose(LayerRowOf("GTL"));
  EXPECT_FALSE(board.ShowFolder(folder, &preview));  // a refresh of the same folder
  EXPECT_EQ(board.ChosenRow(), LayerRowOf("GTL"));
  EXPECT_EQ(board.Request(LayerRowOf("GTL")).layerFile, "board.GTL");

  // The maker's rows list files in another order: the same file is found at its own row.
  TMakerPreview maker;
  maker.rows = {{"board.GBL", "底层铜箔", "board.GBL"}, {"board.GTL", "顶层铜箔", "board.GTL"}};
  maker.checks = {"压缩文件名：board.zip"};
  board.ShowMaker(maker);
  board.Choose(1);
  EXPECT_EQ(board.ChosenRow(), 1);
  const TBoardViewRequest file = board.Request(1);
  EXPECT_EQ(file.layerCode, "顶层铜箔");
  EXPECT_EQ(file.layerFile, "board.GTL");
  EXPECT_EQ(board.Checks({"外形没有闭合"}), (std::vector<std::string>{"压缩文件名：board.zip", "外形没有闭合"}));

  // Back to the designed rows: the file's key names no layer row; the checks are the preview's.
  board.ShowLayers();
  EXPECT_EQ(board.ChosenRow(), -1);
  EXPECT_EQ(board.Checks({}), PanelChecks(&preview, {}));

  board.Choose(LayerRowOf("GBL"));
  EXPECT_TRUE(board.ShowFolder(dir / "other", nullptr));
  EXPECT_EQ(board.ChosenRow(), -1);
  EXPECT_EQ(board.Request(-1).folder, "");  // no preview: nothing to draw
  board.Choose(-1);
  EXPECT_EQ(board.ChosenRow(), -1);
}

}  // namespace
