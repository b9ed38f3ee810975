// The match finder and the driver loops of the Deflate engine (a 64 KiB window that
// slides by 32 KiB, hash chains over 3-byte strings, greedy or lazy parse), written once
// and compiled by two translation units: MatchFinderPortable.cpp for any processor and
// MatchFinderAvx2.cpp for x86-64 processors with AVX2 and BMI2. Include only there.
//
// REQUIRES: the includer defines TAVELO_MATCHER_NS, the namespace that keeps its copy's
// symbols apart from the other copy's, and TAVELO_MATCHER_AVX2 for the AVX2 build.
//
// Its parts, one idea each, in the order they build on each other:
//   MatchFinderCompare.h  loads and byte compares: a match's length, the check of a match
//   MatchFinderChains.h   the 3-byte hash, the hash chains and the catch-up chains
//   MatchFinderLevels.h   what each level searches with
//   MatchFinderState.h    TMatchFinder: the window's geometry, the tables, the insertions
//   MatchFinderSearch.h   the searches for the longest match at a position
//   MatchFinderWindow.h   the window's fill, refill and slide
//   MatchFinderLoops.h    the greedy and lazy loops that tally literals and matches
// Every function stays inline or a template, so that each includer builds its own copy.
#pragma once

#if !defined(TAVELO_MATCHER_NS)
#error "Define TAVELO_MATCHER_NS before including MatchFinderImpl.h"
#endif

#include "deflate/MatchFinderCompare.h"
#include "deflate/MatchFinderChains.h"
#include "deflate/MatchFinderLevels.h"
#include "deflate/MatchFinderState.h"
#include "deflate/MatchFinderSearch.h"
#include "deflate/MatchFinderWindow.h"
#include "deflate/MatchFinderLoops.h"
