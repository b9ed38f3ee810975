#include "core/Executor.h"

#include "core/Execute.h"
#include "zip/ZipWriter.h"

TExecutor::TExecutor() : writer_(std::make_unique<TZipWriter>()) { writer_->SetThreads(TZipWriter::kAllCores); }

TExecutor::~TExecutor() = default;

void TExecutor::Run(const TExecuteRequest& request, TExecuteReport& report) { RunExecute(request, *writer_, report); }

TExecuteReport TExecutor::Plan(const TExecuteRequest& request) { return PlanExecute(request); }

std::vector<std::string> TExecutor::FilesToPack() const { return writer_->FilesList.lines; }

void TExecutor::SetTemporaryFolder(const std::string& folder) { writer_->TempPath = folder; }
