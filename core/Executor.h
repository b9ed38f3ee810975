// Execute for a front end that runs it again and again: owns the archive writer that every
// run reuses, so front ends deal in requests and reports only and never in the writer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ExecuteRequest.h"

class TZipWriter;

class TExecutor {
 public:
  // The writer compresses on every core: the same archive bytes, sooner.
  TExecutor();
  ~TExecutor();
  TExecutor(const TExecutor&) = delete;
  TExecutor& operator=(const TExecutor&) = delete;

  // RunExecute and PlanExecute (core/Execute.h) with the writer.
  void Run(const TExecuteRequest& request, TExecuteReport& report);
  static TExecuteReport Plan(const TExecuteRequest& request);

  // What the last run handed the archive writer to pack (full paths), empty after a run
  // that packed nothing; for tests of a front end.
  std::vector<std::string> FilesToPack() const;
  // Where the temporary archive of an update goes; empty, the system's folder for temporary
  // files.
  void SetTemporaryFolder(const std::string& folder);

 private:
  std::unique_ptr<TZipWriter> writer_;
};
