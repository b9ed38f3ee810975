// The focus of this file is how a folder's layers are read for its pictures: read on two
// threads yet failing in the one fixed order, and a layer named by its file found without
// recognising the rest of the folder.
#include "core/FolderPictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layers/Recognise.h"
#include "platform/Exception.h"
#include "platform/testing/TempDir.h"

namespace {

using platform::testing::TempDir;

const char kOutline[] =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.100000*%\nD10*\nX0Y0D02*\nX40000000Y0D01*\n"
    "X40000000Y30000000D01*\nX0Y30000000D01*\nX0Y0D01*\nM02*\n";
const char kCopper[] =
    "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.250000*%\n%ADD11C,1.500000*%\nD10*\nX5000000Y5000000D02*\n"
    "X35000000Y5000000D01*\nD11*\nX5000000Y25000000D03*\nM02*\n";
// Line 4 flashes an aperture never defined.
const char kBrokenGerber[] = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.250000*%\nD12*\nX0Y0D03*\nM02*\n";
const char kDrill[] = "M48\nMETRIC\nT1C0.800\n%\nT1\nX5.0Y10.0\nX10.0Y10.0\nM30\n";
// Line 7 holds a byte no Excellon statement may.
const char kBrokenDrill[] = "M48\nMETRIC\nT1C0.800\n%\nT1\nX5.0Y10.0\nX1\xFF.0Y10.0\nM30\n";

std::string WriteBoard(TempDir& dir, const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string folder = dir.MakeDir("board");
  for (const auto& [name, bytes] : files) dir.Write("board/" + name, bytes);
  return folder;
}

bool Names(const std::string& line, const std::string& name) { return line.find(name) != std::string::npos; }

TEST(FolderArtwork, FailuresComeInTheFixedOrderHoweverTheThreadsTakeTheFiles) {
  TempDir dir;
  const std::string folder =
      WriteBoard(dir, {{"board.GKO", kOutline}, {"board.GTL", kBrokenGerber}, {"board.GBL", kBrokenGerber},
                       {"board.GTO", kCopper}, {"board-NPTH.drl", kBrokenDrill}, {"board-PTH.drl", kDrill}});
  const TFolderLayerFiles files = PickFolderLayerFiles(folder, layers::RecogniseFolder(folder));
  ASSERT_EQ(files.board.size(), 4u);
  ASSERT_EQ(files.drills.size(), 2u);
  // The board's files in the order of their functions, then the drill files.
  std::vector<std::string> broken;
  for (const auto& [kind, name] : files.board) {
    if (name == "board.GTL" || name == "board.GBL") broken.push_back(name);
  }
  broken.push_back("board-NPTH.drl");
  // Many times over, so that the two threads meet the files in different orders.
  for (int round = 0; round < 20; ++round) {
    std::vector<std::string> failures;
    const TFolderArtwork read(files, &failures);
    ASSERT_EQ(failures.size(), broken.size());
    for (size_t i = 0; i < broken.size(); ++i) EXPECT_TRUE(Names(failures[i], broken[i])) << failures[i];
    const artwork::BoardLayers layers = read.Layers();
    EXPECT_NE(layers.outline, nullptr);
    EXPECT_NE(layers.topSilk, nullptr);
    EXPECT_EQ(layers.topCopper, nullptr);
    EXPECT_EQ(layers.drills.size(), 1u);
    try {
      const TFolderArtwork raising(files, nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_TRUE(Names(e.what(), broken.front())) << e.what();
    }
  }
}

TEST(FolderLayerPng, AFileNamedIsTheLayerItsCodeNames) {
  TempDir dir;
  const std::string folder = WriteBoard(dir, {{"board.GKO", kOutline}, {"board.GTL", kCopper},
                                              {"board.GBL", kBrokenGerber}, {"board.TXT", kDrill}});
  // Named by file, only that file is recognised; by code, the whole folder: the same file,
  // read as the same kind (the drill file as Excellon, though its name says nothing).
  EXPECT_EQ(FolderLayerPng(folder, "board.GTL", 100), FolderLayerPng(folder, "GTL", 100));
  EXPECT_EQ(FolderLayerPng(folder, "board.TXT", 100), FolderLayerPng(folder, "TXT", 100));
  EXPECT_THROW(FolderLayerPng(folder, "board.GBL", 100), Exception);
  EXPECT_THROW(FolderLayerPng(folder, "board.gtl", 100), Exception);  // names are exact
  EXPECT_THROW(FolderLayerPng(folder, "missing.GTL", 100), Exception);
}

}  // namespace
