// The entry points of the two builds of the match finder (MatchFinderImpl.h): each reads
// the whole entry through io, feeds block and returns the entry's compressed size.
#pragma once

#include <cstdint>

#include "deflate/DeflateBuffers.h"
#include "deflate/DeflateIO.h"

class THuffmanBlock;

namespace matcher_portable {
uint64_t RunMatchFinder(TDeflateIO& io, TDeflateBuffers& buffers, THuffmanBlock& block,
                        int level, TDeflateDecisions& decisions);
// The compare behind the check of every match: whether the len bytes (3 to 258) at a and
// b are equal. It may read up to 31 bytes past len on either side (the window's slack).
bool MatchBytesEqual(const uint8_t* a, const uint8_t* b, unsigned len);
}

// REQUIRES: CpuPathAvailable(TCpuPath::Avx2Bmi2).
namespace matcher_avx2 {
uint64_t RunMatchFinder(TDeflateIO& io, TDeflateBuffers& buffers, THuffmanBlock& block,
                        int level, TDeflateDecisions& decisions);
bool MatchBytesEqual(const uint8_t* a, const uint8_t* b, unsigned len);
}
