#include "cli/testing/CliInProcess.h"

#include <sstream>

#include "cli/CliRun.h"
#include "core/CoreStart.h"

namespace cli::testing {

Outcome RunInProcess(const std::vector<std::string>& args, const std::string& programPath) {
  InitCore();
  std::ostringstream out, err;
  Outcome o;
  o.status = RunCli(args, programPath, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

Outcome CliInProcessTest::Cli(std::vector<std::string> args) const {
  args.insert(args.begin(), {"--settings", dir / "tavelo.ini"});
  return RunInProcess(args, dir / "tavelo-cli");
}

}  // namespace cli::testing
