#include "core/FolderPictures.h"

#include <map>

#include "artwork/ExcellonReader.h"
#include "artwork/GerberReader.h"
#include "artwork/LayerPicture.h"
#include "layers/LayerCodes.h"
#include "layers/Recognise.h"
#include "platform/Ascii.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/Paths.h"

namespace {

using layers::FunctionKind;

artwork::Artwork ReadGerberFile(const std::string& folder, const std::string& name) {
  const std::string path = platform::IncludeTrailingDelimiter(folder) + name;
  return artwork::ReadGerber(platform::ReadWholeFile(path), name);
}

// Every drill file of the folder: plated and non-plated holes all go through the board.
std::vector<std::string> DrillFiles(const std::vector<layers::RecognisedFile>& files) {
  std::vector<std::string> drills;
  for (const layers::RecognisedFile& f : files) {
    if (f.kind == layers::FileKind::Excellon) drills.push_back(f.name);
  }
  return drills;
}

// The first Gerber file recognised as each function the board picture draws.
std::map<FunctionKind, std::string> BoardFiles(const std::vector<layers::RecognisedFile>& files) {
  static constexpr FunctionKind kDrawn[] = {
      FunctionKind::Outline,  FunctionKind::TopCopper, FunctionKind::BottomCopper,
      FunctionKind::TopMask,  FunctionKind::BottomMask, FunctionKind::TopSilk,
      FunctionKind::BottomSilk};
  std::map<FunctionKind, std::string> chosen;
  for (const layers::RecognisedFile& f : files) {
    if (f.kind != layers::FileKind::Gerber) continue;
    for (FunctionKind kind : kDrawn) {
      if (f.function.kind == kind && !chosen.count(kind)) chosen[kind] = f.name;
    }
  }
  return chosen;
}

// The file name gives the layer: the file itself, else the file recognised for the code.
const layers::RecognisedFile* LayerFile(const std::vector<layers::RecognisedFile>& files,
                                        const std::string& name) {
  for (const layers::RecognisedFile& f : files) {
    if (f.name == name) return &f;
  }
  const std::string code = platform::AsciiUppered(name);
  const layers::RecognisedFile* best = nullptr;
  for (const layers::RecognisedFile& f : files) {
    if (f.kind == layers::FileKind::Other || layers::CodeForFunction(f.function) != code) continue;
    if (!best || layers::CandidateRank(code, f.function) < layers::CandidateRank(code, best->function))
      best = &f;
  }
  return best;
}

}  // namespace

std::vector<uint8_t> FolderBoardPng(const std::string& folder, artwork::BoardSide side,
                                    int widthPixels, const artwork::BoardColours& colours) {
  const std::vector<layers::RecognisedFile> recognised = layers::RecogniseFolder(folder);
  const std::map<FunctionKind, std::string> files = BoardFiles(recognised);
  if (files.empty()) throw Exception("文件夹中没有识别出可以画出的图层：" + folder);
  std::map<FunctionKind, artwork::Artwork> read;
  for (const auto& [kind, name] : files) read[kind] = ReadGerberFile(folder, name);
  std::vector<artwork::Artwork> drills;
  for (const std::string& name : DrillFiles(recognised)) {
    const std::string path = platform::IncludeTrailingDelimiter(folder) + name;
    drills.push_back(artwork::ReadExcellon(platform::ReadWholeFile(path), name));
  }
  auto layer = [&read](FunctionKind kind) -> const artwork::Artwork* {
    const auto it = read.find(kind);
    return it == read.end() ? nullptr : &it->second;
  };
  artwork::BoardLayers board;
  board.outline = layer(FunctionKind::Outline);
  board.topCopper = layer(FunctionKind::TopCopper);
  board.bottomCopper = layer(FunctionKind::BottomCopper);
  board.topMask = layer(FunctionKind::TopMask);
  board.bottomMask = layer(FunctionKind::BottomMask);
  board.topSilk = layer(FunctionKind::TopSilk);
  board.bottomSilk = layer(FunctionKind::BottomSilk);
  for (const artwork::Artwork& drill : drills) board.drills.push_back(&drill);
  return artwork::RenderBoardPng(board, side, widthPixels, colours);
}

std::vector<uint8_t> FolderLayerPng(const std::string& folder, const std::string& name, double dpi) {
  const std::vector<layers::RecognisedFile> files = layers::RecogniseFolder(folder);
  const layers::RecognisedFile* file = LayerFile(files, name);
  if (!file) throw Exception("文件夹中没有找到图层：" + name);
  const std::string path = platform::IncludeTrailingDelimiter(folder) + file->name;
  const artwork::Artwork layer = file->kind == layers::FileKind::Excellon
                                     ? artwork::ReadExcellon(platform::ReadWholeFile(path), file->name)
                                     : ReadGerberFile(folder, file->name);
  return artwork::RenderLayerPng(layer, dpi);
}
