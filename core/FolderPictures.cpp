#include "core/FolderPictures.h"

#include <algorithm>

#include "artwork/ExcellonReader.h"
#include "artwork/GerberReader.h"
#include "artwork/LayerPicture.h"
#include "core/FolderPixels.h"
#include "layers/Recognise.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

using layers::FunctionKind;

namespace {

artwork::Artwork ReadFile(const TFolderLayerFiles& files, const std::string& name, layers::FileKind kind) {
  const std::string bytes = platform::ReadWholeFile(files.folder + name);
  return kind == layers::FileKind::Excellon ? artwork::ReadExcellon(bytes, name) : artwork::ReadGerber(bytes, name);
}

// Reads into `into`; a failure raises, or becomes a line of *failures when they are kept.
template <typename Store>
void ReadInto(const TFolderLayerFiles& files, const std::string& name, layers::FileKind kind,
              std::vector<std::string>* failures, Store into) {
  if (failures == nullptr) {
    into(ReadFile(files, name, kind));
    return;
  }
  try {
    into(ReadFile(files, name, kind));
  } catch (const Exception& e) {
    failures->push_back(ReadFailureLine(name, e.what()));
  }
}

}  // namespace

std::string NothingToDrawMessage(const std::string& folder) {
  return "文件夹中没有识别出可以画出的图层：" + folder;
}

std::string ReadFailureLine(const std::string& name, const std::string& message) {
  const std::string line = message.find(name) == std::string::npos ? name + "：" + message : message;
  return "读不出图形：" + line;
}

TFolderArtwork::TFolderArtwork(const TFolderLayerFiles& files, std::vector<std::string>* failures) {
  for (const auto& [kind, name] : files.board) {
    ReadInto(files, name, layers::FileKind::Gerber, failures,
             [this, kind = kind](artwork::Artwork read) { board_.emplace(kind, std::move(read)); });
  }
  for (const std::string& name : files.drills) {
    ReadInto(files, name, layers::FileKind::Excellon, failures,
             [this](artwork::Artwork read) { drills_.push_back(std::move(read)); });
  }
}

artwork::BoardLayers TFolderArtwork::Layers() const {
  auto layer = [this](FunctionKind kind) -> const artwork::Artwork* {
    const auto it = board_.find(kind);
    return it == board_.end() ? nullptr : &it->second;
  };
  artwork::BoardLayers board;
  board.outline = layer(FunctionKind::Outline);
  board.topCopper = layer(FunctionKind::TopCopper);
  board.bottomCopper = layer(FunctionKind::BottomCopper);
  board.topMask = layer(FunctionKind::TopMask);
  board.bottomMask = layer(FunctionKind::BottomMask);
  board.topSilk = layer(FunctionKind::TopSilk);
  board.bottomSilk = layer(FunctionKind::BottomSilk);
  for (const artwork::Artwork& drill : drills_) board.drills.push_back(&drill);
  return board;
}

artwork::Artwork ReadFolderLayer(const TFolderLayerFiles& files, const layers::RecognisedFile& file) {
  return ReadFile(files, file.name,
                  file.kind == layers::FileKind::Excellon ? layers::FileKind::Excellon : layers::FileKind::Gerber);
}

std::vector<uint8_t> FolderBoardPng(const std::string& folder, artwork::BoardSide side,
                                    int widthPixels, const artwork::BoardColours& colours) {
  const TFolderLayerFiles files = PickFolderLayerFiles(folder, layers::RecogniseFolder(folder));
  if (files.board.empty()) throw Exception(NothingToDrawMessage(folder));
  const TFolderArtwork read(files, nullptr);
  return artwork::RenderBoardPng(read.Layers(), side, widthPixels, colours);
}

namespace {

// The folder recognised for a layer named by name. A file of that exact name needs only
// its own kind, which its content alone decides: recognising just it spares reading the
// head and tail of every other file of the folder, which on a folder of many files costs
// more than drawing a small layer. Any other name is a layer code, which needs them all.
TFolderLayerFiles FilesForLayerNamed(const std::string& folder, const std::string& name) {
  std::vector<platform::DirEntry> listing;
  try {
    listing = platform::ListFolder(platform::IncludeTrailingDelimiter(folder));
  } catch (const Exception&) {
    // Recognition below finds no files in a folder it cannot list, and says so.
  }
  const auto named = std::find_if(listing.begin(), listing.end(),
                                  [&](const platform::DirEntry& entry) { return entry.name == name; });
  if (named != listing.end() && named->IsPlainFile()) {
    return PickFolderLayerFiles(folder, layers::RecogniseFolder(folder, {*named}));
  }
  return PickFolderLayerFiles(folder, layers::RecogniseFolder(folder, listing));
}

}  // namespace

std::vector<uint8_t> FolderLayerPng(const std::string& folder, const std::string& name, double dpi) {
  const TFolderLayerFiles files = FilesForLayerNamed(folder, name);
  const layers::RecognisedFile* file = LayerFileNamed(files, name);
  if (!file) throw Exception("文件夹中没有找到图层：" + name);
  return artwork::RenderLayerPng(ReadFolderLayer(files, *file), dpi);
}

std::vector<uint8_t> FolderBoardPngInMask(const std::string& folder, bool fromBelow, int widthPixels,
                                          std::string_view mask) {
  const artwork::MaskColour colour = artwork::MaskColourNamed(mask).value_or(artwork::MaskColour::Green);
  return FolderBoardPng(folder, fromBelow ? artwork::BoardSide::Bottom : artwork::BoardSide::Top, widthPixels,
                        artwork::ColoursOf(colour));
}
