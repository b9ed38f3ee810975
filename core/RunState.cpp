#include "core/RunState.h"

bool TRunState::BeginRun() {
  if (running_) return false;
  running_ = true;
  return true;
}

bool TRunState::EndRun() {
  running_ = false;
  return closeRequested_;
}

bool TRunState::MayClose() {
  if (!running_) return true;
  closeRequested_ = true;
  return false;
}

bool TRunState::TakeClosingWork() {
  if (closingDone_) return false;
  closingDone_ = true;
  return true;
}
