// Focus: a window's run state: no second run inside a run, a close asked for during a run
// waits for its end, and the closing work runs once whichever way out comes first.
#include "core/RunState.h"

#include <gtest/gtest.h>

namespace {

TEST(RunState, RunsOneAtATimeAndCloseWaitsForTheRunsEnd) {
  TRunState state;
  EXPECT_FALSE(state.Busy());
  EXPECT_TRUE(state.MayClose());  // idle: at once

  ASSERT_TRUE(state.BeginRun());
  EXPECT_TRUE(state.Busy());
  EXPECT_FALSE(state.BeginRun());  // a click while the archive writer hands control back
  EXPECT_TRUE(state.Busy());       // ... leaves the first run going
  EXPECT_FALSE(state.EndRun());    // nobody asked to close

  ASSERT_TRUE(state.BeginRun());
  EXPECT_FALSE(state.MayClose());  // during a run: remembered
  EXPECT_TRUE(state.Busy());
  EXPECT_TRUE(state.EndRun());     // the run's end tells it
  EXPECT_FALSE(state.Busy());
  EXPECT_TRUE(state.MayClose());
}

TEST(RunState, ClosingWorkRunsOnce) {
  TRunState state;
  EXPECT_TRUE(state.TakeClosingWork());
  EXPECT_FALSE(state.TakeClosingWork());
  EXPECT_FALSE(state.TakeClosingWork());
}

}  // namespace
