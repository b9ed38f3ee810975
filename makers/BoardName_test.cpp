// Focus: the board name taken from the stem the layer files share.
#include <gtest/gtest.h>

#include "makers/BoardName.h"

namespace {

using layers::FunctionKind;

layers::RecognisedFile File(const std::string& name, FunctionKind kind) {
  layers::RecognisedFile f;
  f.name = name;
  f.function = {kind, 0};
  return f;
}

TEST(BoardName, IsTheStemTheLayerFilesShare) {
  const FunctionKind top = FunctionKind::TopCopper, drill = FunctionKind::Drill, none = FunctionKind::Unknown;
  struct Case {
    std::vector<layers::RecognisedFile> files;
    std::optional<std::string> board;
  } cases[] = {
      {{File("board-F_Cu.gbr", top), File("board-B_Cu.gbr", top), File("board.drl", drill)}, "board"},
      {{File("amp.GTL", top), File("amp.GBL", top), File("amp.TXT", drill), File("README.txt", none)}, "amp"},
      {{File("amp.GTL", top)}, "amp"},
      {{File("my board_top.gbr", top), File("my board_bottom.gbr", top)}, "my board"},
      {{File("amp1.GTL", top), File("amp2.GBL", top)}, std::nullopt},  // "amp" is no whole word of both
      {{File("Gerber_TopLayer.GTL", top), File("Drill_PTH_Through.DRL", drill)}, std::nullopt},
      {{File("copper_top.gbr", top), File("profile.gbr", top)}, std::nullopt},
      {{File("notes.txt", none)}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string names;
    for (const auto& f : c.files) names += f.name + " ";
    EXPECT_EQ(makers::BoardNameOf(c.files), c.board) << names;
  }
}

}  // namespace
