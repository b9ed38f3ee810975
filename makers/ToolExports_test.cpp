// Focus: export folders of five board tools, recognised from their bytes as a user's folder
// would be, named for JLCPCB exactly as its help pages ask; the board name comes from the
// files where they share a stem.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "layers/Recognise.h"
#include "makers/BoardName.h"
#include "makers/MakerPlan.h"
#include "makers/ProfileCatalog.h"
#include "platform/testing/TempDir.h"

namespace {

const std::map<std::string, std::vector<unsigned char>> kExports = {
#include "ToolExports.inc"
};

// The fixture's files ("=== name | function" opens each) written into dir/tool.
std::string WriteExport(const platform::testing::TempDir& dir, const std::string& tool) {
  const std::vector<unsigned char>& bytes = kExports.at(tool);
  const std::string text(bytes.begin(), bytes.end());
  std::string name, content;
  auto flush = [&] {
    if (!name.empty()) dir.Write(tool + "/" + name, content);
  };
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.rfind("=== ", 0) == 0) {
      flush();
      name = line.substr(4, line.find(" | ") == std::string::npos ? std::string::npos : line.find(" | ") - 4);
      content.clear();
    } else if (!name.empty()) {
      content += line + "\n";
    }
  }
  flush();
  return dir / (tool + "/");
}

TEST(ToolExports, EachToolsExportIsNamedForJlcpcb) {
  const makers::ProfileCatalog catalog = makers::LoadProfiles("");
  const makers::MakerProfile& jlc = *catalog.Find("jlcpcb");
  struct Case {
    std::string tool;
    std::optional<std::string> board;
    std::vector<std::string> names;  // sorted
    std::vector<std::string> warnings;
  } cases[] = {
      {"altium", "Board",
       {"Board-NPTH.DRL", "Board-PTH.DRL", "Board.G1", "Board.G2", "Board.GBL", "Board.GBO", "Board.GBS", "Board.GKO",
        "Board.GTL", "Board.GTO", "Board.GTS"},
       {"嘉立创不收底层锡膏：Board.GBP", "嘉立创不收顶层锡膏：Board.GTP"}},
      {"diptrace", "Sensor",
       {"Sensor.DRL", "Sensor.G1", "Sensor.G2", "Sensor.GBL", "Sensor.GBO", "Sensor.GBS", "Sensor.GKO", "Sensor.GTL",
        "Sensor.GTO", "Sensor.GTS"},
       {"嘉立创不收底层锡膏：Sensor_BottomPaste.gbr", "嘉立创不收顶层锡膏：Sensor_TopPaste.gbr"}},
      {"eagle9", std::nullopt,
       {"b.DRL", "b.G1", "b.G2", "b.GBL", "b.GBO", "b.GBS", "b.GKO", "b.GTL", "b.GTO", "b.GTS"},
       {"嘉立创不收底层锡膏：solderpaste_bottom.gbr", "嘉立创不收顶层锡膏：solderpaste_top.gbr"}},
      {"kicad4", "sensor",
       {"sensor-NPTH.DRL", "sensor-PTH.DRL", "sensor.G1", "sensor.G2", "sensor.GBL", "sensor.GBO", "sensor.GBS",
        "sensor.GKO", "sensor.GTL", "sensor.GTO", "sensor.GTS"},
       {"嘉立创不收底层锡膏：sensor-B.Paste.gbr", "嘉立创不收顶层锡膏：sensor-F.Paste.gbr"}},
      // EasyEDA drills vias in a plated file of their own: both plated files go merged into
      // the one plated name.
      {"easyeda", std::nullopt,
       {"b-NPTH.DRL", "b-PTH.DRL", "b-PTH.DRL", "b.G1", "b.G2", "b.GBL", "b.GBO", "b.GBS", "b.GKO", "b.GTL", "b.GTO",
        "b.GTS"},
       {"嘉立创不收底层锡膏：Gerber_BottomPasteMaskLayer.GBP", "嘉立创不收顶层锡膏：Gerber_TopPasteMaskLayer.GTP"}},
  };
  platform::testing::TempDir dir;
  for (const Case& c : cases) {
    const std::vector<layers::RecognisedFile> files = layers::RecogniseFolder(WriteExport(dir, c.tool));
    EXPECT_EQ(makers::BoardNameOf(files), c.board) << c.tool;
    const makers::MakerPlan plan = makers::PlanForMaker(jlc, files, c.board.value_or("b"), {});
    std::vector<std::string> names;
    for (const makers::PlannedFile& f : plan.files)
      if (!f.archiveName.empty()) names.push_back(f.archiveName);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << c.tool;
    EXPECT_EQ(plan.warnings, c.warnings) << c.tool;
  }
}

}  // namespace
