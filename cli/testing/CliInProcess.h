// What the command line's tests share: one run of tavelo-cli inside the test's own process
// (RunCli, after the core's start-up), with its exit status and what it printed, and a
// fixture whose program and settings file live in the test's temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TempDir.h"

namespace cli::testing {

struct Outcome {
  int status = -1;
  std::string out, err;
};

// RunCli with args, as the program at programPath.
Outcome RunInProcess(const std::vector<std::string>& args, const std::string& programPath);

class CliInProcessTest : public ::testing::Test {
 protected:
  // As the program dir/tavelo-cli, with the settings file dir/tavelo.ini before args.
  Outcome Cli(std::vector<std::string> args) const;

  platform::testing::TempDir dir;
};

}  // namespace cli::testing
