// Focus: a stop requested before a reading or drawing begins ends it with DrawingStopped and
// no result, in each reader and in each picture; and a token nobody stops changes nothing.
#include "artwork/DrawingStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "artwork/BoardPicture.h"
#include "artwork/ExcellonReader.h"
#include "artwork/GerberReader.h"
#include "artwork/LayerPicture.h"

namespace artwork {
namespace {

// Far more statements than lie between two looks at the token.
std::string ManyFlashes(int count) {
  std::string text = "%FSLAX24Y24*%\n%MOMM*%\n%ADD10C,0.5*%\nD10*\n";
  // Appended piece by piece: MinGW's g++ warns (-Wrestrict) on a sum that starts with a literal.
  for (int i = 0; i < count; ++i) {
    text.append("X").append(std::to_string(i % 500 * 1000)).append("Y").append(std::to_string(i / 500 * 1000));
    text.append("D03*\n");
  }
  return text + "M02*\n";
}

std::string ManyHoles(int count) {
  std::string text = "M48\nMETRIC,TZ\nT1C0.8\n%\nT1\n";
  for (int i = 0; i < count; ++i) {
    text.append("X").append(std::to_string(i % 100)).append(".0Y").append(std::to_string(i / 100)).append(".0\n");
  }
  return text + "M30\n";
}

struct StopCase {
  const char* what;
  std::function<void(const std::stop_token&)> run;
};

TEST(DrawingStop, AStopAskedBeforeItBeginsEndsEveryReadingAndDrawingWithoutAResult) {
  const std::string gerber = ManyFlashes(5000), drill = ManyHoles(5000);
  const Artwork copper = ReadGerber(gerber, "t.gbr"), holes = ReadExcellon(drill, "t.drl");
  BoardLayers board;
  board.topCopper = &copper;
  board.drills = {&holes};
  const StopCase cases[] = {
      {"gerber", [&](const std::stop_token& s) { ReadGerber(gerber, "t.gbr", kGeometryBudgetBytes, s); }},
      {"excellon", [&](const std::stop_token& s) { ReadExcellon(drill, "t.drl", kGeometryBudgetBytes, s); }},
      {"layer", [&](const std::stop_token& s) { RenderLayer(copper, 100, s); }},
      {"holes", [&](const std::stop_token& s) { RenderLayer(holes, 100, s); }},
      {"board top", [&](const std::stop_token& s) { DrawBoard(board, BoardSide::Top, 400, ColoursOf(), s); }},
      {"board bottom", [&](const std::stop_token& s) { DrawBoard(board, BoardSide::Bottom, 400, ColoursOf(), s); }},
  };
  for (const StopCase& c : cases) {
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(c.run(stopped.get_token()), DrawingStopped) << c.what;
    const std::stop_source running;  // never stopped: the work is done as without a token
    EXPECT_NO_THROW(c.run(running.get_token())) << c.what;
  }
}

TEST(DrawingStop, ATokenNobodyStopsDrawsTheSamePixels) {
  const Artwork copper = ReadGerber(ManyFlashes(2000), "t.gbr");
  const std::stop_source running;
  EXPECT_EQ(RenderLayer(copper, 50, running.get_token()).Pixels(), RenderLayer(copper, 50).Pixels());
  BoardLayers board;
  board.topCopper = &copper;
  EXPECT_EQ(DrawBoard(board, BoardSide::Bottom, 300, ColoursOf(), running.get_token()).rgb,
            DrawBoard(board, BoardSide::Bottom, 300).rgb);
}

}  // namespace
}  // namespace artwork
