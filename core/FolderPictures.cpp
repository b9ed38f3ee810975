#include "core/FolderPictures.h"

#include <atomic>
#include <exception>
#include <future>
#include <optional>
#include <system_error>

#include "artwork/ExcellonReader.h"
#include "artwork/GerberReader.h"
#include "artwork/LayerPicture.h"
#include "core/FolderPixels.h"
#include "core/MechanicalOutline.h"
#include "layers/Recognise.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/Paths.h"

using layers::FunctionKind;

namespace {

artwork::Artwork ReadFile(const TFolderLayerFiles& files, const std::string& name, layers::FileKind kind,
                          const std::stop_token& stop) {
  const std::string bytes = platform::ReadWholeFile(files.folder + name);
  return kind == layers::FileKind::Excellon ? artwork::ReadExcellon(bytes, name, artwork::kGeometryBudgetBytes, stop)
                                            : artwork::ReadGerber(bytes, name, artwork::kGeometryBudgetBytes, stop);
}

// One file to read, and what came of it: the artwork, or the exception that stopped it.
struct ReadJob {
  std::string name;
  layers::FileKind kind;
  std::optional<artwork::Artwork> read;
  std::exception_ptr failure;
};

// Reads every job, on the calling thread and one more, each taking the next file not yet
// taken, so that a board's layers take about half as long on two cores. Every job is
// written by the one thread that took it and read only after both are done: the future
// waits for the other thread on every path out.
void ReadAll(const TFolderLayerFiles& files, std::vector<ReadJob>& jobs, const std::stop_token& stop) {
  std::atomic<size_t> next{0};
  const auto readTheRest = [&files, &jobs, &next, &stop] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i].read = ReadFile(files, jobs[i].name, jobs[i].kind, stop);
      } catch (...) {
        jobs[i].failure = std::current_exception();
      }
    }
  };
  std::future<void> helper;
  if (jobs.size() > 1) {
    try {
      helper = std::async(std::launch::async, readTheRest);
    } catch (const std::system_error&) {
      // No thread to be had: the calling thread reads them all.
    }
  }
  readTheRest();
  if (helper.valid()) helper.get();
}

// The artwork of a job, or its failure raised; a reader's Exception becomes a line of
// *failures instead when they are kept. A stopped drawing (artwork::DrawingStopped) is no
// Exception of a file and always goes on up.
std::optional<artwork::Artwork> Outcome(ReadJob& job, std::vector<std::string>* failures) {
  if (!job.failure) return std::move(job.read);
  if (failures == nullptr) std::rethrow_exception(job.failure);
  try {
    std::rethrow_exception(job.failure);
  } catch (const Exception& e) {
    failures->push_back(ReadFailureLine(job.name, e.what()));
  }
  return std::nullopt;
}

}  // namespace

std::string NothingToDrawMessage(const std::string& folder) {
  return "文件夹中没有识别出可以画出的图层：" + folder;
}

std::string ReadFailureLine(const std::string& name, const std::string& message) {
  const std::string line = message.find(name) == std::string::npos ? name + "：" + message : message;
  return "读不出图形：" + line;
}

TFolderArtwork::TFolderArtwork(const TFolderLayerFiles& files, std::vector<std::string>* failures,
                               const std::stop_token& stop) {
  std::vector<ReadJob> jobs;
  for (const auto& entry : files.board) jobs.push_back({entry.second, layers::FileKind::Gerber, {}, {}});
  for (const std::string& name : files.drills) jobs.push_back({name, layers::FileKind::Excellon, {}, {}});
  ReadAll(files, jobs, stop);
  // Taken in the fixed order, so the failure raised or listed first is always the same.
  size_t job = 0;
  for (const auto& entry : files.board) {
    std::optional<artwork::Artwork> read = Outcome(jobs[job++], failures);
    if (read) board_.emplace(entry.first, std::move(*read));
  }
  for (size_t i = 0; i < files.drills.size(); ++i) {
    std::optional<artwork::Artwork> read = Outcome(jobs[job++], failures);
    if (read) drills_.push_back(std::move(*read));
  }
  if (!board_.empty() && !board_.count(FunctionKind::Outline)) {
    artwork::Box copper;
    for (FunctionKind kind : {FunctionKind::TopCopper, FunctionKind::BottomCopper}) {
      if (const auto it = board_.find(kind); it != board_.end()) copper.Add(it->second.extent);
    }
    outlineStandIn_ = MechanicalOutline(files.folder, files.files, copper, stop);
  }
}

artwork::BoardLayers TFolderArtwork::Layers() const {
  auto layer = [this](FunctionKind kind) -> const artwork::Artwork* {
    const auto it = board_.find(kind);
    return it == board_.end() ? nullptr : &it->second;
  };
  artwork::BoardLayers board;
  board.outline = outlineStandIn_ ? &outlineStandIn_->outline : layer(FunctionKind::Outline);
  board.topCopper = layer(FunctionKind::TopCopper);
  board.bottomCopper = layer(FunctionKind::BottomCopper);
  board.topMask = layer(FunctionKind::TopMask);
  board.bottomMask = layer(FunctionKind::BottomMask);
  board.topSilk = layer(FunctionKind::TopSilk);
  board.bottomSilk = layer(FunctionKind::BottomSilk);
  for (const artwork::Artwork& drill : drills_) board.drills.push_back(&drill);
  return board;
}

artwork::Artwork ReadFolderLayer(const TFolderLayerFiles& files, const layers::RecognisedFile& file,
                                 const std::stop_token& stop) {
  return ReadFile(files, file.name,
                  file.kind == layers::FileKind::Excellon ? layers::FileKind::Excellon : layers::FileKind::Gerber, stop);
}

std::vector<uint8_t> FolderBoardPng(const std::string& folder, artwork::BoardSide side,
                                    int widthPixels, const artwork::BoardColours& colours) {
  const TFolderLayerFiles files = PickFolderLayerFiles(folder, layers::RecogniseFolder(folder));
  if (files.board.empty()) throw Exception(NothingToDrawMessage(folder));
  const TFolderArtwork read(files, nullptr);
  return artwork::RenderBoardPng(read.Layers(), side, widthPixels, colours);
}

std::vector<uint8_t> FolderLayerPng(const std::string& folder, const std::string& name, double dpi) {
  // A path names its file wherever it lies, as a user who types one expects.
  if (platform::LastNameDelimiter(name) != std::string::npos) {
    const std::string file = platform::ExtractFileName(name);
    if (file.empty() || !layers::FolderFileKind(platform::ExtractFilePath(name), file)) {
      throw Exception("没有找到图层文件：" + name);
    }
    return FolderLayerPng(platform::ExtractFilePath(name), file, dpi);
  }
  // A file of the folder named exactly is the layer (LayerFileNamed looks for it first), and
  // its kind, which its content alone decides, is all the drawing needs: no other file of
  // the folder is read, nor any evidence of its function weighed.
  if (const std::optional<layers::FileKind> kind = layers::FolderFileKind(folder, name)) {
    layers::RecognisedFile file;
    file.name = name;
    file.kind = *kind;
    return artwork::RenderLayerPng(ReadFolderLayer(PickFolderLayerFiles(folder, {}), file), dpi);
  }
  const TFolderLayerFiles files = PickFolderLayerFiles(folder, layers::RecogniseFolder(folder));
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
