#include "core/FolderLayerFiles.h"

#include "layers/LayerCodes.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"

using layers::FunctionKind;

TFolderLayerFiles PickFolderLayerFiles(const std::string& folder, std::vector<layers::RecognisedFile> files) {
  static constexpr FunctionKind kDrawn[] = {
      FunctionKind::Outline,  FunctionKind::TopCopper, FunctionKind::BottomCopper,
      FunctionKind::TopMask,  FunctionKind::BottomMask, FunctionKind::TopSilk,
      FunctionKind::BottomSilk};
  TFolderLayerFiles picked;
  picked.folder = platform::IncludeTrailingDelimiter(folder);
  for (const layers::RecognisedFile& f : files) {
    if (f.kind == layers::FileKind::Excellon) picked.drills.push_back(f.name);
    if (f.kind != layers::FileKind::Gerber) continue;
    for (FunctionKind kind : kDrawn) {
      if (f.function.kind == kind) picked.board.emplace(kind, f.name);  // the first one stays
    }
  }
  picked.files = std::move(files);
  return picked;
}

const layers::RecognisedFile* LayerFileNamed(const TFolderLayerFiles& files, const std::string& name) {
  for (const layers::RecognisedFile& f : files.files) {
    if (f.name == name) return &f;
  }
  const std::string code = platform::AsciiUppered(name);
  const layers::RecognisedFile* best = nullptr;
  for (const layers::RecognisedFile& f : files.files) {
    if (f.kind == layers::FileKind::Other || layers::CodeForFunction(f.function) != code) continue;
    if (!best || layers::CandidateRank(code, f.function) < layers::CandidateRank(code, best->function))
      best = &f;
  }
  return best;
}
