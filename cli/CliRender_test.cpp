// Focus: tavelo-cli --render: the board picture of a folder from either side and one layer
// at a resolution, as PNG files an independent decoder reads, and the command lines and
// folders it refuses.
#include <gtest/gtest.h>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/testing/CliInProcess.h"
#include "core/PictureColours.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/testing/PythonPng.h"
#include "platform/testing/TempDir.h"

namespace {

const char kHeader[] = "%FSLAX46Y46*%\n%MOMM*%\n";

// A 10 x 6 mm board: two 2 mm pads on top, one below, the outline drawn with a thin line,
// a 0.8 mm hole through the top pad at (2, 2).
void WriteBoard(const platform::testing::TempDir& dir) {
  dir.Write("board/board.GTL", std::string(kHeader) +
                                   "%ADD10R,2.0X2.0*%\nD10*\nX2000000Y2000000D03*\nX8000000Y4000000D03*\nM02*\n");
  dir.Write("board/board.GBL", std::string(kHeader) + "%ADD10R,2.0X2.0*%\nD10*\nX2000000Y4000000D03*\nM02*\n");
  dir.Write("board/board.GKO", std::string(kHeader) +
                                   "%ADD11C,0.1*%\nD11*\nX0Y0D02*\nX10000000Y0D01*\nX10000000Y6000000D01*\n"
                                   "X0Y6000000D01*\nX0Y0D01*\nM02*\n");
  dir.Write("board/board.TXT", "M48\nMETRIC,TZ\nT1C0.800\n%\nT1\nX2.000Y2.000\nM30\n");
}

using cli::testing::Outcome;

Outcome Cli(const platform::testing::TempDir& dir, const std::vector<std::string>& args) {
  return cli::testing::RunInProcess(args, dir / "tavelo-cli");
}

uint8_t Grey(const platform::testing::DecodedPng& png, int x, int y) {
  return png.pixels[(static_cast<size_t>(y) * png.width + x) * png.channels];
}

TRgb Colour(const platform::testing::DecodedPng& png, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * png.width + x) * png.channels;
  return {png.pixels[at], png.pixels[at + 1], png.pixels[at + 2]};
}

TEST(CliRender, OneLayerBlackOnWhiteInGerbvsFrame) {
  SKIP_WITHOUT_PYTHON();
  platform::testing::TempDir dir;
  WriteBoard(dir);
  const Outcome o = Cli(dir, {"--render", dir / "gtl.png", "--layer", "gtl", "--dpi", "254", dir / "board"});
  ASSERT_EQ(o.status, kExitDone) << o.err;
  EXPECT_EQ(o.out, "图片已写出：" + (dir / "gtl.png") + "\n");
  const platform::testing::DecodedPng png = platform::testing::PythonDecodePngFile(dir / "gtl.png");
  ASSERT_TRUE(png.ok) << png.error;
  // The pads span 1..9 by 1..5 mm: 80 x 40 pixels at 10 a millimetre.
  EXPECT_EQ(png.width, 80);
  EXPECT_EQ(png.height, 40);
  EXPECT_EQ(png.colourType, 0);
  EXPECT_EQ(Grey(png, 10, 29), 0);     // in the pad at (2, 2)
  EXPECT_EQ(Grey(png, 70, 9), 0);      // in the pad at (8, 4)
  EXPECT_EQ(Grey(png, 40, 20), 255);   // between them
  EXPECT_EQ(Grey(png, 70, 29), 255);
  // The drill file by its code: the hole alone, 0.8 mm across (8 pixels and a bit).
  ASSERT_EQ(Cli(dir, {"--render", dir / "txt.png", "--layer", "TXT", "--dpi", "254", dir / "board"}).status,
            kExitDone);
  const platform::testing::DecodedPng holes = platform::testing::PythonDecodePngFile(dir / "txt.png");
  ASSERT_TRUE(holes.ok) << holes.error;
  EXPECT_EQ(holes.width, 8);
  EXPECT_EQ(Grey(holes, 4, 4), 0);
  // A file of the folder names its layer too, and so does a path to a file anywhere.
  EXPECT_EQ(Cli(dir, {"--render", dir / "gbl.png", "--layer", "board.GBL", dir / "board"}).status,
            kExitDone);
  const std::string byName = platform::ReadWholeFile(dir / "gbl.png");
  ASSERT_EQ(Cli(dir, {"--render", dir / "gbl.png", "--layer", dir / "board/board.GBL", dir / "elsewhere"}).status,
            kExitDone);
  EXPECT_EQ(platform::ReadWholeFile(dir / "gbl.png"), byName);
  const Outcome missing = Cli(dir, {"--render", dir / "x.png", "--layer", dir / "board/none.GBL", dir / "board"});
  EXPECT_EQ(missing.status, kExitError);
  EXPECT_EQ(missing.err, "没有找到图层文件：" + (dir / "board/none.GBL") + "\n");
}

TEST(CliRender, BoardFromEitherSide) {
  SKIP_WITHOUT_PYTHON();
  platform::testing::TempDir dir;
  WriteBoard(dir);
  const TPictureColours c = PictureColoursNamed("green", "gold").value();  // drawn when none is named
  ASSERT_EQ(Cli(dir, {"--render", dir / "top.png", "--side", "top", "--width", "303", dir / "board"}).status,
            kExitDone);
  ASSERT_EQ(Cli(dir, {"--render", dir / "bottom.png", "--side", "bottom", "--width", "202", dir / "board"}).status,
            kExitDone);
  const platform::testing::DecodedPng top = platform::testing::PythonDecodePngFile(dir / "top.png");
  const platform::testing::DecodedPng bottom = platform::testing::PythonDecodePngFile(dir / "bottom.png");
  ASSERT_TRUE(top.ok && bottom.ok) << top.error << bottom.error;
  EXPECT_EQ(top.colourType, 2);
  // The outline's extent, its line included, is 10.1 x 6.1 mm: 20 pixels a millimetre.
  ASSERT_EQ(bottom.width, 202);
  ASSERT_EQ(bottom.height, 122);
  // From below, the bottom pad at (2, 4) lies on the right; the top pads do not show.
  EXPECT_EQ(Colour(bottom, (10.05 - 2) * 20, (6.05 - 4) * 20), c.finish);
  EXPECT_EQ(Colour(bottom, (10.05 - 8) * 20, (6.05 - 4) * 20), c.substrate);
  EXPECT_EQ(Colour(top, (0.05 + 2.5) * 30, (6.05 - 2.5) * 30), c.finish);
  // The hole goes through: the background shows on both sides.
  EXPECT_EQ(Colour(top, (0.05 + 2) * 30, (6.05 - 2) * 30), c.background);
  EXPECT_EQ(Colour(bottom, (10.05 - 2) * 20, (6.05 - 2) * 20), c.background);
  EXPECT_EQ(Colour(top, (0.05 + 2) * 30, (6.05 - 4) * 30), c.substrate);
}

// An Altium or Protel export without an outline layer: the edge drawn on mechanical layer 1
// frames the board, and the copper's legend above the board stays off the picture.
TEST(CliRender, AMechanicalLayersLoopFramesABoardWithoutOutline) {
  SKIP_WITHOUT_PYTHON();
  platform::testing::TempDir dir;
  WriteBoard(dir);
  const std::string outline = platform::ReadWholeFile(dir / "board/board.GKO");
  ASSERT_TRUE(platform::DeleteFile(dir / "board/board.GKO"));
  dir.Write("board/board.GM1", outline.substr(0, outline.find("M02*")) + "X0Y9000000D02*\nX5000000Y9000000D01*\nM02*\n");
  dir.Write("board/board.GTL", std::string(kHeader) + "%ADD10R,2.0X2.0*%\n%ADD11C,0.2*%\nD10*\nX2000000Y2000000D03*\n"
                                                      "D11*\nX0Y8000000D02*\nX6000000Y8000000D01*\nM02*\n");
  ASSERT_EQ(Cli(dir, {"--render", dir / "top.png", "--width", "202", dir / "board"}).status, kExitDone);
  const platform::testing::DecodedPng top = platform::testing::PythonDecodePngFile(dir / "top.png");
  ASSERT_TRUE(top.ok) << top.error;
  EXPECT_EQ(top.width, 202);
  EXPECT_EQ(top.height, 122) << "framed by the loop, 10.1 x 6.1 mm, not by the copper's 8 mm";
  const TPictureColours c = PictureColoursNamed("green", "gold").value();
  EXPECT_EQ(Colour(top, (0.05 + 5) * 20, (6.05 - 4) * 20), c.substrate);
  EXPECT_EQ(Colour(top, (0.05 + 2) * 20, (6.05 - 1.5) * 20), c.finish);
  const Outcome plan = Cli(dir, {"--plan", dir / "board"});
  EXPECT_NE(plan.out.find("板子尺寸：10 × 6 毫米（没有板框层，按机械层 board.GM1 的闭合外框）"), std::string::npos) << plan.out;
}

TEST(CliRender, MaskColourByName) {
  SKIP_WITHOUT_PYTHON();
  platform::testing::TempDir dir;
  WriteBoard(dir);
  dir.Write("board/board.GTS", std::string(kHeader) + "%ADD10R,2.2X2.2*%\nD10*\nX2000000Y2000000D03*\nM02*\n");
  for (const auto& [name, mask] : {std::pair{"red", "red"}, std::pair{"Yellow", "yellow"}, std::pair{"purple", "purple"}}) {
    SCOPED_TRACE(name);
    const std::optional<TPictureColours> colours = PictureColoursNamed(mask, "gold");
    ASSERT_TRUE(colours.has_value());
    ASSERT_EQ(Cli(dir, {"--render", dir / "top.png", "--colours", name, "--width", "202", dir / "board"}).status,
              kExitDone);
    const platform::testing::DecodedPng top = platform::testing::PythonDecodePngFile(dir / "top.png");
    ASSERT_TRUE(top.ok) << top.error;
    // The mask over bare substrate at (5, 1), the pad's finish in its opening at (2.5, 2.5).
    EXPECT_EQ(Colour(top, (0.05 + 5) * 20, (6.05 - 1) * 20), colours->maskOnSubstrate);
    EXPECT_EQ(Colour(top, (0.05 + 2.5) * 20, (6.05 - 2.5) * 20), colours->finish);
  }
  const Outcome help = Cli(dir, {"--help"});
  EXPECT_NE(help.out.find("--colours NAME      电路板的阻焊颜色：green、red、blue、black、white、purple、yellow"),
            std::string::npos)
      << help.out;
}

TEST(CliRender, Defaults) {
  const std::optional<TRenderRequest> r = RenderRequestOf(ParseCliOptions({"--render", "a.png", "board"}));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->file, "a.png");
  EXPECT_FALSE(r->bottom);
  EXPECT_EQ(r->width, 1000);
  EXPECT_EQ(r->dpi, 300);
  EXPECT_FALSE(r->layer.has_value());
  EXPECT_FALSE(RenderRequestOf(ParseCliOptions({"board"})).has_value());
}

TEST(CliRender, RefusedCommandLinesAndFolders) {
  platform::testing::TempDir dir;
  WriteBoard(dir);
  const std::string out = dir / "x.png", board = dir / "board";
  const struct {
    std::vector<std::string> args;
    int status;
    const char* said;  // on standard error
  } cases[] = {
      {{"--render", out, "--side", "left", board}, kExitUsage, "--side 只能是 top 或 bottom：left"},
      {{"--render", out, "--width", "0", board}, kExitUsage, "选项 --width 需要 1 到 20000 的整数：0"},
      {{"--render", out, "--width", "12px", board}, kExitUsage, "选项 --width 需要 1 到 20000 的整数：12px"},
      {{"--render", out, "--layer", "GTL", "--dpi", "-3", board}, kExitUsage, "选项 --dpi 需要"},
      {{"--layer", "GTL", board}, kExitUsage, "只与 --render 一起使用"},
      {{"--colours", "red", board}, kExitUsage, "只与 --render 一起使用"},
      {{"--render", out, "--colours", "pink", board}, kExitUsage,
       "未知的阻焊颜色：pink（可选：green、red、blue、black、white、purple、yellow）"},
      {{"--render", out}, kExitUsage, "--render 需要给出文件夹"},
      {{"--render", out, "--layer", "GTS", board}, kExitError, "文件夹中没有找到图层：GTS"},
      {{"--render", out, dir / "nowhere"}, kExitError, "文件夹中没有识别出可以画出的图层"},
      {{"--render", out, "--width", "20000", board}, kExitError, "图片太大：20000 x 12079 像素"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const Outcome o = Cli(dir, c.args);
    EXPECT_EQ(o.status, c.status);
    EXPECT_NE(o.err.find(c.said), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
  }
}

}  // namespace
