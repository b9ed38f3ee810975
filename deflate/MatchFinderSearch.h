// The searches of the match finder for the longest match at a position: the chain walk
// with its switch to longer chains, the branch-free test that most searches in data without
// repeats end at, and level 1's search over the four newest positions of a hash.
#pragma once

#include <cstdint>

#include "deflate/MatchFinderState.h"

namespace TAVELO_MATCHER_NS {

// The chain walk from cur for the string at pos; best starts at prevLen. Candidates are
// rejected by two 2-byte compares (at the start and at the current best length) before
// the 8-byte compare of MatchLength.
//
// With the extra chains the walk gives the same result in fewer steps. Once best is at
// least n - 1, only candidates that share their first n bytes with pos can still beat
// it; they are the members of pos's n-byte chain (n = 4, 8, 12 or 16) that share the bytes, the
// others being hash collisions. So the walk goes along that chain instead, and a
// candidate's step count in the 3-byte chain, which the chain limit bounds, is the
// difference between its rank and the first candidate's. Before best reaches n - 1 no
// candidate sharing n bytes has been met (it would have raised best further), so the
// switch skips none that matters; candidates seen before the switch may be seen again,
// which changes nothing, as they cannot beat the best length they helped set.
template <bool kExtra, unsigned kSet>
inline unsigned TMatchFinder::LongestMatch(unsigned pos, unsigned cur, unsigned prevLen,
                                           unsigned& matchPos) {
  unsigned chain = cfg_.chain;
  if (prevLen >= cfg_.good) chain >>= 2;
  const unsigned steps = chain;
  const unsigned first = cur;
  unsigned best = prevLen;
  const unsigned limit = pos > kMaxDist ? pos - kMaxDist : 0;
  const uint8_t* const scan = window_ + pos;
  const uint16_t scanStart = Load16(scan);
  uint16_t scanEnd = Load16(scan + best - 1);
  const unsigned nice = cfg_.nice;
  auto consider = [&](unsigned c) {  // true when the walk ends at nice_len
    const unsigned len = MatchLength(scan, window_ + c);
    if (len > best) {
      matchPos = c;
      best = len;
      if (len >= nice) return true;
      scanEnd = Load16(scan + best - 1);
    }
    return false;
  };
  while (!kExtra || best < kMinMatch) {
    const uint8_t* const m = window_ + cur;
    if (Load16(m + best - 1) == scanEnd && Load16(m) == scanStart && consider(cur)) return best;
    cur = link_[cur & kHashMask];
    if (cur <= limit || --chain == 0) return best;
  }
  // A candidate's rank sits beside its 4-byte link: one load gives both, and the load
  // of the next candidate's entry goes out with the compare of this one's bytes.
  const unsigned firstRank = chain4_[first & kHashMask] >> kPosBits;
  constexpr unsigned kUntil4 = WalkUntil(kSet, 4);
  if (best < kUntil4) {
    const uint32_t scan4 = Load32(scan);
    uint32_t entry = chain4_[pos & kHashMask];
    while (best < kUntil4) {
      cur = entry & kPosMask;
      if (cur <= limit && cur != first) return best;
      entry = chain4_[cur & kHashMask];
      const uint8_t* const m = window_ + cur;
      if (Load32(m) != scan4) continue;
      if (((firstRank - (entry >> kPosBits)) & kPosMask) >= steps) return best;
      if (Load16(m + best - 1) == scanEnd && consider(cur)) return best;
    }
  }
  // The longer chains, each from its newest entry, while best is short enough that a
  // longer chain would skip candidates that can still beat it.
  const auto walk = [&](auto& chain, unsigned until) {  // true when the search is over
    unsigned c = pos;
    while (best < until) {
      c = chain.link[c & kHashMask];
      if (c <= limit && c != first) return true;
      const uint8_t* const m = window_ + c;
      if (!chain.SamePrefix(m, scan)) continue;
      if (((firstRank - (chain4_[c & kHashMask] >> kPosBits)) & kPosMask) >= steps) return true;
      if (Load16(m + best - 1) == scanEnd && consider(c)) return true;
    }
    return false;
  };
  CatchUpAll<kSet>(pos);
  if constexpr ((kSet & kLong6) != 0) {
    if (best < WalkUntil(kSet, 6) && walk(long6_, WalkUntil(kSet, 6))) return best;
  }
  if (best < WalkUntil(kSet, 8) && walk(long8_, WalkUntil(kSet, 8))) return best;
  if constexpr ((kSet & kLong10) != 0) {
    if (best < WalkUntil(kSet, 10) && walk(long10_, WalkUntil(kSet, 10))) return best;
  }
  if constexpr ((kSet & kLong12) != 0) {
    if (best < WalkUntil(kSet, 12) && walk(long12_, WalkUntil(kSet, 12))) return best;
  }
  if constexpr ((kSet & kLong16) != 0) walk(long16_, WalkUntil(kSet, 16));
  return best;
}

// Whether the first 3 bytes at c are those of scan4, the 4 bytes at the search position:
// the XOR's low 24 bits clear (little-endian load).
inline bool TMatchFinder::SharesFirst3(unsigned c, uint32_t scan4) const {
  return ((Load32(window_ + c) ^ scan4) << (32 - 8 * kMinMatch)) == 0;
}

// Whether a search from h with best 2 finds nothing: none of the chain's first kProbe
// candidates within reach shares its first 3 bytes with pos, and the chain leaves reach
// (or the step limit falls) within them. LongestMatch would give best back unchanged.
// In data without repeats most searches end so, and the walk's exits there are coin
// flips: deciding without a branch per candidate spares the mispredictions, and loading
// a few candidates beyond the end costs less.
inline bool TMatchFinder::NothingWithin(unsigned pos, unsigned h) const {
  constexpr unsigned kProbe = 4;
  const unsigned limit = pos > kMaxDist ? pos - kMaxDist : 0;
  const uint32_t scan = Load32(window_ + pos);
  bool alive = ((pos - h) & kPosMask) <= kMaxDist;
  // In data with repeats the first candidate mostly shares the first 3 bytes: then the
  // search is on, without waiting for the loads of the others. (No && here: its branch
  // on alive would be a coin flip in data without repeats.)
  if (alive & SharesFirst3(h, scan)) return false;
  unsigned c = link_[h & kHashMask];
  alive &= c > limit;
  bool hit = false;
  for (unsigned i = 1; i < kProbe; ++i) {
    hit |= alive & SharesFirst3(c, scan);
    c = link_[c & kHashMask];
    alive &= c > limit;
  }
  return !hit && (!alive || cfg_.chain <= kProbe);
}

// Level 1's search (best 2, a chain of four steps, nice 8) over the four positions that
// InsertNewest4 gave back: the candidates of the chain walk in the walk's order, with one
// load for all four instead of four dependent ones. The caller has checked the first
// one's distance; a later one out of reach ends the search, as it ends the walk. Forced
// inline (its declaration): clang kept it as a call, and level 1 on Gerber data lost a tenth.
inline unsigned TMatchFinder::LongestOfNewest4(unsigned pos, uint64_t older,
                                               unsigned& matchPos) const {
  static_assert(kConfig[1].chain == kNewest && kConfig[1].good > kMinMatch - 1,
                "level 1 walks 4 steps");
  const unsigned limit = pos > kMaxDist ? pos - kMaxDist : 0;
  const uint8_t* const scan = window_ + pos;
  const uint32_t scan4 = Load32(scan);
  unsigned best = kMinMatch - 1;
  const auto consider = [&](unsigned c) {  // true when the search ends at nice
    const unsigned len = MatchLength(scan, window_ + c);
    if (len <= best) return false;
    matchPos = c;
    best = len;
    return len >= cfg_.nice;
  };
  // In data with repeats the newest candidate mostly shares 3 bytes (four searches in
  // five on Gerber data) and the others mostly do as well: a branch per candidate lets
  // each compare start at once, and the search ends early at nice.
  const unsigned first = older & kPosMask;
  if (SharesFirst3(first, scan4)) {
    if (consider(first)) return best;
    for (unsigned i = 1; i < kNewest; ++i) {
      const unsigned c = static_cast<unsigned>(older >> (kPosBits * i)) & kPosMask;
      if (c <= limit) break;
      if (SharesFirst3(c, scan4) && consider(c)) break;
    }
    return best;
  }
  // Otherwise, which of the other three are in reach and share their first 3 bytes with
  // pos, without a branch per candidate: in data without repeats that is mostly none,
  // and the search ends on one well-predicted branch.
  unsigned cand[kNewest - 1];
  bool alive = true;
  unsigned hits = 0;
  for (unsigned i = 0; i < kNewest - 1; ++i) {
    cand[i] = static_cast<unsigned>(older >> (kPosBits * (i + 1))) & kPosMask;
    alive &= cand[i] > limit;
    hits |= static_cast<unsigned>(alive & SharesFirst3(cand[i], scan4)) << i;
  }
  for (; hits != 0; hits &= hits - 1)
    if (consider(cand[__builtin_ctz(hits)])) break;
  return best;
}

}  // namespace TAVELO_MATCHER_NS
