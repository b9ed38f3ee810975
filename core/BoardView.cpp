/*
 * Builds what the picture panel shows for one request: a note when no folder is set, one layer
 * alone when the request carries a layer code, otherwise the top and bottom sides. Whenever the
 * folder has board or drill files, the report's facts and warnings are added on top of that. The
 * request builders turn a chosen plan row or maker row into that request. The panel check
 * functions merge the preview's or maker's checks ahead of the board's, keeping each line once in
 * its first position.
 */
#include "core/BoardView.h"

#include <algorithm>

#include "core/BoardReport.h"
#include "core/FolderLayerFiles.h"
#include "core/LayerPreviewText.h"
#include "platform/Exception.h"

namespace {

// A linear search keeps the first occurrence of each line where it stands, so merged lists keep
// the order in which their sources came.
void AddOnce(std::vector<std::string>& lines, const std::string& line) {
  if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
}

// Both sides; a file that cannot be read is named once, whether the pictures or the facts
// met it first.
void ShowBoard(const TFolderLayerFiles& files, TPictureBox box, TBoardView& view, const std::stop_token& stop) {
  TBoardSides sides = DrawBoardSides(files, box, stop);
  // An empty top picture stands for nothing drawn, and the bottom is then left out too; read
  // failures still become checks below.
  if (sides.top.Empty()) {
    view.note = kNothingDrawnNote;
  } else {
    view.pictures.push_back({kTopSideCaption, std::move(sides.top)});
    view.pictures.push_back({kBottomSideCaption, std::move(sides.bottom)});
  }
  // This replaces the checks rather than appending, so it must run before AddReport, whose
  // warnings are then added behind these.
  view.checks = std::move(sides.failures);
}

// The facts and checks stay the same whichever picture shows, so that choosing a row
// changes only the picture.
void AddReport(const TFolderLayerFiles& files, TBoardView& view, const std::stop_token& stop) {
  TBoardReport report = BoardReportOf(files.folder, files.files, stop);
  view.facts = std::move(report.lines);
  for (const std::string& warning : report.warnings) AddOnce(view.checks, warning);
}

void ShowLayer(const TFolderLayerFiles& files, const TBoardViewRequest& request, TBoardView& view,
               const std::stop_token& stop) {
  // An empty file name skips the lookup. A row with a code but no file, such as a maker row for a
  // file the folder lacks, ends in the note.
  const layers::RecognisedFile* file = request.layerFile.empty() ? nullptr : LayerFileNamed(files, request.layerFile);
  if (file == nullptr) {
    view.note = kNoLayerFileNote;
    return;
  }
  try {
    // The caption is the code, a full-width colon and the file name, e.g. "GTL：board.GTL". A
    // reader error replaces the picture with the failure line.
    view.pictures.push_back({request.layerCode + "：" + file->name, DrawLayerAlone(files, *file, request.box, stop)});
  } catch (const Exception& e) {
    view.note = ReadFailureLine(file->name, e.what());
  }
}

}  // namespace

bool SameRequest(const TBoardViewRequest& a, const TBoardViewRequest& b) {
  // Files are compared field by field and in order; lists of different lengths are unequal.
  const auto sameFile = [](const layers::RecognisedFile& x, const layers::RecognisedFile& y) {
    return x.name == y.name && x.kind == y.kind && x.function == y.function && x.evidence == y.evidence &&
           x.unnumberedInnerCopper == y.unnumberedInnerCopper;
  };
  return a.folder == b.folder && a.layerCode == b.layerCode && a.layerFile == b.layerFile &&
         a.box.width == b.box.width && a.box.height == b.box.height &&
         std::equal(a.files.begin(), a.files.end(), b.files.begin(), b.files.end(), sameFile);
}

TBoardViewRequest BoardViewRequestOf(const std::string& folder, const TLayerPreview* preview, int chosenRow) {
  TBoardViewRequest request;
  // With no preview the folder stays empty, so BoardViewOf answers with kNoFolderNote.
  if (preview == nullptr) return request;
  request.folder = folder;
  request.files = preview->files;
  // With a plan of 5 rows, chosenRow 5 or -1 leaves the code empty, which asks for the board.
  if (chosenRow >= 0 && static_cast<size_t>(chosenRow) < preview->plan.size()) {
    const layers::PlannedLayer& layer = preview->plan[static_cast<size_t>(chosenRow)];
    request.layerCode = layer.code;
    request.layerFile = LayerRowFile(layer);
  }
  return request;
}

TBoardViewRequest BoardViewRequestOfMakerRow(const std::string& folder, const TLayerPreview* preview,
                                             const TMakerPreview& maker, int chosenRow) {
  // Starts from the board request, then takes the row's function as the code and its file as the
  // file.
  TBoardViewRequest request = BoardViewRequestOf(folder, preview, -1);
  if (preview != nullptr && chosenRow >= 0 && static_cast<size_t>(chosenRow) < maker.rows.size()) {
    const TMakerFileRow& row = maker.rows[static_cast<size_t>(chosenRow)];
    request.layerCode = row.function;
    request.layerFile = row.file;
  }
  return request;
}

TBoardView BoardViewOf(const TBoardViewRequest& request, const std::stop_token& stop) {
  TBoardView view;
  if (request.folder.empty()) {
    view.note = kNoFolderNote;
    return view;
  }
  const TFolderLayerFiles files = PickFolderLayerFiles(request.folder, request.files);
  // A layer code wins even when the folder has no board files.
  if (!request.layerCode.empty()) {
    ShowLayer(files, request, view, stop);
  } else if (files.board.empty()) {
    view.note = kNothingDrawnNote;
  } else {
    ShowBoard(files, request.box, view, stop);
  }
  // The report is added for a single layer too, so facts and checks match the board view whichever
  // row is chosen.
  if (!files.board.empty() || !files.drills.empty()) AddReport(files, view, stop);
  return view;
}

std::vector<std::string> PanelChecks(const TLayerPreview* preview, const std::vector<std::string>& boardChecks) {
  if (preview == nullptr) return {};
  std::vector<std::string> checks = preview->checks;
  for (const std::string& check : boardChecks) AddOnce(checks, check);
  // The "no warnings" line appears only when both lists are empty.
  if (checks.empty()) checks.push_back(kNoWarnings);
  return checks;
}

std::vector<std::string> MakerPanelChecks(const TMakerPreview& maker, const std::vector<std::string>& boardChecks) {
  // Unlike PanelChecks, an empty result stays empty.
  std::vector<std::string> checks = maker.checks;
  for (const std::string& check : boardChecks) AddOnce(checks, check);
  return checks;
}
