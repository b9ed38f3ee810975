#include "core/testing/DrawableBoard.h"

#include "core/LayerCodes.h"
#include "platform/Paths.h"

namespace core::testing {

namespace {

const char kHead[] = "%FSLAX46Y46*%\n%MOMM*%\n";
const char kOutline[] =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX40000000Y0D01*\n"
    "X40000000Y30000000D01*\nX0Y30000000D01*\nX0Y0D01*\nM02*\n";

std::string Folder(const platform::testing::TempDir& dir, const std::string& name) {
  return dir.MakeDir(name) + platform::kPathDelim;
}

}  // namespace

std::string WriteDrawableBoard(const platform::testing::TempDir& dir, const std::string& name) {
  const std::string board = Folder(dir, name);
  dir.Write(name + "/board.GKO", kOutline);
  dir.Write(name + "/board.GTL", std::string(kHead) +
                                     "%ADD10C,0.500000*%\n%ADD11C,2.000000*%\nD10*\nX5000000Y5000000D02*\n"
                                     "X35000000Y5000000D01*\nD11*\nX5000000Y25000000D03*\nX35000000Y20000000D03*\nM02*\n");
  dir.Write(name + "/board.GBL", std::string(kHead) +
                                     "%ADD10C,1.000000*%\nD10*\nX5000000Y25000000D02*\nX35000000Y25000000D01*\nM02*\n");
  dir.Write(name + "/board.GTS", std::string(kHead) +
                                     "%ADD11C,2.400000*%\nD11*\nX5000000Y25000000D03*\nX35000000Y20000000D03*\nM02*\n");
  dir.Write(name + "/board.GTO", std::string(kHead) +
                                     "%ADD10C,0.200000*%\nD10*\nX10000000Y15000000D02*\nX30000000Y15000000D01*\nM02*\n");
  dir.Write(name + "/board.TXT", "M48\nMETRIC\nT1C1.000\n%\nT1\nX5.0Y25.0\nX35.0Y20.0\nM30\n");
  return board;
}

std::string WriteLargeBoard(const platform::testing::TempDir& dir, const std::string& name, size_t bytes) {
  const std::string board = Folder(dir, name);
  dir.Write(name + "/large.GKO", kOutline);
  std::string copper = std::string(kHead) + "%ADD10C,0.200000*%\nD10*\n";
  // A zigzag of short tracks across the board, row after row.
  for (long step = 0; copper.size() < bytes; ++step) {
    const long x = 1000000 + (step % 380) * 100000, y = 1000000 + (step / 380 % 280) * 100000;
    copper.append("X").append(std::to_string(x)).append("Y").append(std::to_string(y));
    copper.append(step % 2 == 0 ? "D02*\n" : "D01*\n");
  }
  copper += "M02*\n";
  dir.Write(name + "/large.GTL", copper);
  return board;
}

TLayerPreview PreviewAllTicked(const std::string& folder) {
  TExecuteRequest request;
  request.folder = folder;
  request.ticked.fill(true);
  return PreviewLayers(request);
}

int LayerRowOf(const std::string& code) {
  for (size_t i = 0; i < kLayerCodes.size(); ++i) {
    if (code == kLayerCodes[i].code) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace core::testing
