#include "cli/CliMaker.h"

#include <optional>

#include "cli/CliRun.h"
#include "cli/JsonReport.h"
#include "core/MakerRun.h"
#include "makers/ProfileCatalog.h"

namespace {

const char kLeftOut[] = "（不放入压缩包）";

makers::ProfileCatalog CatalogFor(const std::string& settingsFile) {
  return makers::LoadProfiles(MakerProfilesFolder(settingsFile));
}

std::string JsonOf(const TMakerReport& report, bool planned, const std::optional<std::string>& error) {
  std::string out = "{\"maker\": " + JsonString(report.maker) + ", \"board\": " + JsonString(report.board) +
                    ", \"files\": [";
  for (std::size_t i = 0; i < report.files.size(); ++i) {
    const makers::PlannedFile& f = report.files[i];
    out += std::string(i ? ", " : "") + "{\"file\": " + JsonString(f.file) + ", \"function\": " +
           JsonString(layers::FunctionName(f.function)) + ", \"archiveName\": " +
           (f.archiveName.empty() ? std::string("null") : JsonString(f.archiveName)) + "}";
  }
  out += "], \"warnings\": [";
  for (std::size_t i = 0; i < report.warnings.size(); ++i) out += (i ? ", " : "") + JsonString(report.warnings[i]);
  out += "], \"archive\": " + (report.archivePath.empty() ? std::string("null") : JsonString(report.archivePath));
  out += std::string(", \"planned\": ") + (planned ? "true" : "false");
  out += ", \"error\": " + (error ? JsonString(*error) : std::string("null")) + "}\n";
  return out;
}

void PrintPlan(const TMakerReport& report, std::ostream& out) {
  for (const makers::PlannedFile& f : report.files)
    out << f.file << " -> " << (f.archiveName.empty() ? kLeftOut : f.archiveName) << "\n";
  if (report.contactSheet) out << "Contect.txt -> Contect.txt\n";
  for (const makers::DrillMerge& m : report.merges) {
    out << m.archiveName << "：合并";
    for (std::size_t i = 0; i < m.files.size(); ++i) out << (i ? "、" : " ") << m.files[i];
    out << "\n";
  }
  for (const std::string& w : report.warnings) out << w << "\n";
  out << "压缩文件名：" << report.archiveName << "\n";
}

}  // namespace

int ListMakers(const std::string& settingsFile, std::ostream& out, std::ostream& err) {
  const makers::ProfileCatalog catalog = CatalogFor(settingsFile);
  for (const makers::MakerProfile& p : catalog.profiles) out << p.id << "  " << p.maker << "  " << p.title << "\n";
  for (const std::string& e : catalog.errors) err << e << "\n";
  return catalog.errors.empty() ? kExitDone : kExitLayerMessages;
}

int RunMakerCli(const TCliOptions& options, const TExecuteRequest& request, const std::string& settingsFile,
                std::ostream& out, std::ostream& err) {
  const makers::ProfileCatalog catalog = CatalogFor(settingsFile);
  const makers::MakerProfile* profile = catalog.Find(*options.maker);
  if (!profile) throw EUsageError("未知的板厂：" + *options.maker + "（--list-makers 列出可选的板厂）");
  TMakerRequest maker;
  maker.folder = request.folder;
  maker.board = options.board.value_or("");
  maker.outputFolder = options.output.value_or("");
  maker.contact = request.contact;
  maker.clock = request.clock;
  TMakerReport report;
  std::optional<std::string> error;
  try {
    if (options.plan) {
      report = PlanMakerRun(*profile, maker);
    } else {
      RunMaker(*profile, maker, report);
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (options.json) {
    out << JsonOf(report, options.plan, error);
  } else if (error) {
    err << *error << "\n";
  } else if (options.plan) {
    PrintPlan(report, out);
  } else {
    for (const std::string& line : report.messages) out << line << "\n";
  }
  if (error) return kExitError;
  return report.warnings.empty() ? kExitDone : kExitLayerMessages;
}
