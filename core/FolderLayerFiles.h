// Which file of a board folder each picture is drawn from, picked once from the folder's
// recognised files: the first Gerber file of each function the board picture draws, every
// drill file, and the file a layer name or code stands for.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "layers/Recognise.h"

struct TFolderLayerFiles {
  std::string folder;  // ending in the path delimiter
  std::vector<layers::RecognisedFile> files;
  // The Gerber file of each function the board picture draws (outline, copper, mask, silk).
  std::map<layers::FunctionKind, std::string> board;
  // Every drill file: plated and non-plated holes all go through the board.
  std::vector<std::string> drills;
};

TFolderLayerFiles PickFolderLayerFiles(const std::string& folder, std::vector<layers::RecognisedFile> files);

// The file name gives the layer: the file itself, else the file recognised for the layer
// code (GTL, gbs, ...), the likeliest candidate first. Null when neither is there.
const layers::RecognisedFile* LayerFileNamed(const TFolderLayerFiles& files, const std::string& name);
