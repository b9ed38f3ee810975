// Focus: what the panel's picture part shows for a folder: both sides of a board fitted to
// the box (the bottom mirrored), one layer alone for a chosen row, the note in place of the
// pictures when there is nothing to draw, and a file the reader refuses named once with its
// line while the other layers still show; and the checks list the panel makes of both.
#include "core/BoardView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/LayerPreviewText.h"
#include "core/testing/BoardFixtures.h"
#include "core/testing/DrawableBoard.h"
#include "platform/testing/TempDir.h"

namespace {

using platform::testing::TempDir;

struct Rgb {
  int r, g, b;
};

Rgb At(const TPicture& p, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * p.width + x) * TPicture::kBytesPerPixel;
  return {p.rgb[i], p.rgb[i + 1], p.rgb[i + 2]};
}

bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

using core::testing::LayerRowOf;
using core::testing::PreviewAllTicked;

size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST(BoardView, BothSidesFillTheBoxWithTheBoardsProportionsAndTheBottomIsMirrored) {
  TempDir dir;
  const std::string folder = core::testing::WriteDrawableBoard(dir);
  const TLayerPreview preview = PreviewAllTicked(folder);
  const TBoardView view = BoardViewOf(BoardViewRequestOf(folder, &preview, -1));
  EXPECT_EQ(view.note, "");
  ASSERT_EQ(view.pictures.size(), 2u);
  EXPECT_EQ(view.pictures[0].caption, kTopSideCaption);
  EXPECT_EQ(view.pictures[1].caption, kBottomSideCaption);
  // The outline's extent, 40.1 x 30.1 mm with its 0.1 mm line, fills the box's height:
  // 799 x 600 pixels, 19.93 a millimetre.
  for (const TCaptionedPicture& side : view.pictures) {
    EXPECT_EQ(side.picture.width, 799);
    EXPECT_EQ(side.picture.height, 600);
    EXPECT_EQ(side.picture.rgb.size(), 799u * 600u * 3u);
  }
  const TPicture& top = view.pictures[0].picture;
  const TPicture& bottom = view.pictures[1].picture;
  // The silk line at y = 15 mm from x = 10 to 30 mm shows on top only.
  EXPECT_TRUE(White(At(top, 400, 300)));
  EXPECT_FALSE(White(At(bottom, 400, 300)));
  // Seen from below, the board's left edge is the top's right edge: the hole at (5, 25) mm
  // shows at x = 100 from the top and at x = 699 from below, where the top sees the bottom
  // track with no hole.
  const Rgb topHole = At(top, 100, 100), bottomHole = At(bottom, 699, 100), bottomTrack = At(bottom, 100, 100);
  EXPECT_EQ(topHole.r, bottomHole.r);
  EXPECT_EQ(topHole.g, bottomHole.g);
  EXPECT_NE(bottomTrack.g, bottomHole.g);
  // The facts of the board under the pictures: its size, two copper layers, the holes.
  EXPECT_EQ(CountContaining(view.facts, "40 × 30"), 1u);
  EXPECT_EQ(CountContaining(view.facts, "2 层"), 1u);
  EXPECT_EQ(CountContaining(view.facts, "2 个孔"), 2u);  // the count and the size's
}

TEST(BoardView, AChosenRowShowsItsFileAloneCaptionedWithItsCodeAndName) {
  TempDir dir;
  const std::string folder = core::testing::WriteDrawableBoard(dir);
  const TLayerPreview preview = PreviewAllTicked(folder);
  const TBoardView board = BoardViewOf(BoardViewRequestOf(folder, &preview, -1));
  const TBoardView view = BoardViewOf(BoardViewRequestOf(folder, &preview, LayerRowOf("GTL")));
  ASSERT_EQ(view.pictures.size(), 1u);
  EXPECT_EQ(view.pictures[0].caption, "GTL：board.GTL");
  // The copper's extent, 32 x 21.25 mm (from the pads' left and right and the top pad's top
  // to the track's lower side), fills the box's width: 25 pixels a millimetre.
  const TPicture& layer = view.pictures[0].picture;
  EXPECT_EQ(layer.width, 800);
  EXPECT_EQ(layer.height, 531);
  // Dark on white: the centre of the pad at (5, 25) mm; the middle of the board empty.
  EXPECT_LT(At(layer, 25, 25).r, 30);
  EXPECT_TRUE(White(At(layer, 400, 275)));
  // The facts and checks stay as for the board.
  EXPECT_EQ(view.facts, board.facts);
  EXPECT_EQ(view.checks, board.checks);
}

TEST(BoardView, ANoteStandsInPlaceOfThePicturesWhenThereIsNothingToDraw) {
  TempDir dir;
  const std::string drawable = core::testing::WriteDrawableBoard(dir);
  const std::string bare = dir.MakeDir("bare");
  dir.Write("bare/README.txt", "read me\n");
  const TLayerPreview drawablePreview = PreviewAllTicked(drawable), barePreview = PreviewAllTicked(bare);
  struct Case {
    const char* what;
    TBoardViewRequest request;
    const char* note;
  } cases[] = {
      {"no folder chosen", BoardViewRequestOf("", nullptr, -1), kNoFolderNote},
      {"no Gerber file", BoardViewRequestOf(bare, &barePreview, -1), kNothingDrawnNote},
      {"a row without a file", BoardViewRequestOf(drawable, &drawablePreview, LayerRowOf("GTP")), kNoLayerFileNote},
  };
  for (const Case& c : cases) {
    const TBoardView view = BoardViewOf(c.request);
    EXPECT_EQ(view.note, c.note) << c.what;
    EXPECT_TRUE(view.pictures.empty()) << c.what;
  }
}

TEST(BoardView, AFileTheReaderRefusesIsNamedOnceWithItsLineAndTheOthersStillShow) {
  struct Case {
    const char* file;  // line 4 flashes an aperture never defined
    const char* row;   // the layer that file is
  } cases[] = {{"board.GTO", "GTO"}, {"board.GTL", "GTL"}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string folder = core::testing::WriteDrawableBoard(dir);
    dir.Write(std::string("drawn/") + c.file, "%FSLAX46Y46*%\n%MOMM*%\nD12*\nX1Y1D03*\nM02*\n");
    const TLayerPreview preview = PreviewAllTicked(folder);
    const TBoardView view = BoardViewOf(BoardViewRequestOf(folder, &preview, -1));
    EXPECT_EQ(view.pictures.size(), 2u) << c.file;
    EXPECT_EQ(CountContaining(view.checks, std::string(c.file) + " 第 4 行"), 1u) << c.file;
    EXPECT_FALSE(view.facts.empty()) << c.file;
    // Chosen alone, the file's message takes the picture's place.
    const TBoardView alone = BoardViewOf(BoardViewRequestOf(folder, &preview, LayerRowOf(c.row)));
    EXPECT_TRUE(alone.pictures.empty()) << c.file;
    EXPECT_NE(alone.note.find(std::string(c.file) + " 第 4 行"), std::string::npos) << alone.note;
  }
}

TEST(BoardView, ThePanelsChecksAreThePreviewsThenTheBoardsWithTheNoProblemLineOnlyForNeither) {
  TLayerPreview quiet, warned;
  warned.checks = {"缺少 GTP"};
  struct Case {
    const TLayerPreview* preview;
    std::vector<std::string> board, expected;
  } cases[] = {
      {nullptr, {"外形没有闭合"}, {}},
      {&quiet, {}, {kNoWarnings}},
      {&quiet, {"外形没有闭合"}, {"外形没有闭合"}},
      {&warned, {"外形没有闭合", "缺少 GTP"}, {"缺少 GTP", "外形没有闭合"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelChecks(c.preview, c.board), c.expected);
}

// While a maker is chosen the rows are the folder's files: a row shows its own file, whatever
// its place, and a row whose file the folder lacks (the contact sheet) gives the note.
TEST(BoardView, AMakersRowShowsItsFileAloneCaptionedWithItsFunction) {
  TempDir dir;
  const std::string folder = core::testing::WriteDrawableBoard(dir);
  const TLayerPreview preview = PreviewAllTicked(folder);
  TMakerPreview maker;
  maker.rows = {{"Contect.txt", "联系单", "Contect.txt"}, {"board.GTL", "顶层铜箔", "board.GTL"}};
  const TBoardView designedRow = BoardViewOf(BoardViewRequestOf(folder, &preview, LayerRowOf("GTL")));
  const TBoardView copper = BoardViewOf(BoardViewRequestOfMakerRow(folder, &preview, maker, 1));
  ASSERT_EQ(copper.pictures.size(), 1u);
  EXPECT_EQ(copper.pictures[0].caption, "顶层铜箔：board.GTL");
  EXPECT_EQ(copper.pictures[0].picture.rgb, designedRow.pictures[0].picture.rgb);
  EXPECT_EQ(BoardViewOf(BoardViewRequestOfMakerRow(folder, &preview, maker, 0)).note, kNoLayerFileNote);
  EXPECT_EQ(BoardViewOf(BoardViewRequestOfMakerRow(folder, &preview, maker, -1)).pictures.size(), 2u);
  EXPECT_EQ(BoardViewOf(BoardViewRequestOfMakerRow(folder, &preview, maker, 7)).pictures.size(), 2u);
}

TEST(BoardView, WithAMakerTheChecksAreTheMakersThenTheBoardsEachOnce) {
  TMakerPreview maker;
  maker.checks = {"嘉立创不收顶层锡膏", "压缩文件名：board-JLCPCB.zip"};
  EXPECT_EQ(MakerPanelChecks(maker, {"外形没有闭合", "嘉立创不收顶层锡膏"}),
            (std::vector<std::string>{"嘉立创不收顶层锡膏", "压缩文件名：board-JLCPCB.zip", "外形没有闭合"}));
}

}  // namespace
