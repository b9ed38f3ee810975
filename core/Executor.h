// Execute for a front end that runs it again and again: owns the archive writer that every
// run reuses, so front ends deal in requests and reports only and never in the writer.
#pragma once

#include <memory>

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

  // The writer itself, for tests that look at what a run handed it or name its temporary
  // folder.
  TZipWriter& Writer() { return *writer_; }
  const TZipWriter& Writer() const { return *writer_; }

 private:
  std::unique_ptr<TZipWriter> writer_;
};
