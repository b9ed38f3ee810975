#include "cli/CliMaker.h"

#include <optional>

#include "cli/CliRun.h"
#include "cli/JsonReport.h"
#include "core/MakerChoice.h"
#include "core/MakerChoiceRun.h"
#include "core/MakerReportLines.h"

namespace {

std::string JsonOf(const TMakerReport& report, bool planned, const std::optional<std::string>& error) {
  std::string out = "{\"maker\": " + JsonString(report.maker) + ", \"board\": " + JsonString(report.board) +
                    ", \"files\": [";
  for (std::size_t i = 0; i < report.files.size(); ++i) {
    const makers::PlannedFile& f = report.files[i];
    out += std::string(i ? ", " : "") + "{\"file\": " + JsonString(f.file) + ", \"function\": " +
           JsonString(layers::FunctionName(f.function)) + ", \"archiveName\": " +
           (f.archiveName.empty() ? std::string("null") : JsonString(f.archiveName)) + "}";
  }
  out += "], \"merges\": [";
  for (std::size_t i = 0; i < report.merges.size(); ++i) {
    const makers::DrillMerge& m = report.merges[i];
    out += std::string(i ? ", " : "") + "{\"archiveName\": " + JsonString(m.archiveName) + ", \"files\": [";
    for (std::size_t j = 0; j < m.files.size(); ++j) out += (j ? ", " : "") + JsonString(m.files[j]);
    out += "]}";
  }
  out += "], \"warnings\": [";
  for (std::size_t i = 0; i < report.warnings.size(); ++i) out += (i ? ", " : "") + JsonString(report.warnings[i]);
  out += "], \"archive\": " + (report.archivePath.empty() ? std::string("null") : JsonString(report.archivePath));
  out += std::string(", \"planned\": ") + (planned ? "true" : "false");
  out += ", \"error\": " + (error ? JsonString(*error) : std::string("null")) + "}\n";
  return out;
}

void PrintLines(const std::vector<std::string>& lines, std::ostream& out) {
  for (const std::string& line : lines) out << line << "\n";
}

}  // namespace

int ListMakers(const std::string& settingsFile, std::ostream& out, std::ostream& err) {
  const TMakerChoices makers = LoadMakerChoices(settingsFile);
  for (const makers::MakerProfile& p : makers.Profiles()) out << p.id << "  " << p.maker << "  " << p.title << "\n";
  PrintLines(makers.Checks(), err);
  return makers.Checks().empty() ? kExitDone : kExitLayerMessages;
}

int RunMakerCli(const TCliOptions& options, const TExecuteRequest& request, const std::string& settingsFile,
                std::ostream& out, std::ostream& err) {
  const TMakerChoices makers = LoadMakerChoices(settingsFile);
  const makers::MakerProfile* profile = makers.Find(*options.maker);
  if (!profile) throw EUsageError("未知的板厂：" + *options.maker + "（--list-makers 列出可选的板厂）");
  TMakerRequest maker = MakerRequestOf(request);
  maker.board = options.board.value_or("");
  maker.outputFolder = options.output.value_or("");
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
    PrintLines(MakerPlanLines(report), out);
  } else {
    PrintLines(MakerRunLines(report), out);
  }
  if (error) return kExitError;
  return report.warnings.empty() ? kExitDone : kExitLayerMessages;
}
