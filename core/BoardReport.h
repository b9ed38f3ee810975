// What a board folder's geometry says before the files go out: the recognised outline,
// copper and drill files (and the first job file) read into artwork, the board's facts as a
// struct and as Chinese lines, and the geometry checks, with a file that cannot be read
// named as a warning of its own (file and line) while the others still count.
#pragma once

#include <stop_token>
#include <string>
#include <vector>

#include "core/BoardFacts.h"
#include "layers/Recognise.h"

struct TBoardReport {
  TBoardFacts facts;
  std::vector<std::string> lines;     // the facts, one a line, in Chinese
  std::vector<std::string> warnings;  // files that cannot be read, then the geometry checks
};

// The report on folder (ending in the path delimiter or not) from its recognised files.
// Once stop is requested, raises artwork::DrawingStopped (artwork/DrawingStop.h).
TBoardReport BoardReportOf(const std::string& folder, const std::vector<layers::RecognisedFile>& files,
                           const std::stop_token& stop = {});
