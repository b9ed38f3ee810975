// The pictures of a board folder: recognition picks the file of each layer, the Gerber
// reader reads it and artwork draws it, as a board seen from one side or as one layer black
// on white. Shared by tavelo-cli --render and the windows (through core/FolderPixels.h).
// Failures raise Exception with a Chinese message (a layer not found, a file the reader
// cannot read).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "artwork/BoardPicture.h"
#include "core/FolderLayerFiles.h"
#include "core/MechanicalOutline.h"

// The board of folder seen from side, widthPixels wide, as PNG bytes, with the holes of
// every drill file. Layers recognition does not find are left out; a folder with none of
// them raises Exception.
std::vector<uint8_t> FolderBoardPng(const std::string& folder, artwork::BoardSide side,
                                    int widthPixels,
                                    const artwork::BoardColours& colours = artwork::ColoursOf());

// One layer of folder at dpi, framed as gerbv frames it, as PNG bytes. name is a file of
// the folder, or a layer code (GTL, gbs, ...) naming the file recognised as that layer, or
// a path to a file anywhere.
// The same for front ends, which speak of colours by name: the side seen from below when
// fromBelow, the mask in the colour named (a name of core/PictureColours.h; green when it
// is none of them), with a gold finish.
std::vector<uint8_t> FolderBoardPngInMask(const std::string& folder, bool fromBelow, int widthPixels,
                                          std::string_view mask);

std::vector<uint8_t> FolderLayerPng(const std::string& folder, const std::string& name, double dpi);

// "文件夹中没有识别出可以画出的图层：" + folder: no outline, copper, mask or silk file.
std::string NothingToDrawMessage(const std::string& folder);

// The picked board and drill files read into artwork, in a fixed order (the board's
// functions in their order, then the drills), so the first failure is always the same.
class TFolderArtwork {
 public:
  // With failures null, a file the reader refuses raises its Exception; else the file is
  // left out and its ReadFailureLine (core/FolderPixels.h) is added to *failures. Once stop
  // is requested, raises artwork::DrawingStopped whether failures are kept or not.
  TFolderArtwork(const TFolderLayerFiles& files, std::vector<std::string>* failures,
                 const std::stop_token& stop = {});
  TFolderArtwork(const TFolderArtwork&) = delete;  // Layers() points into it
  TFolderArtwork& operator=(const TFolderArtwork&) = delete;

  // Pointers into this object, valid while it lives.
  artwork::BoardLayers Layers() const;
  bool Empty() const { return board_.empty(); }  // no outline, copper, mask or silk read

 private:
  std::map<layers::FunctionKind, artwork::Artwork> board_;
  std::vector<artwork::Artwork> drills_;
  std::optional<TOutlineStandIn> outlineStandIn_;  // only where the folder has no outline layer
};

// One recognised file of the folder read as its kind (Excellon or Gerber).
artwork::Artwork ReadFolderLayer(const TFolderLayerFiles& files, const layers::RecognisedFile& file,
                                 const std::stop_token& stop = {});
