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
  for (const makers::DrillMerge& m : report.merges) {
    std::string line = m.archiveName + "：合并";
    for (std::size_t i = 0; i < m.files.size(); ++i) {
      line += i ? "、" : " ";
      line += m.files[i];
    }
    lines.push_back(line);
  }
  lines.insert(lines.end(), report.warnings.begin(), report.warnings.end());
  lines.push_back(ArchiveMessage(report.archiveName));
  return lines;
}

std::vector<std::string> MakerRunLines(const TMakerReport& report) { return report.messages; }
