#include "core/MakerChoiceRun.h"

#include "core/MakerReportLines.h"

TMakerRequest MakerRequestOf(const TExecuteRequest& request) {
  TMakerRequest maker;
  maker.folder = request.folder;
  maker.contact = request.contact;
  maker.clock = request.clock;
  maker.progress = request.progress;
  return maker;
}

std::vector<std::string> RunChosenExecute(TExecutor& executor, const makers::MakerProfile* profile,
                                          const TExecuteRequest& request) {
  if (profile == nullptr) {
    TExecuteReport report;
    executor.Run(request, report);
    return report.messages;
  }
  TMakerReport report;
  RunMaker(*profile, MakerRequestOf(request), report);
  return MakerRunLines(report);
}
