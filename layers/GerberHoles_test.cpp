// The focus of this file is telling holes written as Gerber from a layer: round flashes only,
// in a file named like a drill file, and what makes a file more than that.
#include "layers/GerberHoles.h"

#include <gtest/gtest.h>

#include <string>

namespace layers {
namespace {

const std::string kHeader = "G04 Drill data as Gerber*\n%FSLAX24Y24*%\n%MOIN*%\n";

// Upverter's drill in Gerber form: one round aperture per hole size, each hole one flash.
const std::string kHoles = kHeader + "%ADD10C,0.0120*%\n%ADD11C,0.0400*%\nD10*\nX1000Y1000D03*\nX2000Y1000D03*\n"
                                     "D11*\nX3000Y3000D03*\nM02*\n";

TEST(FindingFromGerberHoles, RoundFlashesOnlyInADrillNamedFileAreHoles) {
  struct Case {
    const char* label;
    const char* name;
    std::string content;
    bool holes;
  };
  const Case cases[] = {
      {"Upverter .xln", "board.xln", kHoles, true},
      {"drill word in the name", "Drill_PTH_Through.gbr", kHoles, true},
      {"operations without leading zeros, several to a line", "board.drl",
       kHeader + "%ADD10C,0.8*%\nD10*X1Y1D3*X2Y2D3*\nM02*\n", true},
      {"a comment and an attribute that hold D01", "board.drl",
       kHeader + "G04 no D01*\n%TO.C,D1*%\n%ADD10C,0.8*%\nD10*\nX1Y1D03*\n%TD*%\nM02*\n", true},
      // The same content under a layer's name: pads only, as a paste layer may be.
      {"a layer's name", "board.GTP", kHoles, false},
      {"a drawn line", "board.xln", kHeader + "%ADD10C,0.8*%\nD10*\nX1Y1D03*\nX1Y1D02*\nX5Y1D01*\nM02*\n", false},
      {"a rectangular aperture", "board.xln", kHeader + "%ADD10C,0.8*%\n%ADD11R,1X1*%\nD10*\nX1Y1D03*\nM02*\n", false},
      {"a region", "board.xln", kHeader + "%ADD10C,0.8*%\nD10*\nX1Y1D03*\nG36*\nX0Y0D02*\nX1Y0D01*\nG37*\nM02*\n", false},
      {"nothing flashed", "board.xln", kHeader + "%ADD10C,0.8*%\nM02*\n", false},
  };
  for (const Case& c : cases) {
    const MaybeFinding finding = FindingFromGerberHoles(c.name, c.content, "");
    ASSERT_EQ(finding.has_value(), c.holes) << c.label;
    if (!finding) continue;
    EXPECT_FALSE(finding->function.IsKnown()) << c.label;
    EXPECT_EQ(EvidenceText(finding->evidence),
              "holes in Gerber form: only round flashes, in a file named like a drill file (" + std::string(c.name) + ")")
        << c.label;
  }
}

TEST(FindingFromGerberHoles, ADrawingInTheTailIsSeen) {
  EXPECT_TRUE(FindingFromGerberHoles("board.xln", kHoles, "X9Y9D03*\nM02*\n"));
  EXPECT_FALSE(FindingFromGerberHoles("board.xln", kHoles, "X9Y9D02*\nX9Y1D01*\nM02*\n"));
}

}  // namespace
}  // namespace layers
