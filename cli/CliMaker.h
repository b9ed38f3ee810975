// tavelo-cli for a board maker: --list-makers prints the makers a user can choose (and the
// profiles that cannot be read); --maker NAME plans (--plan) or runs Execute for that
// maker, printing each file's name in the archive, the maker's checks and the archive.
#pragma once

#include <ostream>
#include <string>

#include "cli/CliOptions.h"
#include "core/ExecuteRequest.h"

// Every maker: id, the maker's name and how the checks name it, one line each; a profile
// that cannot be read goes to err with its file and line. Status 0, or 1 when one was bad.
int ListMakers(const std::string& settingsFile, std::ostream& out, std::ostream& err);

// The run for options.maker over request's folder with its contact details, --board and
// --output. Status 0 without warnings, 1 with, 2 when an error ended the run.
int RunMakerCli(const TCliOptions& options, const TExecuteRequest& request, const std::string& settingsFile,
                std::ostream& out, std::ostream& err);
