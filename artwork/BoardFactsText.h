// The board's facts as lines of Chinese text for the layer panel and tavelo-cli, one fact a
// line ("板子尺寸：100 × 80 毫米（按板框的中心线）"); the job file's word marked as its own.
#pragma once

#include <string>
#include <vector>

#include "artwork/BoardFacts.h"

namespace artwork {

std::vector<std::string> BoardFactsLines(const BoardFacts& facts);

}  // namespace artwork
