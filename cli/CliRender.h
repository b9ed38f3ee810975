// tavelo-cli --render: draws the folder's board, or one of its layers, into a PNG file
// instead of running Execute. Says what it wrote on out, or why it could not on err.
#pragma once

#include <ostream>
#include <string>

#include "cli/CliOptions.h"

// Returns kExitDone, or kExitError when a layer cannot be found or read or the file
// cannot be written.
int RunRender(const TRenderRequest& request, const std::string& folder, std::ostream& out,
              std::ostream& err);
