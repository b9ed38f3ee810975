// The hash chains of the match finder: the 3-byte hash and the tables that link each
// position to the previous one of the same hash, the 4-byte chain with each position's
// rank, and the longer catch-up chains (6 to 16 bytes) of the levels that walk far.
#pragma once

#include <cstdint>
#include <cstring>

#include "deflate/DeflateBuffers.h"
#include "deflate/MatchFinderCompare.h"

namespace TAVELO_MATCHER_NS {

// A position in the 64 KiB window takes 16 bits; a packed table word holds one in its low
// half and a rank or a count in its high half.
constexpr unsigned kPosBits = 16;
constexpr unsigned kPosMask = (1u << kPosBits) - 1;
static_assert(kPosMask + 1 == TDeflateBuffers::kWindowSize);
constexpr uint32_t kRankOne = 1u << kPosBits;

// Every table has one entry per hash value and per position of a window half.
constexpr unsigned kHashBits = 15;
constexpr unsigned kHashMask = (1u << kHashBits) - 1;
static_assert(kHashMask + 1 == TDeflateBuffers::kTableSize && kHashMask + 1 == kMaxDistance);
// The rolling hash shifts by this per byte, so that a byte leaves it after kMinMatch steps.
constexpr unsigned kHashShift = (kHashBits + kMinMatch - 1) / kMinMatch;

// The hash of the 3 bytes at a position from the 4 bytes v there: one 4-byte load instead
// of three byte loads. Byte 0 gives its low 5 bits at bit 10, byte 1 all of its bits at
// bit 5, byte 2 its bits at bit 0. It equals the rolling hash (RollHash) of the design at
// every insertion, without the serial dependency.
constexpr unsigned Hash3Of(uint32_t v) {
  return ((v << 10) & 0x7C00) ^ ((v >> 3) & 0x1FE0) ^ ((v >> 16) & 0xFF);
}
// The hash of s + 1 from the hash of s and the byte at s + 3: shifting drops byte s and
// the new byte comes in (3 operations instead of a load and 9).
constexpr unsigned RollHash(unsigned key, uint8_t next) {
  return ((key << kHashShift) ^ next) & kHashMask;
}
static_assert(Hash3Of(0xAAFFEEDDu) == RollHash(RollHash(RollHash(0, 0xDD), 0xEE), 0xFF),
              "the direct hash is the rolling hash of the 3 bytes");

// Multipliers of the multiplicative hashes (2^32 and 2^64 over the golden ratio, and a
// second odd 64-bit one for the bytes past the first eight).
constexpr uint32_t kGolden32 = 0x9E3779B1u;
constexpr uint64_t kGolden64 = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMix64 = 0xC2B2AE3D27D4EB4Full;

// The catch-up chains (TLongChain) that a level keeps besides the 8-byte one, as bits.
constexpr unsigned kLong6 = 1, kLong10 = 2, kLong12 = 4, kLong16 = 8;

// The length of the chain that follows the n-byte one in a set (0: none). The 4- and
// 8-byte chains are always there.
constexpr unsigned NextChainAfter(unsigned set, unsigned n) {
  if (n < 6 && (set & kLong6)) return 6;
  if (n < 8) return 8;
  if (n < 10 && (set & kLong10)) return 10;
  if (n < 12 && (set & kLong12)) return 12;
  if (n < 16 && (set & kLong16)) return 16;
  return 0;
}
// A walk along the n-byte chain goes on while best is below this: from then on the next
// chain holds every candidate that can still beat best.
constexpr unsigned WalkUntil(unsigned set, unsigned n) {
  const unsigned next = NextChainAfter(set, n);
  return next != 0 ? next - 1 : ~0u;
}

// The tables that Insert writes, held by value so that a loop can keep them in registers.
// Without the extra chains the 3-byte chain's heads are head; with them, bucket3 holds in
// one word a 3-byte hash's head (low half) and its count of insertions (high half), which
// is the rank of the next position inserted under that hash.
struct TChains {
  const uint8_t* window;
  uint16_t* head;
  uint16_t* link;
  uint32_t* bucket3;
  uint16_t* head4;
  uint32_t* chain4;

  template <bool kExtra>
  inline unsigned Insert(unsigned s, unsigned key) const {
    if constexpr (!kExtra) {
      const unsigned h = head[key];
      link[s & kHashMask] = static_cast<uint16_t>(h);
      head[key] = static_cast<uint16_t>(s);
      return h;
    } else {
      const uint32_t bucket = bucket3[key];
      const uint32_t rank = bucket & ~kPosMask;
      link[s & kHashMask] = static_cast<uint16_t>(bucket);
      bucket3[key] = (rank + kRankOne) | s;
      const unsigned key4 = (Load32(window + s) * kGolden32) >> (32 - kHashBits);
      chain4[s & kHashMask] = head4[key4] | rank;
      head4[key4] = static_cast<uint16_t>(s);
      return bucket & kPosMask;
    }
  }
};

// A chain of positions linked by a hash of their first kBytes bytes (6 to 16). A
// position joins it only once a search has reached it (TMatchFinder::CatchUpAll): then its
// bytes have been read (the window holds at least kMinLookahead bytes from the search
// position on, or the input has ended), so its hash never changes afterwards.
template <unsigned kBytes>
struct TLongChain {
  uint16_t* head;
  uint16_t* link;

  // The 6-byte chain shifts the two bytes after its own out of its 8-byte load.
  static constexpr unsigned kFirstShift = kBytes == 6 ? 16 : 0;

  static unsigned Hash(const uint8_t* p) {
    uint64_t mixed = (Load64(p) << kFirstShift) * kGolden64;
    if constexpr (kBytes == 10) mixed ^= Load16(p + 8) * kMix64;
    if constexpr (kBytes == 12) mixed ^= Load32(p + 8) * kMix64;
    if constexpr (kBytes == 16) mixed ^= Load64(p + 8) * kMix64;
    return static_cast<unsigned>(mixed >> (64 - kHashBits));
  }
  // Whether the kBytes bytes at a and b are equal (a hash collision when they are not).
  static bool SamePrefix(const uint8_t* a, const uint8_t* b) {
    if (((Load64(a) ^ Load64(b)) << kFirstShift) != 0) return false;
    if constexpr (kBytes == 10) return Load16(a + 8) == Load16(b + 8);
    if constexpr (kBytes == 12) return Load32(a + 8) == Load32(b + 8);
    if constexpr (kBytes == 16) return Load64(a + 8) == Load64(b + 8);
    return true;
  }
  void Clear() { std::memset(head, 0, TDeflateBuffers::kTableSize * sizeof(uint16_t)); }
  // Puts the position s, whose bytes are at p, into the chain.
  inline void Put(const uint8_t* p, unsigned s) {
    const unsigned key = Hash(p);
    link[s & kHashMask] = head[key];
    head[key] = static_cast<uint16_t>(s);
  }
};

}  // namespace TAVELO_MATCHER_NS
