// The pictures of a board folder: recognition picks the file of each layer, the Gerber
// reader reads it and artwork draws it, as a board seen from one side or as one layer black
// on white. Shared by tavelo-cli --render and the windows. Failures raise Exception with a
// Chinese message (a layer not found, a file the reader cannot read).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artwork/BoardPicture.h"

// The board of folder seen from side, widthPixels wide, as PNG bytes, with the holes of
// every drill file. Layers recognition does not find are left out; a folder with none of
// them raises Exception.
std::vector<uint8_t> FolderBoardPng(const std::string& folder, artwork::BoardSide side,
                                    int widthPixels,
                                    const artwork::BoardColours& colours = artwork::ColoursOf());

// One layer of folder at dpi, framed as gerbv frames it, as PNG bytes. name is a file of
// the folder, or a layer code (GTL, gbs, ...) naming the file recognised as that layer.
std::vector<uint8_t> FolderLayerPng(const std::string& folder, const std::string& name, double dpi);
