#include "core/Execute.h"

#include <cstdio>

#include "core/ArchiveNameCheck.h"
#include "core/ContactSheet.h"
#include "core/LayerPreview.h"
#include "core/LayerRename.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/UiHooks.h"

namespace {

const char kNotFound[] = "文件没有找到：*.";
const char kExists[] = "文件已经存在：";
const char kRenameFailed[] = "文件改名失败：";
const char kArchiveMessage[] = "压缩文件名：";
const char kSuccess[] = "执行成功。";

void AddLayer(TExecuteReport& report, TLayerResult layer) {
  std::string message = LayerMessage(layer);
  if (!message.empty()) report.messages.push_back(message);
  report.layers.push_back(std::move(layer));
}

TContactDetails GbkDetails(const TContactFields& c) {
  TContactDetails d{platform::Utf8ToGbk(c.person), platform::Utf8ToGbk(c.tel),
                    platform::Utf8ToGbk(c.qq),     platform::Utf8ToGbk(c.postcode),
                    platform::Utf8ToGbk(c.address), {}};
  for (const std::string& line : c.memoLines) d.memoLines.push_back(platform::Utf8ToGbk(line));
  return d;
}

void WriteContactSheet(const TExecuteRequest& request, TExecuteReport& report) {
  const std::string path = report.workingFolder + kContactSheetFileName;
  BuildContactSheet(GbkDetails(request.contact)).SaveToFile(path);
  report.contactSheet = path;
}

// For the length of one pack, hands the writer's percent of the whole run to the request's
// progress callback; the writer's own handler is back in place afterwards.
class ProgressForwarding {
 public:
  ProgressForwarding(TZipWriter& writer, const std::function<void(int)>& progress)
      : writer_(writer), previous_(writer.OnTotalPercentDone) {
    if (progress)
      writer_.OnTotalPercentDone = [&progress](TZipWriter&, int percent) { progress(percent); };
  }
  ~ProgressForwarding() { writer_.OnTotalPercentDone = previous_; }
  ProgressForwarding(const ProgressForwarding&) = delete;
  ProgressForwarding& operator=(const ProgressForwarding&) = delete;

 private:
  TZipWriter& writer_;
  std::function<void(TZipWriter&, int)> previous_;
};

void PackArchive(const TExecuteRequest& request, TZipWriter& writer, TExecuteReport& report) {
  writer.FilesList.Add(report.workingFolder + kContactSheetFileName);
  const std::string name = ArchiveNameOf(request.contact.person, request.clock());
  writer.SetZipName(report.workingFolder + name);
  report.packed = writer.FilesList.lines;
  // A renamed layer that cannot be read would otherwise be left out of the archive in
  // silence, and the board maker would get a board without it: the run fails instead.
  writer.OnSkippingFile = [](TZipWriter&, TSkipReason reason, const std::string& file, int) {
    if (reason == TSkipReason::srFileOpenError) platform::ThrowOpenError(file, platform::LastSystemError());
  };
  {
    platform::WaitCursor wait;
    ProgressForwarding forwarding(writer, request.progress);
    writer.BuildArchive();
  }
  report.archive = name;
  report.messages.push_back(ArchiveMessage(name));
}

// The file each ticked layer takes in recognition mode (by layer index), and the checks'
// warnings; nothing when the mode is off, where each layer follows the designed rule.
std::vector<std::string> ChosenFiles(const TExecuteRequest& request, TExecuteReport& report) {
  std::vector<std::string> chosen(kLayerCount);
  if (!request.recognise) return chosen;
  const TLayerPreview preview = PreviewLayers(request);
  report.files = preview.files;
  report.warnings = preview.warnings;
  for (size_t i = 0; i < kLayerCount; ++i) chosen[i] = preview.plan[i].file;
  return chosen;
}

// What RenameLayer or RenameFileToCode would give layer i now, touching nothing.
TLayerResult PlanOne(const TExecuteRequest& request, const std::string& folder,
                     const std::vector<std::string>& chosen, size_t i) {
  const std::string code = kLayerCodes[i].code;
  return request.recognise ? PlanFileToCode(folder, chosen[i], code) : PlanLayer(folder, code);
}

// An archive whose name the contact name spoils would fail only after the files were
// renamed and the sheet written; the run stops before, with the folder untouched.
void RefuseUnusableArchiveName(const TExecuteRequest& request, const std::string& folder,
                               const std::vector<std::string>& chosen) {
  const std::optional<std::string> fault = ArchiveNameFault(request.contact.person);
  if (!request.pack || !fault) return;
  for (size_t i = 0; i < kLayerCount; ++i)
    if (request.ticked[i] && PlanOne(request, folder, chosen, i).outcome == TLayerOutcome::Planned)
      throw Exception(*fault);
}

}  // namespace

std::string WorkingFolderOf(const std::string& folder) {
  return platform::IncludeTrailingDelimiter(folder);
}

std::string ArchiveNameOf(const std::string& person, const platform::LocalDateTime& t) {
  // "yyyy-mm-dd-hhnn": the minute is the finest step, so packs within one minute share a name.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d-%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return person + "-" + stamp + ".zip";
}

void RunExecute(const TExecuteRequest& request, TZipWriter& writer, TExecuteReport& report) {
  report = TExecuteReport{};
  report.workingFolder = WorkingFolderOf(request.folder);
  writer.FilesList.Clear();
  // Recognition looks at the folder before anything in it is renamed.
  const std::vector<std::string> chosen = ChosenFiles(request, report);
  RefuseUnusableArchiveName(request, report.workingFolder, chosen);
  for (size_t i = 0; i < kLayerCount; ++i) {
    if (!request.ticked[i]) continue;
    const std::string code = kLayerCodes[i].code;
    TLayerResult layer = request.recognise
                             ? RenameFileToCode(report.workingFolder, chosen[i], code)
                             : RenameLayer(report.workingFolder, code);
    if (layer.outcome == TLayerOutcome::Renamed && request.pack)
      writer.FilesList.Add(report.workingFolder + layer.code);
    AddLayer(report, std::move(layer));
  }
  for (const std::string& warning : report.warnings) report.messages.push_back(warning);
  WriteContactSheet(request, report);
  if (request.pack && writer.FilesList.Count() > 0) PackArchive(request, writer, report);
}

TExecuteReport PlanExecute(const TExecuteRequest& request) {
  TExecuteReport report;
  report.workingFolder = WorkingFolderOf(request.folder);
  // The run would fail on the contact sheet; the plan says why, with the same status.
  if (!platform::DirectoryExists(report.workingFolder)) throw Exception(MissingFolderMessage(request.folder));
  const TLayerPreview preview = PreviewLayers(request);
  report.files = preview.files;
  report.warnings = preview.warnings;
  for (const TLayerResult& layer : preview.outcomes) {
    if (layer.outcome == TLayerOutcome::Planned && request.pack)
      report.packed.push_back(report.workingFolder + layer.code);
    AddLayer(report, layer);
  }
  if (const auto fault = ArchiveNameFault(request.contact.person); fault && !report.packed.empty())
    throw Exception(*fault);
  report.contactSheet = report.workingFolder + kContactSheetFileName;
  if (request.pack && !report.packed.empty()) {
    report.packed.push_back(*report.contactSheet);
    report.archive = ArchiveNameOf(request.contact.person, request.clock());
    report.messages.push_back(ArchiveMessage(*report.archive));
  }
  return report;
}

std::vector<std::string> ResultLines(const std::vector<std::string>& messages) {
  if (messages.empty()) return {kSuccess};
  return messages;
}

std::string ResultText(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& line : ResultLines(messages)) text += line + "\r\n";
  return text;
}

std::string LayerMessage(const TLayerResult& layer) {
  switch (layer.outcome) {
    case TLayerOutcome::NotFound: return kNotFound + layer.code;
    case TLayerOutcome::AlreadyExists: return kExists + layer.code;
    case TLayerOutcome::RenameFailed: return kRenameFailed + layer.code;
    case TLayerOutcome::Renamed:
    case TLayerOutcome::Planned: break;
  }
  return std::string();
}

std::string ArchiveMessage(const std::string& archiveName) { return kArchiveMessage + archiveName; }

bool HasLayerMessages(const TExecuteReport& report) {
  for (const TLayerResult& layer : report.layers)
    if (!LayerMessage(layer).empty()) return true;
  return false;
}

const char* OutcomeWord(TLayerOutcome outcome) {
  switch (outcome) {
    case TLayerOutcome::Renamed: return "renamed";
    case TLayerOutcome::NotFound: return "not-found";
    case TLayerOutcome::AlreadyExists: return "exists";
    case TLayerOutcome::RenameFailed: return "rename-failed";
    case TLayerOutcome::Planned: return "planned";
  }
  return "";
}
