#include "cli/CliRun.h"

#include <optional>

#include "cli/CliMaker.h"
#include "cli/CliOptions.h"
#include "cli/CliRender.h"
#include "cli/JsonReport.h"
#include "cli/ProgressLine.h"
#include "core/BoardReport.h"
#include "core/Execute.h"
#include "core/Executor.h"
#include "core/PlanText.h"
#include "core/Settings.h"
#include "core/SettingsLocation.h"
#include "core/SettingsRequest.h"

namespace {

const char kVersion[] = "tavelo-cli 1.0 (Tavelo v1.0)\n";

// The saved choices with the command line's overrides on top.
TSettings Choices(const TCliOptions& o, const std::optional<TSettings>& saved) {
  TSettings s = saved.value_or(TSettings{});
  if (o.layers) s.layers = *o.layers;
  if (o.zip) s.zip = *o.zip;
  for (auto [given, field] : {std::pair{&o.name, &s.name}, {&o.tel, &s.tel}, {&o.qq, &s.qq},
                              {&o.postcode, &s.postcode}, {&o.address, &s.address}})
    if (*given) *field = **given;
  if (o.memo) s.memo = MemoTextOf(MemoLinesOf(*o.memo));  // as the window stores its memo
  if (o.folder) s.path = *o.folder;
  return s;
}

class CliRun {
 public:
  CliRun(const TCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress)
      : o_(options), out_(out), err_(err), showProgress_(showProgress && !options.json) {}

  int Run(const TSettingsLocation& settings) {
    const std::string& settingsFile = settings.file;
    try {
      const TSettings choices = Choices(o_, LoadSettingsFile(settingsFile));
      if (choices.path.empty()) throw EUsageError("没有给出文件夹，也没有保存过文件夹");
      TExecuteRequest request = RequestOf(choices, MemoLinesOf(choices.memo));
      request.recognise = request.recognise || o_.recognise;
      if (o_.maker) return RunMakerCli(o_, request, settingsFile, out_, err_);
      if (o_.plan) {
        report_ = TExecutor::Plan(request);
        PlanBoard();
        messages_ = report_.messages;
      } else {
        RunWithProgress(request);
        messages_ = ResultLines(report_.messages);
      }
      if (o_.save) {
        TSettings stored = choices;
        stored.path = StoredFolder(choices.path);
        PrepareSettingsFolder(settings);
        SaveSettingsFile(settingsFile, stored);
      }
    } catch (const EUsageError&) {
      throw;
    } catch (const std::exception& e) {
      error_ = e.what();
      if (messages_.empty()) messages_ = report_.messages;
    }
    Print();
    if (error_) return kExitError;
    return HasLayerMessages(report_) ? kExitLayerMessages : kExitDone;
  }

 private:
  // The board's facts and its geometry checks, beside the checks of the plan.
  void PlanBoard() {
    board_ = BoardReportOf(report_.workingFolder, report_.files);
    report_.warnings.insert(report_.warnings.end(), board_->warnings.begin(), board_->warnings.end());
  }

  // RunExecute with the progress line on a terminal; the line ends before any report.
  void RunWithProgress(TExecuteRequest& request) {
    TExecutor executor;
    if (!showProgress_) return executor.Run(request, report_);
    TCliProgressLine line(err_);
    request.progress = [&line](int percent) { line.Show(percent); };
    executor.Run(request, report_);
  }

  void Print() {
    if (o_.json) {
      out_ << JsonReport(report_, messages_, error_, board_ ? &board_->facts : nullptr);
      return;
    }
    if (error_) {
      err_ << *error_ << "\n";
      return;
    }
    if (o_.plan) {
      out_ << PlanText(report_);
      if (board_) {
        out_ << "板子：\n";
        for (const std::string& line : board_->lines) out_ << "  " << line << "\n";
      }
      return;
    }
    for (const std::string& line : messages_) out_ << line << "\n";
  }

  const TCliOptions& o_;
  std::ostream& out_;
  std::ostream& err_;
  const bool showProgress_;
  TExecuteReport report_;
  std::vector<std::string> messages_;
  std::optional<std::string> error_;
  std::optional<TBoardReport> board_;  // a plan's only
};

}  // namespace

int RunCli(const std::vector<std::string>& args, const std::string& executablePath,
           std::ostream& out, std::ostream& err, bool progressOnTerminal) {
  try {
    const TCliOptions options = ParseCliOptions(args);
    if (options.help) {
      out << UsageText();
      return kExitDone;
    }
    if (options.version) {
      out << kVersion;
      return kExitDone;
    }
    if (const std::optional<TRenderRequest> render = RenderRequestOf(options)) {
      if (!options.folder) throw EUsageError("--render 需要给出文件夹");
      return RunRender(*render, *options.folder, out, err);
    }
    const TSettingsLocation settings =
        options.settingsFile
            ? TSettingsLocation{*options.settingsFile, std::string()}
            : CliSettingsLocation(executablePath);
    if (options.listMakers) return ListMakers(settings.file, out, err);
    if ((options.board || options.output) && !options.maker) throw EUsageError("--board 和 --output 只与 --maker 一起使用");
    return CliRun(options, out, err, progressOnTerminal).Run(settings);
  } catch (const EUsageError& e) {
    err << "tavelo-cli: " << e.what() << "\n" << UsageText();
    return kExitUsage;
  }
}
