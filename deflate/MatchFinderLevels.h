// What each level (1 to 9) of the match finder searches with: the lengths that end or
// shorten a search, the steps of a chain walk, and which catch-up chains it keeps.
#pragma once

#include "deflate/Deflate.h"
#include "deflate/DeflateFormat.h"
#include "deflate/MatchFinderChains.h"

namespace TAVELO_MATCHER_NS {

// good: a search that starts from a match this long walks a quarter of the chain; lazy:
// at the lazy levels a match this long is taken without a search at the next position,
// at the greedy levels the positions inside a longer match are not inserted; nice: a
// search ends at this length; chain: the steps of a walk. Indexed by the level.
struct Config {
  unsigned good, lazy, nice, chain;
};
constexpr Config kConfig[TDeflater::kMaxLevel + 1] = {
    {0, 0, 0, 0},      {4, 4, 8, 4},       {4, 5, 16, 8},
    {4, 6, 32, 32},    {4, 4, 16, 16},     {8, 16, 32, 32},
    {8, 16, 128, 128}, {8, 32, 128, 256},  {32, 128, kMaxMatch, 1024},
    {32, kMaxMatch, kMaxMatch, 4096}};
// The levels up to this one take each match at once (greedy); the others look one position
// ahead for a longer one (lazy).
constexpr int kLastGreedyLevel = 3;
// The levels that the entry's flags call fast (up to) and maximum (from).
constexpr int kFastFlagUpTo = 2;
constexpr int kMaximumFlagFrom = 8;
// A lazy level drops a match of kMinMatch bytes that lies farther back than this.
constexpr unsigned kTooFar = 4096;

// Levels whose chains are at least this long keep the extra chains (LongestMatch): they
// cost time at every insertion and pay off only on long walks.
constexpr unsigned kExtraChainsFrom = 16;

// A chain pays for itself when enough walk steps meet candidates that share its length
// minus one or two bytes while best already needs more: on real Gerber data, most steps
// of a level 6 walk along the 8-byte chain met candidates sharing 8 to 11 bytes with best
// at 11 to 15. The 12-byte chain pays off from level 6 on (a fifth faster there); the 6-,
// 10- and 16-byte chains only on the longest walks (levels 8 and 9, where they gained
// another tenth; at levels 6 and 7 they cost more to keep than they saved).
constexpr unsigned kChainSet[TDeflater::kMaxLevel + 1] = {
    0,       0,       0,       0, 0, 0,
    kLong12, kLong12, kLong6 | kLong10 | kLong12 | kLong16,
    kLong6 | kLong10 | kLong12 | kLong16};
static_assert(kChainSet[4] == kChainSet[5] && kChainSet[6] == kChainSet[7] &&
                  kChainSet[8] == kChainSet[9],
              "TMatchFinder::Run builds one loop for each pair of levels");

}  // namespace TAVELO_MATCHER_NS
