// A recognised file of a report in words, for machine-readable output: its name, its kind
// ("gerber", "excellon", "other"), its layer function and the evidence that decided, each as
// the layers' own English names, so front ends print them without reaching into layers/.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ExecuteRequest.h"

struct TRecognisedFileWords {
  std::string name;
  std::string kind;
  std::optional<std::string> function;  // nothing for an unknown function
  std::optional<std::string> evidence;  // nothing when nothing decided
};

std::vector<TRecognisedFileWords> RecognisedFileWordsOf(const TExecuteReport& report);
