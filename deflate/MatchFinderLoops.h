// The driver loops of the match finder: the greedy parse of levels 1 to 3 and the lazy
// parse of levels 4 to 9, which tally each literal or checked match into the block and
// end a block where the block builder says; and the check of every match they tally.
#pragma once

#include <cstdint>

#include "deflate/MatchFinderSearch.h"
#include "deflate/MatchFinderState.h"
#include "deflate/MatchFinderWindow.h"

namespace TAVELO_MATCHER_NS {

// The source of a match is start minus the 16-bit distance; right after a slide it may
// begin one byte before the window, at Window()[-1], which the slide keeps. Inline, with
// the throw out of line: as a call of its own, the check of every match cost level 1
// about 5%.
inline void TMatchFinder::VerifyMatch(unsigned start, unsigned m, unsigned len) const {
  const int src = static_cast<int>(start) - static_cast<int>((start - m) & kPosMask);
  if (!SameBytes(window_ + start, window_ + src, len)) [[unlikely]]
    ThrowInvalidMatch(start, m, len);
}

__attribute__((noinline, cold)) inline void TMatchFinder::ThrowInvalidMatch(unsigned start,
                                                                            unsigned m,
                                                                            unsigned len) {
  throw EInvalidMatch(static_cast<int>(start), static_cast<int>(m), static_cast<int>(len));
}

inline uint64_t TMatchFinder::EmitBlock(unsigned pos, bool last) {
  const uint8_t* data = blockOrigin_ >= 0 ? window_ + blockOrigin_ : nullptr;
  return block_.EmitBlock(data, static_cast<int32_t>(pos) - blockOrigin_, last);
}

// The driver loops stay out of line (noinline where declared): g++ otherwise inlines each
// into Run, keeps the whole finder in Run's frame and spills the loop's state there;
// level 1 was 3% slower so. kNewest4: level 1, with Newest4Table in place of the chains.
template <bool kExtra, bool kNewest4>
uint64_t TMatchFinder::DeflateGreedy() {
  const unsigned lazyLimit = cfg_.lazy;
  unsigned pos = pos_, avail = avail_, matchPos = matchPos_;
  unsigned matchLen = 0;
  while (avail > 0) {
    if constexpr (kNewest4) {
      const uint64_t older = InsertNewest4(pos);
      const unsigned h = older & kPosMask;
      if (h != 0 && ((pos - h) & kPosMask) <= kMaxDist) {
        matchLen = LongestOfNewest4(pos, older, matchPos);
        if (matchLen > avail) matchLen = avail;
      }
    } else {
      const unsigned h = Insert<kExtra>(pos);
      if (h != 0 && !NothingWithin(pos, h)) {
        matchLen = LongestMatch<kExtra, 0>(pos, h, kMinMatch - 1, matchPos);
        if (matchLen > avail) matchLen = avail;
      }
    }
    bool flush;
    if (matchLen >= kMinMatch) {
      VerifyMatch(pos, matchPos, matchLen);
      flush = block_.TallyMatch((pos - matchPos) & kPosMask, matchLen - kMinMatch,
                                static_cast<int32_t>(pos) - blockOrigin_);
      avail -= matchLen;
      if (matchLen <= lazyLimit) {
        for (unsigned i = 1; i < matchLen; ++i) {
          if constexpr (kNewest4) {
            InsertNewest4(pos + i);
          } else {
            Insert<kExtra>(pos + i);
          }
        }
      } else if constexpr (kExtra) {
        SkipTo8(pos, pos + matchLen);
      }
      // Longer matches are skipped without inserting their positions.
      pos += matchLen;
      matchLen = 0;
    } else {
      flush = block_.TallyLiteral(window_[pos], static_cast<int32_t>(pos) - blockOrigin_);
      --avail;
      ++pos;
    }
    if (flush) {
      EmitBlock(pos, false);
      blockOrigin_ = static_cast<int32_t>(pos);
    }
    if (avail < kMinLookahead) {
      pos_ = pos, avail_ = avail, matchPos_ = matchPos;
      RefillWindow();
      pos = pos_, avail = avail_, matchPos = matchPos_;
    }
  }
  return EmitBlock(pos, true);
}

template <bool kExtra, unsigned kSet>
uint64_t TMatchFinder::DeflateLazy() {
  const unsigned lazyLimit = cfg_.lazy;
  unsigned pos = pos_, avail = avail_, matchPos = matchPos_;
  unsigned matchLen = kMinMatch - 1;
  bool pendingLiteral = false;
  while (avail > 0) {
    const unsigned h = Insert<kExtra>(pos);
    const unsigned prevLen = matchLen;
    const unsigned prevPos = matchPos;
    matchLen = kMinMatch - 1;
    // Without a match at the previous position, NothingWithin settles most searches in
    // data without repeats; it also makes the distance check. (Its result, 2, skips the
    // clamp to avail below, which matters only for lengths of 3 and more.)
    if (h != 0 && prevLen < lazyLimit &&
        (prevLen == kMinMatch - 1 ? !NothingWithin(pos, h)
                                  : ((pos - h) & kPosMask) <= kMaxDist)) {
      matchLen = LongestMatch<kExtra, kSet>(pos, h, prevLen, matchPos);
      if (matchLen > avail) matchLen = avail;
      if (matchLen == kMinMatch && ((pos - matchPos) & kPosMask) > kTooFar) {
        matchLen = kMinMatch - 1;
      }
    }
    if (prevLen >= kMinMatch && matchLen <= prevLen) {
      // The match found at the previous position wins.
      VerifyMatch(pos - 1, prevPos, prevLen);
      const bool flush = block_.TallyMatch((pos - 1 - prevPos) & kPosMask, prevLen - kMinMatch,
                                           static_cast<int32_t>(pos) - blockOrigin_);
      avail -= prevLen - 1;
      InsertRun<kExtra>(pos + 1, pos + prevLen - 1);
      pos += prevLen - 1;
      pendingLiteral = false;
      matchLen = kMinMatch - 1;
      if (flush) {
        EmitBlock(pos, false);
        blockOrigin_ = static_cast<int32_t>(pos);
      }
    } else if (pendingLiteral) {
      if (block_.TallyLiteral(window_[pos - 1], static_cast<int32_t>(pos) - blockOrigin_)) {
        EmitBlock(pos, false);
        blockOrigin_ = static_cast<int32_t>(pos);
      }
      ++pos;
      --avail;
    } else {
      pendingLiteral = true;
      ++pos;
      --avail;
    }
    if (avail < kMinLookahead) {
      pos_ = pos, avail_ = avail, matchPos_ = matchPos;
      RefillWindow();
      pos = pos_, avail = avail_, matchPos = matchPos_;
    }
  }
  if (pendingLiteral)
    block_.TallyLiteral(window_[pos - 1], static_cast<int32_t>(pos) - blockOrigin_);
  return EmitBlock(pos, true);
}

}  // namespace TAVELO_MATCHER_NS
