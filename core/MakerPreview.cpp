#include "core/MakerPreview.h"

#include <exception>
#include <map>

#include "core/ContactSheet.h"
#include "core/Execute.h"
#include "core/LayerPreviewText.h"
#include "core/MakerChoiceRun.h"
#include "core/MakerReportLines.h"
#include "core/MakerRun.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace {

const char kContactSheetFunction[] = "联系信息";

// Every plain file of the folder in its sorted order: those the plan names with their
// function and name in the archive; the others, whose function is not known, as left out.
std::vector<TMakerFileRow> RowsOf(const std::string& folder, const TMakerReport& report) {
  std::map<std::string, const makers::PlannedFile*> planned;
  for (const makers::PlannedFile& f : report.files) planned[f.file] = &f;
  std::vector<TMakerFileRow> rows;
  std::vector<platform::DirEntry> listing;
  try {
    listing = platform::ListFolder(platform::IncludeTrailingDelimiter(folder));
  } catch (const Exception&) {
    // listed a moment ago by the plan: the planned files alone are shown
    for (const makers::PlannedFile& f : report.files) listing.push_back({f.file});
  }
  for (const platform::DirEntry& entry : listing) {
    if (!entry.IsPlainFile() || entry.name == report.archiveName) continue;
    const auto at = planned.find(entry.name);
    if (at == planned.end()) {
      rows.push_back({entry.name, layers::FunctionNameChinese(layers::LayerFunction{}), kLeftOutOfArchive});
    } else {
      rows.push_back({entry.name, layers::FunctionNameChinese(at->second->function), ArchiveNameOrLeftOut(*at->second)});
    }
  }
  return rows;
}

}  // namespace

TMakerPreview PreviewForMaker(const makers::MakerProfile& profile, const TExecuteRequest& request) {
  TMakerPreview preview;
  TMakerReport report;
  try {
    report = PlanMakerRun(profile, MakerRequestOf(request));
  } catch (const std::exception& e) {
    preview.checks = {e.what()};
    return preview;
  }
  preview.rows = RowsOf(request.folder, report);
  if (report.contactSheet) preview.rows.push_back({kContactSheetFileName, kContactSheetFunction, kContactSheetFileName});
  preview.checks = report.warnings;
  if (preview.checks.empty()) preview.checks.push_back(kNoWarnings);
  preview.checks.push_back(ArchiveMessage(report.archiveName));
  return preview;
}

std::optional<TMakerPreview> PreviewForChoice(const TMakerChoices& choices, const std::optional<std::string>& maker,
                                              const TExecuteRequest& request) {
  if (!maker || maker->empty()) return std::nullopt;
  const makers::MakerProfile* profile = choices.Chosen(maker);
  TMakerPreview preview;
  if (profile == nullptr) {
    preview.checks = {MissingMakerMessage(*maker)};  // 执行 stops with this
  } else {
    preview = PreviewForMaker(*profile, request);
  }
  preview.checks.insert(preview.checks.end(), choices.Checks().begin(), choices.Checks().end());
  return preview;
}
