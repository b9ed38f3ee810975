#include "core/BoardReport.h"

#include <list>
#include <optional>
#include <set>

#include "artwork/BoardFacts.h"
#include "artwork/BoardFactsText.h"
#include "artwork/DrawingStop.h"
#include "artwork/ExcellonReader.h"
#include "artwork/GeometryChecks.h"
#include "artwork/GerberJobSpecs.h"
#include "artwork/GerberReader.h"
#include "core/MechanicalOutline.h"
#include "platform/Ascii.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/Paths.h"

namespace {

using layers::FunctionKind;

// The part a recognised file plays in the facts and checks; nothing for files they leave
// aside (mask, silk, paste, drawings, unknown layers).
std::optional<artwork::BoardRole> RoleOf(const layers::RecognisedFile& f) {
  if (f.kind == layers::FileKind::Excellon) return artwork::BoardRole::Drill;
  if (f.kind != layers::FileKind::Gerber) return std::nullopt;
  switch (f.function.kind) {
    case FunctionKind::Outline: return artwork::BoardRole::Outline;
    case FunctionKind::TopCopper:
    case FunctionKind::BottomCopper:
    case FunctionKind::InnerCopper: return artwork::BoardRole::Copper;
    default: return std::nullopt;
  }
}

// A drill file recognised as plated or non-plated as a whole states it for the tools that
// do not state their own.
std::optional<bool> FilePlated(const layers::RecognisedFile& f) {
  if (f.function.kind == FunctionKind::DrillPlated) return true;
  if (f.function.kind == FunctionKind::DrillNonPlated) return false;
  return std::nullopt;
}

bool IsJobFile(const std::string& name) {
  static const std::string kExtension = ".GBRJOB";
  return name.size() > kExtension.size() &&
         platform::AsciiUppered(name.substr(name.size() - kExtension.size())) == kExtension;
}

artwork::Artwork ReadLayer(const std::string& path, const layers::RecognisedFile& f, const std::stop_token& stop) {
  const std::string bytes = platform::ReadWholeFile(path);
  return f.kind == layers::FileKind::Excellon
             ? artwork::ReadExcellon(bytes, f.name, artwork::kGeometryBudgetBytes, stop)
             : artwork::ReadGerber(bytes, f.name, artwork::kGeometryBudgetBytes, stop);
}

// The reader's error names the file and line; an error opening the file may name only the
// path, so the file's name leads the line when the message lacks it.
std::string ReadWarning(const std::string& name, const std::string& message) {
  const std::string line = message.find(name) == std::string::npos ? name + "：" + message : message;
  return "读不出图形：" + line;
}

// artwork's facts in core's own record, which the front ends read.
TBoardFacts CoreFacts(const artwork::BoardFacts& f) {
  TBoardFacts facts{f.widthMm, f.heightMm, f.sizeFromCopper, f.outlineStandIn, f.copperLayers, f.holes, f.slots, {},
                    f.smallestHoleMm, f.plated, f.nonPlated, f.platingUnknown, f.narrowestCopperDrawMm, {}};
  for (const artwork::DrillSize& size : f.drillSizes) facts.drillSizes.push_back({size.diameterMm, size.holes, size.slots});
  if (f.job) facts.job = TJobFileFacts{f.job->jobFileName, f.job->thicknessMm, f.job->finish};
  return facts;
}

// Without an outline layer, a mechanical layer's closed loop around the copper may stand in.
std::optional<TOutlineStandIn> OutlineStandInOf(const std::string& dir, const std::vector<layers::RecognisedFile>& files,
                                                const artwork::BoardLayers& board, const std::stop_token& stop) {
  artwork::Box copper;
  for (const artwork::BoardLayer& layer : board) {
    if (layer.role == artwork::BoardRole::Outline) return std::nullopt;
    if (layer.role == artwork::BoardRole::Copper) copper.Add(layer.artwork->extent);
  }
  return MechanicalOutline(dir, files, copper, stop);
}

}  // namespace

TBoardReport BoardReportOf(const std::string& folder, const std::vector<layers::RecognisedFile>& files,
                           const std::stop_token& stop) {
  TBoardReport report;
  const std::string dir = platform::IncludeTrailingDelimiter(folder);
  std::list<artwork::Artwork> read;  // stable addresses for the layers that point at them
  artwork::BoardLayers board;
  // One file per Gerber layer (the first, as the board picture takes it): a second file for
  // the same copper layer is no second copper layer. Every drill file counts.
  std::set<std::pair<FunctionKind, int>> taken;
  std::optional<artwork::JobSpecs> job;
  for (const layers::RecognisedFile& f : files) {
    if (!job && IsJobFile(f.name)) {
      try {
        job = artwork::ReadJobSpecs(platform::ReadWholeFile(dir + f.name), f.name);
      } catch (const Exception& e) {
        report.warnings.push_back(ReadWarning(f.name, e.what()));
      }
      continue;
    }
    const std::optional<artwork::BoardRole> role = RoleOf(f);
    if (!role) continue;
    if (*role != artwork::BoardRole::Drill && !taken.insert({f.function.kind, f.function.number}).second) continue;
    try {
      read.push_back(ReadLayer(dir + f.name, f, stop));
    } catch (const Exception& e) {
      report.warnings.push_back(ReadWarning(f.name, e.what()));
      continue;
    }
    board.push_back({f.name, *role, &read.back(), FilePlated(f)});
  }
  const std::optional<TOutlineStandIn> standIn = OutlineStandInOf(dir, files, board, stop);
  if (standIn) board.push_back({standIn->fileName, artwork::BoardRole::Outline, &standIn->outline, {}, true});
  artwork::StopIfAsked(stop);
  const artwork::BoardFacts facts = artwork::MeasureBoard(board, job);
  report.facts = CoreFacts(facts);
  report.lines = artwork::BoardFactsLines(facts);
  for (std::string& line : artwork::CheckBoardGeometry(board)) report.warnings.push_back(std::move(line));
  return report;
}
