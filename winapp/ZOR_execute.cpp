// Execute from the window: the controls fill the request, the core runs it, and the window
// shows the result report (or, through Guarded, the error box).
#include "core/Execute.h"
#include "core/MakerChoiceRun.h"
#include "core/SettingsRequest.h"
#include "platform/UiHooks.h"
#include "winapp/MemoLines.h"
#include "winapp/ProgressLine.h"
#include "winapp/ZOR_form.h"

namespace winapp {

TExecuteRequest TfrmZOR::Request() const {
  TExecuteRequest request = RequestOf(CurrentSettings(), MemoLines());
  request.clock = clock_;
  return request;
}

std::vector<std::string> TfrmZOR::MemoLines() const {
  std::vector<std::string> lines;
  for (const std::wstring& line : DisplayedLines(edtMemo)) lines.push_back(platform::win32::Narrow(line));
  return lines;
}

void TfrmZOR::Execute() {
  TExecuteRequest request = Request();
  workingFolder_ = WorkingFolderOf(request.folder);
  std::vector<std::string> lines;
  {
    TProgressLine progress(Bevel1, kBevelBoxHeight);  // a bar only while the archive is written
    request.progress = [&progress](int percent) { progress.Show(percent); };
    lines = RunChosenExecute(Executor1, makers_.ToRun(), request);
  }
  platform::ShowMessage(ResultText(lines));
}

}  // namespace winapp
