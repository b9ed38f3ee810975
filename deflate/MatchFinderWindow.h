// The input side of the match finder: the window's first fill, its refills from the
// entry's reads, and the slide that moves its upper half down, with every table's
// positions moved down alike (or dropped when they leave the window).
#pragma once

#include <cstdint>
#include <cstring>

#include "deflate/MatchFinderState.h"

namespace TAVELO_MATCHER_NS {

// Moves the upper half of the window down over the lower one, with every position held
// in the finder and its tables; the byte that leaves the window stays at Window()[-1].
inline void TMatchFinder::Slide() {
  window_[-1] = window_[kWindowHalf - 1];
  std::memcpy(window_, window_ + kWindowHalf, kWindowHalf);
  matchPos_ = (matchPos_ - kWindowHalf) & kPosMask;
  pos_ -= kWindowHalf;
  blockOrigin_ -= kWindowHalf;
  if (newest4Only_) {
    SlideNewest4(newest4_);
    return;
  }
  if (extraChains_) {
    SlidePackedTable(bucket3_);
  } else {
    SlideTable(head_);
  }
  SlideTable(link_);
  if (extraChains_) {
    SlideTable(head4_);
    SlidePackedTable(chain4_);
    ForEachLongChain([](auto& chain) {
      SlideTable(chain.head);
      SlideTable(chain.link);
    });
    longNext_ = longNext_ > kWindowHalf ? longNext_ - kWindowHalf : 0;
  }
}

// Calls f on each catch-up chain that the level keeps (kChainSet).
template <class F>
void TMatchFinder::ForEachLongChain(F&& f) {
  if (chainSet_ & kLong6) f(long6_);
  f(long8_);
  if (chainSet_ & kLong10) f(long10_);
  if (chainSet_ & kLong12) f(long12_);
  if (chainSet_ & kLong16) f(long16_);
}

// v - kWindowHalf, or 0 below it: a saturating subtraction the compiler vectorises.
inline void TMatchFinder::SlideTable(uint16_t* t) {
  for (unsigned i = 0; i < TDeflateBuffers::kTableSize; ++i)
    t[i] = static_cast<uint16_t>((t[i] > kWindowHalf ? t[i] : kWindowHalf) - kWindowHalf);
}

// The same for the four positions in each word of Newest4Table: a lane keeps its low 15
// bits when its top bit is set (v - kWindowHalf) and becomes 0 otherwise.
inline void TMatchFinder::SlideNewest4(uint64_t* t) {
  constexpr uint64_t kLaneLowBits = 0x0001000100010001ull;  // bit 0 of each 16-bit lane
  for (unsigned i = 0; i < TDeflateBuffers::kTableSize; ++i) {
    const uint64_t top = (t[i] >> (kPosBits - 1)) & kLaneLowBits;
    t[i] &= top * (kWindowHalf - 1);
  }
}

// The same for the low halves of a packed table; the high halves (ranks, counts) stay.
// Subtracting min(low half, kWindowHalf) from the whole word does it without masks and
// merges.
inline void TMatchFinder::SlidePackedTable(uint32_t* t) {
  for (unsigned i = 0; i < TDeflateBuffers::kTableSize; ++i) {
    const uint32_t link = t[i] & kPosMask;
    t[i] -= link < kWindowHalf ? link : kWindowHalf;
  }
}

// One read of the entry into buf; a source that claims more than it was asked for is a
// fault of the caller. Out of line: inlined into the refill of each driver loop, its check
// and throw took registers and stack from the loop.
__attribute__((noinline)) inline unsigned TMatchFinder::Read(uint8_t* buf, unsigned capacity) {
  const unsigned n = io_.ReadEntryData(buf, capacity);
  if (n > capacity) throw Exception("Entry read returned more bytes than requested");
  return n;
}

// Reads until kMinLookahead bytes lie ahead of pos_ or the input has ended, sliding the
// window first once pos_ has reached kSlideAt.
inline void TMatchFinder::RefillWindow() {
  do {
    // The room behind the data, modulo 64 KiB as in the 16-bit design: with one byte in
    // the window it comes out as 65535, one more than a read takes.
    unsigned more = (TDeflateBuffers::kWindowSize - avail_ - pos_) & kPosMask;
    if (more == kPosMask) {
      more = kMaxRead;
    } else if (pos_ >= kSlideAt) {
      Slide();
      more += kWindowHalf;
    }
    if (inputDone_) return;
    const unsigned n = Read(window_ + pos_ + avail_, more);
    if (n == 0) {
      inputDone_ = true;
    } else {
      avail_ += n;
    }
  } while (avail_ < kMinLookahead && !inputDone_);
}

// Clears the tables the level uses, records the level's flags and reads the first half
// of the window.
inline void TMatchFinder::InitMatcher() {
  if (newest4Only_) {
    std::memset(newest4_, 0, TDeflateBuffers::kTableSize * sizeof(uint64_t));
  } else {
    std::memset(head_, 0, TDeflateBuffers::kTableSize * sizeof(uint16_t));
  }
  if (extraChains_) {
    std::memset(bucket3_, 0, TDeflateBuffers::kTableSize * sizeof(uint32_t));
    std::memset(head4_, 0, TDeflateBuffers::kTableSize * sizeof(uint16_t));
    ForEachLongChain([](auto& chain) { chain.Clear(); });
  }
  if (level_ <= kFastFlagUpTo) {
    decisions_.GeneralFlags |= TDeflateDecisions::kFlagFast;
  } else if (level_ >= kMaximumFlagFrom) {
    decisions_.GeneralFlags |= TDeflateDecisions::kFlagMaximum;
  }
  pos_ = 0;
  blockOrigin_ = 0;
  avail_ = Read(window_, kWindowHalf);
  if (avail_ == 0) {
    inputDone_ = true;
    return;
  }
  inputDone_ = false;
  if (avail_ < kMinLookahead) RefillWindow();
}

}  // namespace TAVELO_MATCHER_NS
