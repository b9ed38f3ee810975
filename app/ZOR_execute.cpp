// Execute from the window: the controls fill the request, the core runs it, and the window
// shows the result report (or, through Guarded, the error box).
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include "app/ProgressLine.h"
#include "app/ZOR_form.h"
#include "core/Execute.h"
#include "core/MakerChoiceRun.h"
#include "core/SettingsRequest.h"
#include "platform/UiHooks.h"

TExecuteRequest TfrmZOR::Request() const {
  std::vector<std::string> memoLines;
  for (const QString& line : MemoLines()) memoLines.push_back(line.toUtf8().toStdString());
  TExecuteRequest request = RequestOf(CurrentSettings(), std::move(memoLines));
  request.clock = clock_;
  return request;
}

void TfrmZOR::Execute() {
  TExecuteRequest request = Request();
  workingFolder_ = WorkingFolderOf(request.folder);
  std::vector<std::string> lines;
  {
    TProgressLine progress(Bevel1);  // a bar only while the archive is written
    request.progress = [&progress](int percent) { progress.Show(percent); };
    lines = RunChosenExecute(Executor1, makers_.ToRun(), request);
  }
  platform::ShowMessage(ResultText(lines));
}

QStringList TfrmZOR::MemoLines() const {
  QStringList lines;
  QTextDocument* doc = edtMemo->document();
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (!block.next().isValid() && block.text().isEmpty()) break;  // a final line break
    layout->blockBoundingRect(block);  // makes sure the block is laid out at the memo's width
    QTextLayout* text = block.layout();
    if (text->lineCount() == 0) {
      lines << QString();
      continue;
    }
    for (int i = 0; i < text->lineCount(); ++i) {
      QTextLine line = text->lineAt(i);
      lines << block.text().mid(line.textStart(), line.textLength());
    }
  }
  return lines;
}
