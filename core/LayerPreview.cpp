#include "core/LayerPreview.h"

#include "core/ArchiveNameCheck.h"
#include "core/Execute.h"
#include "core/LayerRename.h"
#include "layers/LayerChecks.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"

namespace {

std::vector<platform::DirEntry> Listing(const std::string& folder) {
  try {
    return platform::ListFolder(folder);
  } catch (const Exception&) {
    return {};  // as Execute meets it: no file of any layer is found
  }
}

std::vector<layers::PlannedLayer> PlanEveryCode(const std::string& folder, const TExecuteRequest& request,
                                                const std::vector<platform::DirEntry>& listing,
                                                const std::vector<layers::RecognisedFile>& files) {
  std::vector<layers::TickedLayer> every;
  for (size_t i = 0; i < kLayerCount; ++i)
    every.push_back({kLayerCodes[i].code, ChooseLayerFileAmong(folder, listing, kLayerCodes[i].code), request.ticked[i]});
  return layers::PlanLayers(files, every, request.recognise);
}

bool RenamesAny(const std::vector<TLayerResult>& outcomes) {
  for (const TLayerResult& layer : outcomes)
    if (layer.outcome == TLayerOutcome::Planned) return true;
  return false;
}

// An Execute packs only what it renames itself: a bare-code file left by an earlier run
// stays out of its archive, and the maker would get the board without that layer.
void WarnOfEarlierFiles(const TLayerPreview& preview, std::vector<std::string>& warnings) {
  for (size_t i = 0, ticked = 0; i < kLayerCount; ++i) {
    const layers::PlannedLayer& layer = preview.plan[i];
    if (!layer.goesOut) continue;
    if (layer.alreadyRenamed && preview.outcomes[ticked].outcome != TLayerOutcome::Planned)
      warnings.push_back("已有的 " + layer.code + " 不会打包：压缩包只收本次改名的文件");
    ++ticked;
  }
}

std::vector<std::string> CheckLines(const TExecuteRequest& request, const TLayerPreview& preview) {
  if (const auto fault = ArchiveNameFault(request.contact.person); fault && request.pack && RenamesAny(preview.outcomes))
    return {*fault};  // Execute stops with this before it touches anything
  std::vector<std::string> lines;
  for (const TLayerResult& layer : preview.outcomes) {
    const std::string message = LayerMessage(layer);
    if (!message.empty()) lines.push_back(message);
  }
  lines.insert(lines.end(), preview.warnings.begin(), preview.warnings.end());
  return lines;
}

}  // namespace

std::string MissingFolderMessage(const std::string& folder) { return "文件夹不存在：" + folder; }

TLayerPreview PreviewLayers(const TExecuteRequest& request) {
  TLayerPreview preview;
  const std::string folder = WorkingFolderOf(request.folder);
  // One listing for the whole preview: a folder of hundreds of files is listed once, not
  // once for recognition and once more for each layer code.
  const std::vector<platform::DirEntry> listing = Listing(folder);
  preview.files = layers::RecogniseFolder(folder, listing);
  preview.plan = PlanEveryCode(folder, request, listing, preview.files);
  for (size_t i = 0; i < kLayerCount; ++i)
    if (request.ticked[i]) preview.outcomes.push_back(PlanFileToCode(folder, preview.plan[i].file, preview.plan[i].code));
  if (!platform::DirectoryExists(folder)) {
    // Every layer would be "not found" and the contact sheet could not be written: the
    // one thing to say is the folder.
    preview.checks = {MissingFolderMessage(request.folder)};
    return preview;
  }
  if (request.pack) WarnOfEarlierFiles(preview, preview.warnings);
  const std::vector<std::string> checks = layers::CheckPlan(preview.files, preview.plan);
  preview.warnings.insert(preview.warnings.end(), checks.begin(), checks.end());
  preview.checks = CheckLines(request, preview);
  return preview;
}
