// The focus of this file is the layer name of the %IN and %LN parameters: read with the
// tables of the file names, trusted above the file name, never believed where it
// disagrees with the name or with another such parameter.
#include "layers/NameParameter.h"

#include <gtest/gtest.h>

#include <string>

#include "layers/Recognise.h"
#include "layers/testing/BoardHeads.h"

namespace layers {
namespace {

std::string Gerber(const std::string& parameters) {
  return "G04 some CAM*\n%FSLAX25Y25*%\n%MOIN*%\n" + parameters + "%ADD10C,0.0100*%\nD10*\nX0Y0D02*\nM02*\n";
}

TEST(NameParameter, DecidesAboveTheFileNameAndNeverAgainstIt) {
  const struct {
    const char* name;
    std::string head;
    const char* function;
    const char* evidence;
  } cases[] = {
      {"board.gbr", Gerber("%INTop Copper*%\n"), "top copper", "Gerber name parameter %INTop Copper*%"},
      {"board.gbr", Gerber("%INSoldermask Bottom*%\n"), "bottom mask", "Gerber name parameter %INSoldermask Bottom*%"},
      {"board.gbr", Gerber("%IN21=Placementprinttop(X.PosiTop)*%\n"), "top silk",
       "Gerber name parameter %IN21=Placementprinttop(X.PosiTop)*%"},
      {"board.gbr", Gerber("%LNTOPMASK*%\n"), "top mask", "Gerber name parameter %LNTOPMASK*%"},
      {"board.GTL", Gerber("%INTop Copper*%\n"), "top copper", "Gerber name parameter %INTop Copper*%"},
      // A drawing word in the parameter makes the file no layer, whatever its name says.
      {"LED.gbl", Gerber("%LNBOTTOM_VIRTUAL_ASSY_NONE*%\n"), "unknown",
       "Gerber name parameter %LNBOTTOM_VIRTUAL_ASSY_NONE*% of a file that is no layer"},
      // The parameter and the name name different layers: neither is believed.
      {"board-B_Cu.gbr", Gerber("%INTop Copper*%\n"), "unknown",
       "Gerber name parameter %INTop Copper*% contradicts the file name board-B_Cu.gbr"},
      {"board-F_Fab.gbr", Gerber("%INTop Copper*%\n"), "unknown",
       "Gerber name parameter %INTop Copper*% contradicts the file name board-F_Fab.gbr"},
      {"board.gbr", Gerber("%INTop Copper*%\n%LNSoldermask Top*%\n"), "unknown",
       "Gerber name parameters %INTop Copper*% and %LNSoldermask Top*% disagree"},
      // A side alone names the copper only where gEDA pcb names its layer groups so; other
      // tools name a mask or a print after its side.
      {"board.gbr", layers::testing::GEda("top"), "top copper", "Gerber name parameter %LNTOP*%"},
      {"board.GTO", Gerber("%LNTOP*%\n"), "top silk", "file name: Protel extension .GTO"},
      {"board.gbr", Gerber("%INBOTTOM*%\n"), "unknown", ""},
      // Names the tables do not hold, or hold only with words around them, say nothing.
      {"board.GBL", Gerber("%LNGROUP2*%\n%LNTOP_COPPER_NONE_3*%\n%INPCB1*%\n"), "bottom copper",
       "file name: Protel extension .GBL"},
      {"board.GBL", Gerber("G04 %LNTOP*% in a comment*\n"), "bottom copper", "file name: Protel extension .GBL"},
  };
  for (const auto& c : cases) {
    const RecognisedFile file = RecogniseContent(c.name, c.head, "", {}, {});
    EXPECT_EQ(FunctionName(file.function), c.function) << c.name << " " << c.head;
    EXPECT_EQ(EvidenceText(file.evidence), c.evidence) << c.name << " " << c.head;
  }
}

TEST(NameParameter, AttributesOfTheToolBeatNameParametersAndDrawingWordsInTheName) {
  const std::string x2 = layers::testing::KiCadX2("Copper,L1,Top");
  const RecognisedFile byX2 = RecogniseContent("assy_top.gbr", x2, "", {}, {});
  EXPECT_EQ(FunctionName(byX2.function), "top copper");
  EXPECT_EQ(EvidenceText(byX2.evidence), "X2 attribute %TF.FileFunction,Copper,L1,Top*%");
  const std::string withParameter = "%TF.FileFunction,Soldermask,Top*%\n" + Gerber("%INTop Copper*%\n");
  EXPECT_EQ(FunctionName(RecogniseContent("b.gbr", withParameter, "", {}, {}).function), "top mask");
}

TEST(NameParameter, BoundedOnAnyBytes) {
  EXPECT_FALSE(FindingFromNameParameters("%IN", "b.gbr", std::nullopt, BoardTool::Unknown));
  EXPECT_FALSE(FindingFromNameParameters("%IN" + std::string(100000, 'x') + "*%", "b.gbr", std::nullopt,
                                         BoardTool::Unknown));
  EXPECT_FALSE(FindingFromNameParameters("%IN(X.*%%LN(X.)*%", "b.gbr", std::nullopt, BoardTool::Unknown));
  // A parameter far beyond the header is not looked for.
  EXPECT_FALSE(FindingFromNameParameters(std::string(20000, '\n') + "%INTop Copper*%", "b.gbr", std::nullopt,
                                         BoardTool::Unknown));
}

}  // namespace
}  // namespace layers
