// The board's facts as the "board" object of tavelo-cli --plan --json: millimetres as JSON
// numbers, null where a fact is unknown (no outline or copper, no holes, no job file).
#pragma once

#include <string>

#include "artwork/BoardFacts.h"

std::string BoardJson(const artwork::BoardFacts& facts);
