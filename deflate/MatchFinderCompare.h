// The byte compares of the match finder: unaligned loads, the length of a match found in
// a search, and the check that a match repeats the bytes it points at. Part of
// MatchFinderImpl.h; the AVX2 build compares 32 bytes at a time, the portable one words.
#pragma once

#include <cstdint>
#include <cstring>

#include "deflate/DeflateFormat.h"

#if defined(TAVELO_MATCHER_AVX2)
#include <immintrin.h>
#endif

namespace TAVELO_MATCHER_NS {

inline uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline uint64_t Load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// Length of the match of b against a, judged from offset 3 on (the first three bytes are
// known equal): the offset of the first differing byte, at most 258. Both versions read
// the same bytes at most (up to offset 258) and give the same result.
#if defined(TAVELO_MATCHER_AVX2)
// 32 bytes per step: one compare and one mask instead of four 8-byte steps; the lowest
// clear bit of the equality mask is the first difference. Most candidates differ within
// their first 8 bytes, and a plain 8-byte compare settles those sooner (level 1 about 3%
// faster); the 32-byte steps then start again from offset 3, so that the last one ends at
// offset 258 as before.
inline unsigned MatchLength(const uint8_t* a, const uint8_t* b) {
  const uint64_t first = Load64(a + kMinMatch) ^ Load64(b + kMinMatch);
  if (first != 0) return kMinMatch + (static_cast<unsigned>(_tzcnt_u64(first)) >> 3);
  for (unsigned off = kMinMatch; off < kMaxMatch; off += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + off));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + off));
    const uint32_t differ = ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y)));
    if (differ != 0) return off + static_cast<unsigned>(_tzcnt_u32(differ));
  }
  return kMaxMatch;
}
#else
// Eight bytes per step; the lowest set bit of the XOR locates the first difference on a
// little-endian host.
inline unsigned MatchLength(const uint8_t* a, const uint8_t* b) {
  for (unsigned off = kMinMatch; off < kMaxMatch; off += 8) {
    const uint64_t x = Load64(a + off) ^ Load64(b + off);
    if (x != 0) return off + (static_cast<unsigned>(__builtin_ctzll(x)) >> 3);
  }
  return kMaxMatch;
}
#endif

#if defined(TAVELO_MATCHER_AVX2)
// Whether the len bytes (3 to 258) at a and b are equal: 32 bytes per compare, the last
// compare's mask cut to the bytes that remain. Up to 32 bytes, which most matches are,
// that is one compare and no branch on len: a loop of word compares costs a mispredicted
// exit per match when the lengths vary. The bytes read past len lie within the window's
// slack (TDeflateBuffers) and do not count.
inline bool SameBytes(const uint8_t* a, const uint8_t* b, unsigned len) {
  unsigned off = 0;
  for (; len - off > 32; off += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + off));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + off));
    if (static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y))) != 0xFFFFFFFFu)
      return false;
  }
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + off));
  const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + off));
  const uint32_t differ = ~static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, y)));
  return _bzhi_u32(differ, len - off) == 0;
}
#else
// Whether the len bytes (3 to 258) at a and b are equal: 16 bytes per step in two words,
// the last step's words masked to the bytes that remain. Up to 16 bytes that is one step
// and no branch on len: a loop of word compares costs a mispredicted exit per match when
// the lengths vary. The bytes read past len lie within the window's slack
// (TDeflateBuffers) and do not count.
inline bool SameBytes(const uint8_t* a, const uint8_t* b, unsigned len) {
  unsigned off = 0;
  for (; len - off > 16; off += 16) {
    if (((Load64(a + off) ^ Load64(b + off)) | (Load64(a + off + 8) ^ Load64(b + off + 8))) != 0)
      return false;
  }
  const unsigned rest = len - off;  // 1 to 16
  const uint64_t lo = Load64(a + off) ^ Load64(b + off);
  const uint64_t hi = Load64(a + off + 8) ^ Load64(b + off + 8);
  const uint64_t loMask = rest >= 8 ? ~0ull : (1ull << (8 * rest)) - 1;
  const uint64_t hiMask = rest > 8 ? ~0ull >> (8 * (16 - rest)) : 0;
  return ((lo & loMask) | (hi & hiMask)) == 0;
}
#endif

}  // namespace TAVELO_MATCHER_NS
