// The focus of this file is telling the tool that wrote a file from its header, and not
// from drawing data or comments further down.
#include "layers/GeneratingTool.h"

#include <gtest/gtest.h>

#include <string>

namespace layers {
namespace {

TEST(GeneratingTool, NamedByTheHeader) {
  const struct {
    const char* head;
    BoardTool tool;
  } cases[] = {
      {"G04 DipTrace 4.3.0.5*\n%MOIN*%\n", BoardTool::DipTrace},
      {"G04 EAGLE Gerber RS-274X export*\nG75*\n", BoardTool::Eagle},
      {"%TF.GenerationSoftware,Autodesk,EAGLE,9.6.2*%\n", BoardTool::Eagle},
      {"%TF.GenerationSoftware,KiCad,Pcbnew,6.0.11*%\n", BoardTool::KiCad},
      {"G04 #@! TF.GenerationSoftware,KiCad,Pcbnew,5.1.9*\n", BoardTool::KiCad},
      {"G04 Mentor Graphics Xpedition*\n", BoardTool::Mentor},
      {"G04 FAB 3000 Gerber export*\n", BoardTool::CamTool},
      {"G04 File Origin:\tCadence Allegro 17.2-S051*\n", BoardTool::Allegro},
      {"G04 File Origin: some plotter*\n", BoardTool::Unknown},
      {"G04 Layer: TopLayer*\nG04 EasyEDA v6.5.22, 2023-03-06*\n", BoardTool::EasyEda},
      {"G04 Creator: pcb-rnd 3.0.6 *\n", BoardTool::GEda},
      {"G04 MADE WITH FRITZING*\n", BoardTool::Fritzing},
      {"%FSLAX25Y25*%\n%MOIN*%\n%IN21=Placementprinttop(X.PosiTop)*%\n", BoardTool::Target3001},
      {"%INTop Copper*%\n", BoardTool::Unknown},
      {"G04*\nG04 Layer_Color=255*\n%FSLAX25Y25*%\n", BoardTool::Unknown},
      {"", BoardTool::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneratingTool(c.head), c.tool) << c.head;
}

TEST(GeneratingTool, OnlyTheFirstLinesCount) {
  std::string head = "%FSLAX25Y25*%\n";
  for (int i = 0; i < 100; ++i) head.append("X").append(std::to_string(i)).append("Y0D01*\n");
  EXPECT_EQ(GeneratingTool(head + "G04 DipTrace 4.3*\n"), BoardTool::Unknown);
}

}  // namespace
}  // namespace layers
