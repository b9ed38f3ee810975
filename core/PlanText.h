// The text of a plan, as tavelo-cli --plan prints it: a line for each ticked layer (its
// code, then the file it would take or the report's message for it with the file that
// stands in the way), the contact sheet's path, the archive's name and the checks' warnings.
#pragma once

#include <string>

#include "core/ExecuteRequest.h"

std::string PlanText(const TExecuteReport& plan);
