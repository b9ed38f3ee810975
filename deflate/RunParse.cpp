// The run parse of pictures: every match lies one byte back, so a match is a run of the
// byte before it, and finding one takes a word compare where level 1 walks a hash table.
// The literals and runs go to the same block builder as the archive engine's.
#include <algorithm>
#include <bit>
#include <cstring>

#include "deflate/BitWriter.h"
#include "deflate/Deflate.h"
#include "deflate/DeflateFormat.h"
#include "deflate/DeflateTables.h"
#include "deflate/HuffmanBlock.h"

namespace {

// The level the block builder is told: level 1 never ends a block early, so a block runs
// to its full count of symbols, which suits runs that stay alike across a picture.
constexpr int kBlockLevel = 1;
// The distance of every match.
constexpr unsigned kRunDistance = 1;
// A block's bytes can be written stored only while their count fits a stored block's
// 16-bit length; the block builder is given them only then.
constexpr size_t kMaxStoredLength = 65535;

// How many of the limit bytes from p on equal byte. Eight bytes a compare: the first that
// differs is the lowest set byte of the XOR on a little-endian machine, the highest on a
// big-endian one.
inline size_t RunLength(const uint8_t* p, size_t limit, uint8_t byte) {
  const uint64_t pattern = 0x0101010101010101ull * byte;
  size_t len = 0;
  for (; len + sizeof(uint64_t) <= limit; len += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, p + len, sizeof word);
    const uint64_t diff = word ^ pattern;
    if (diff != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(diff)
                                                                 : std::countl_zero(diff);
      return len + static_cast<size_t>(bit) / 8;
    }
  }
  while (len < limit && p[len] == byte) ++len;
  return len;
}

uint64_t EmitBlock(THuffmanBlock& block, const uint8_t* start, size_t length, bool last) {
  return block.EmitBlock(length <= kMaxStoredLength ? start : nullptr,
                         static_cast<int32_t>(length), last);
}

}  // namespace

uint64_t TDeflater::DeflateRuns(const uint8_t* data, size_t n, TDeflateIO& io,
                                TDeflateBuffers& buffers, TDeflateDecisions& decisions) {
  if (!tables_) tables_ = std::make_unique<TDeflateTables>();
  TBitWriter writer(io);
  THuffmanBlock block(*tables_, buffers, writer, decisions, kBlockLevel);
  // A block ends after at most 32767 symbols of at most 258 bytes each, so its input
  // always fits the block builder's 32-bit count.
  size_t pos = 0, blockStart = 0;
  while (pos < n) {
    const int32_t blockInput = static_cast<int32_t>(pos - blockStart);
    // Most literals differ from the byte before them: one compare settles those.
    size_t run = 0;
    if (pos > 0 && data[pos] == data[pos - 1]) {
      run = RunLength(data + pos, std::min<size_t>(n - pos, kMaxMatch), data[pos - 1]);
    }
    bool flush;
    if (run >= kMinMatch) {
      flush = block.TallyMatch(kRunDistance, static_cast<unsigned>(run - kMinMatch), blockInput);
      pos += run;
    } else {
      flush = block.TallyLiteral(data[pos], blockInput);
      ++pos;
    }
    if (flush) {
      EmitBlock(block, data + blockStart, pos - blockStart, false);
      blockStart = pos;
    }
  }
  return EmitBlock(block, data + blockStart, pos - blockStart, true);
}
