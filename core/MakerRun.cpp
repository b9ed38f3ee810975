#include "core/MakerRun.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <map>

#include "core/ContactSheet.h"
#include "core/DrillMerges.h"
#include "core/LayerPreview.h"
#include "core/MakerRecognition.h"
#include "makers/BoardName.h"
#include "platform/Ascii.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/TempFiles.h"
#include "zip/ZipWriter.h"

namespace {

const char kArchiveMessage[] = "压缩文件名：";
// Enough of a drill file's head to hold its tool table.
constexpr std::size_t kDrillHeadBytes = 64 * 1024;

std::string ReadHead(const std::string& path, std::size_t limit) {
  platform::FileStream file(path, platform::FileStream::Mode::OpenRead);
  std::string bytes(limit, '\0');
  std::size_t got = 0, n = 0;
  while (got < limit && (n = file.Read(bytes.data() + got, limit - got)) > 0) got += n;
  bytes.resize(got);
  return bytes;
}

makers::FolderFacts FactsOf(const std::string& folder, const std::vector<layers::RecognisedFile>& files) {
  makers::FolderFacts facts;
  for (const layers::RecognisedFile& f : files)
    facts.statedCopperLayers = std::max(facts.statedCopperLayers, makers::StatedCopperLayers(f));
  facts.drillsWithoutToolTable = [folder](const std::string& file) {
    try {
      return makers::DrillsWithoutToolTable(ReadHead(folder + file, kDrillHeadBytes));
    } catch (const Exception&) {
      return false;  // unreadable: the run itself says so, with the cause
    }
  };
  return facts;
}

std::string BoardNameFor(const TMakerRequest& request, const std::vector<layers::RecognisedFile>& files) {
  std::string board = request.board;
  if (board.empty()) board = makers::BoardNameOf(files).value_or("");
  if (board.empty()) throw Exception("无法从文件名得到板名，请给出板名");
  for (char c : board)
    if (static_cast<unsigned char>(c) < 0x20 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
      throw Exception("板名含有文件名不允许的字符：" + board);
  return board;
}

bool IsMergedName(const TMakerReport& report, const std::string& archiveName) {
  return std::any_of(report.merges.begin(), report.merges.end(),
                     [&](const makers::DrillMerge& m) { return m.archiveName == archiveName; });
}

// Two files under one name would leave one of them out of the archive: the run stops first.
// Drill files the profile merges share their name by design; the merged file takes it once.
void CheckNamesUnique(const makers::MakerProfile& profile, const TMakerReport& report) {
  std::map<std::string, std::string> seen;
  if (report.contactSheet) seen[platform::AsciiUppered(kContactSheetFileName)] = kContactSheetFileName;
  for (const makers::DrillMerge& m : report.merges) {
    const auto [at, fresh] = seen.emplace(platform::AsciiUppered(m.archiveName), m.files.front());
    if (!fresh) throw Exception(profile.title + "：多个文件同名 " + m.archiveName + "：" + at->second + "、" + m.files.front());
  }
  for (const makers::PlannedFile& f : report.files) {
    if (f.archiveName.empty() || IsMergedName(report, f.archiveName)) continue;
    const auto [at, fresh] = seen.emplace(platform::AsciiUppered(f.archiveName), f.file);
    if (!fresh) throw Exception(profile.title + "：多个文件同名 " + f.archiveName + "：" + at->second + "、" + f.file);
  }
}

TContactDetails GbkDetails(const TContactFields& c) {
  TContactDetails d{platform::Utf8ToGbk(c.person), platform::Utf8ToGbk(c.tel), platform::Utf8ToGbk(c.qq),
                    platform::Utf8ToGbk(c.postcode), platform::Utf8ToGbk(c.address), {}};
  for (const std::string& line : c.memoLines) d.memoLines.push_back(platform::Utf8ToGbk(line));
  return d;
}

// A file that is deleted when the run ends, whatever happens.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  // A delete refused once (on Windows, a scanner that holds the new file open) is tried
  // once more; after that the file stays, as a temporary file the system clears.
  ~TemporaryFile() {
    if (!path_.empty() && !platform::DeleteFile(path_)) platform::DeleteFile(path_);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }
  // The file now lives on under another name: nothing to delete.
  void Release() { path_.clear(); }

 private:
  std::string path_;
};

// The contact sheet, written to the temporary folder (never the board folder).
std::unique_ptr<TemporaryFile> WriteSheetAside(const TMakerRequest& request) {
  auto sheet = std::make_unique<TemporaryFile>(platform::CreateTempFile(platform::TempDirectory(), "KPZ"));
  BuildContactSheet(GbkDetails(request.contact)).SaveToFile(sheet->Path());
  return sheet;
}

// A merged drill file, written to the temporary folder for the archive writer to read.
std::unique_ptr<TemporaryFile> WriteMergedAside(const TMergedDrill& merged) {
  auto file = std::make_unique<TemporaryFile>(platform::CreateTempFile(platform::TempDirectory(), "KPZ"));
  platform::FileStream out(file->Path(), platform::FileStream::Mode::Create);
  out.Write(merged.bytes.data(), merged.bytes.size());
  return file;
}

// Builds the archive in a hidden sibling of its final name; each entry takes the maker's
// name through the writer's OnStartZip hook, which may change the record it is given.
using StoredFiles = std::vector<std::pair<std::string, std::string>>;  // full path, name in the archive

void BuildArchiveAside(const TMakerReport& report, const StoredFiles& files, const std::string& sibling,
                       const std::function<void(int)>& progress) {
  TZipWriter writer;
  std::map<std::string, std::string> storedNames;
  for (const auto& [path, name] : files) {
    writer.FilesList.Add(path);
    storedNames[path] = name;
  }
  writer.OnStartZip = [&storedNames](TZipWriter&, const std::string& path, TZipHeaderInfo& header, bool&) {
    header.SetFileName(storedNames.at(path));
  };
  // A file left out would give the maker a board without it: the run fails instead.
  writer.OnSkippingFile = [](TZipWriter&, TSkipReason reason, const std::string& file, int) {
    if (reason == TSkipReason::srFileOpenError) platform::ThrowOpenError(file, platform::LastSystemError());
    throw Exception("无法放入压缩包：" + file);
  };
  writer.OnNoSuchFile = [](TZipWriter&, const std::string& file) {
    platform::ThrowOpenError(file, ENOENT);
  };
  if (progress) writer.OnTotalPercentDone = [&progress](TZipWriter&, int percent) { progress(percent); };
  writer.SetZipName(sibling);
  if (writer.BuildArchive() != static_cast<int>(files.size()))
    throw Exception("压缩包没有放入全部文件：" + report.archiveName);
}

// Windows refuses to replace a file that any handle holds open (an archive program still
// showing the last run's archive) or that is read-only. The old archive then stays as it
// was, and the message says so and why, beside the system's own words.
void MoveIntoPlace(const std::string& sibling, const TMakerReport& report) {
  try {
    platform::RenameReplace(sibling, report.archivePath);
  } catch (const EFCreateError& e) {
    if (!platform::FileExists(report.archivePath)) throw;
    throw EFCreateError("无法替换已有的压缩包 " + report.archiveName +
                        "（它可能正被其他程序打开，或是只读文件），原压缩包保留不变：" + e.Message());
  }
}

}  // namespace

TMakerReport PlanMakerRun(const makers::MakerProfile& profile, const TMakerRequest& request) {
  TMakerReport report;
  report.maker = profile.id;
  const std::string folder = platform::IncludeTrailingDelimiter(request.folder);
  if (!platform::DirectoryExists(folder)) throw Exception(MissingFolderMessage(request.folder));
  const std::vector<layers::RecognisedFile> files = RecogniseFolderForMaker(folder);
  report.board = BoardNameFor(request, files);
  makers::MakerPlan plan = makers::PlanForMaker(profile, files, report.board, FactsOf(folder, files));
  report.files = std::move(plan.files);
  report.warnings = std::move(plan.warnings);
  report.merges = std::move(plan.merges);
  report.contactSheet = profile.contactSheet;
  report.archiveName = makers::ArchiveFileName(profile, report.board, request.clock());
  const std::string output = request.outputFolder.empty() ? folder : platform::IncludeTrailingDelimiter(request.outputFolder);
  report.archivePath = output + report.archiveName;
  CheckNamesUnique(profile, report);
  if (std::none_of(report.files.begin(), report.files.end(), [](const auto& f) { return !f.archiveName.empty(); }))
    throw Exception(profile.title + "：没有可放入压缩包的文件");
  MergeDrills(profile, folder, report.merges, report.files);  // what cannot be merged stops the run here
  return report;
}

void RunMaker(const makers::MakerProfile& profile, const TMakerRequest& request, TMakerReport& report) {
  report = PlanMakerRun(profile, request);
  report.messages = report.warnings;
  const std::string folder = platform::IncludeTrailingDelimiter(request.folder);
  // Each merged drill file takes the place of the first of its sources.
  std::vector<std::unique_ptr<TemporaryFile>> merged;
  std::map<std::string, std::string> mergedPaths;  // archive name: the merged file
  for (const TMergedDrill& m : MergeDrills(profile, folder, report.merges, report.files)) {
    merged.push_back(WriteMergedAside(m));
    mergedPaths[m.archiveName] = merged.back()->Path();
  }
  StoredFiles stored;  // in the folder's order, the sheet last
  for (const makers::PlannedFile& f : report.files) {
    if (f.archiveName.empty()) continue;
    const auto m = mergedPaths.find(f.archiveName);
    if (m == mergedPaths.end()) {
      stored.emplace_back(folder + f.file, f.archiveName);
    } else if (!m->second.empty()) {
      stored.emplace_back(m->second, f.archiveName);
      m->second.clear();
    }
  }
  std::unique_ptr<TemporaryFile> sheet;
  if (report.contactSheet) {
    sheet = WriteSheetAside(request);
    stored.emplace_back(sheet->Path(), kContactSheetFileName);
  }
  const std::string outputFolder = platform::ExtractFilePath(report.archivePath);
  TemporaryFile sibling(platform::CreateTempFile(outputFolder, "." + report.archiveName + "."));
  platform::DeleteFile(sibling.Path());  // the writer makes it anew, as a new archive
  BuildArchiveAside(report, stored, sibling.Path(), request.progress);
  platform::FileStream(sibling.Path(), platform::FileStream::Mode::OpenReadWrite).Sync();
  MoveIntoPlace(sibling.Path(), report);
  sibling.Release();
  platform::SyncFolder(outputFolder);
  report.messages.push_back(kArchiveMessage + report.archiveName);
}

std::string MakerProfilesFolder(const std::string& settingsFile) {
  return platform::ExtractFilePath(settingsFile) + "makers";
}
