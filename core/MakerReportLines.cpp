#include "core/MakerReportLines.h"

#include "core/ContactSheet.h"
#include "core/Execute.h"

std::string ArchiveNameOrLeftOut(const makers::PlannedFile& file) {
  return file.archiveName.empty() ? kLeftOutOfArchive : file.archiveName;
}

std::vector<std::string> MakerPlanLines(const TMakerReport& report) {
  std::vector<std::string> lines;
  for (const makers::PlannedFile& f : report.files) lines.push_back(f.file + " -> " + ArchiveNameOrLeftOut(f));
  if (report.contactSheet)
    lines.push_back(std::string(kContactSheetFileName) + " -> " + kContactSheetFileName);
  lines.insert(lines.end(), report.warnings.begin(), report.warnings.end());
  lines.push_back(ArchiveMessage(report.archiveName));
  return lines;
}

std::vector<std::string> MakerRunLines(const TMakerReport& report) { return report.messages; }
