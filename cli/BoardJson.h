// The board's facts as the "board" object of tavelo-cli --plan --json: millimetres as JSON
// numbers, null where a fact is unknown (no outline or copper, no holes, no job file).
#pragma once

#include <string>

#include "core/BoardFacts.h"

std::string BoardJson(const TBoardFacts& facts);
