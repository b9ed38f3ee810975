// TMatchFinder, the match finder of one entry: the window's geometry, the tables that the
// positions go into and how they go in, and the list of its other steps, whose bodies live
// with their ideas in MatchFinderSearch.h, MatchFinderWindow.h and MatchFinderLoops.h.
#pragma once

#include <cstdint>

#include "deflate/Deflate.h"
#include "deflate/DeflateBuffers.h"
#include "deflate/DeflateFormat.h"
#include "deflate/HuffmanBlock.h"
#include "deflate/MatchFinderChains.h"
#include "deflate/MatchFinderCompare.h"
#include "deflate/MatchFinderLevels.h"

namespace TAVELO_MATCHER_NS {

// The window is two halves of the longest distance; when the search position reaches
// kSlideAt, the upper half moves down over the lower one.
constexpr unsigned kWindowHalf = TDeflateBuffers::kWindowSize / 2;
static_assert(kWindowHalf == kMaxDistance);
// A search needs a longest match and the hash bytes after it in the window: below this
// many bytes ahead of the search position the window is refilled.
constexpr unsigned kMinLookahead = kMaxMatch + kMinMatch + 1;
// The farthest back a match may start, so that its source stays in the window until the
// slide (which keeps only the upper half).
constexpr unsigned kMaxDist = kWindowHalf - kMinLookahead;
constexpr unsigned kSlideAt = kWindowHalf + kMaxDist;
// A read fills at most this: TDeflateIO takes no capacity above it.
constexpr unsigned kMaxRead = TDeflateBuffers::kWindowSize - 2;

class TMatchFinder {
 public:
  TMatchFinder(TDeflateIO& io, TDeflateBuffers& buffers, THuffmanBlock& block, int level,
               TDeflateDecisions& decisions)
      : io_(io),
        block_(block),
        window_(buffers.Window()),
        chains_{buffers.Window(),         buffers.HeadTable(),  buffers.LinkTable(),
                buffers.Bucket3Table(), buffers.Head4Table(), buffers.Chain4Table()},
        head_(buffers.HeadTable()),
        bucket3_(buffers.Bucket3Table()),
        link_(buffers.LinkTable()),
        head4_(buffers.Head4Table()),
        chain4_(buffers.Chain4Table()),
        newest4_(buffers.Newest4Table()),
        long6_{buffers.Head6Table(), buffers.Link6Table()},
        long8_{buffers.Head8Table(), buffers.Link8Table()},
        long10_{buffers.Head10Table(), buffers.Link10Table()},
        long12_{buffers.Head12Table(), buffers.Link12Table()},
        long16_{buffers.Head16Table(), buffers.Link16Table()},
        cfg_(kConfig[level]),
        extraChains_(cfg_.chain >= kExtraChainsFrom),
        chainSet_(kChainSet[level]),
        newest4Only_(level == 1),
        level_(level),
        decisions_(decisions) {}

  uint64_t Run() {
    InitMatcher();
    if (newest4Only_) return DeflateGreedy<false, true>();
    if (level_ <= kLastGreedyLevel) {
      return extraChains_ ? DeflateGreedy<true>() : DeflateGreedy<false>();
    }
    if (!extraChains_) return DeflateLazy<false, 0>();
    switch (chainSet_) {
      case kChainSet[6]: return DeflateLazy<true, kChainSet[6]>();
      case kChainSet[8]: return DeflateLazy<true, kChainSet[8]>();
      default: return DeflateLazy<true, kChainSet[4]>();
    }
  }

 private:
  // ---- the insertion of positions into the tables ----

  // The hash of the 3 bytes at s, computed directly.
  inline unsigned HashAt(unsigned s) const { return Hash3Of(Load32(window_ + s)); }
  // Inserts s into its chain; returns the previous head of the chain (0: none). With the
  // extra chains, s also gets its rank and goes into the chain of its first 4 bytes; the
  // longer chains catch up later (CatchUpAll).
  template <bool kExtra>
  inline unsigned Insert(unsigned s) {
    return chains_.Insert<kExtra>(s, HashAt(s));
  }

  // Level 1 keeps the kNewest newest positions of each hash, one per 16-bit lane of a word.
  static constexpr unsigned kNewest = 64 / kPosBits;
  // Level 1's insertion: s becomes the newest of the four positions kept for its hash
  // (Newest4Table). Returns the four as they were: the candidates of a search from s.
  inline uint64_t InsertNewest4(unsigned s) {
    uint64_t& bucket = newest4_[HashAt(s)];
    const uint64_t older = bucket;
    bucket = (older << kPosBits) | s;
    return older;
  }

  // Inserts the positions from .. to - 1 (the inside of a match), as Insert does. Kept out
  // of line with the tables in locals: inside the driver loop they were reloaded from the
  // stack at every position, and this loop runs for most positions at the lazy levels.
  template <bool kExtra>
  __attribute__((noinline)) void InsertRun(unsigned from, unsigned to) {
    const TChains chains = chains_;
    unsigned key = from < to ? Hash3Of(Load32(window_ + from)) : 0;
    for (unsigned s = from; s < to; key = RollHash(key, window_[s + kMinMatch]), ++s)
      chains.Insert<kExtra>(s, key);
  }

  // Puts the positions longNext_ .. last into every catch-up chain of the set, in one
  // pass: the chains of a set are always caught up together.
  template <unsigned kSet>
  inline void CatchUpAll(unsigned last) {
    for (unsigned s = longNext_; s <= last; ++s) {
      const uint8_t* const p = window_ + s;
      if constexpr ((kSet & kLong6) != 0) long6_.Put(p, s);
      long8_.Put(p, s);
      if constexpr ((kSet & kLong10) != 0) long10_.Put(p, s);
      if constexpr ((kSet & kLong12) != 0) long12_.Put(p, s);
      if constexpr ((kSet & kLong16) != 0) long16_.Put(p, s);
    }
    if (last + 1 > longNext_) longNext_ = last + 1;
  }

  // Only the greedy levels skip positions (those inside a long match), and none of them
  // keeps more than the 8-byte catch-up chain: the positions up to inserted join it, the
  // skipped ones up to next never do.
  inline void SkipTo8(unsigned inserted, unsigned next) {
    CatchUpAll<0>(inserted);
    longNext_ = next;
  }

  // ---- the searches (MatchFinderSearch.h) ----

  template <bool kExtra, unsigned kSet>
  inline unsigned LongestMatch(unsigned pos, unsigned cur, unsigned prevLen, unsigned& matchPos);
  bool SharesFirst3(unsigned c, uint32_t scan4) const;
  inline bool NothingWithin(unsigned pos, unsigned h) const;
  __attribute__((always_inline)) inline unsigned LongestOfNewest4(unsigned pos, uint64_t older,
                                                                  unsigned& matchPos) const;

  // ---- the input and the window slide (MatchFinderWindow.h) ----

  void Slide();
  template <class F>
  void ForEachLongChain(F&& f);
  static void SlideTable(uint16_t* t);
  static void SlideNewest4(uint64_t* t);
  static void SlidePackedTable(uint32_t* t);
  unsigned Read(uint8_t* buf, unsigned capacity);
  void RefillWindow();
  void InitMatcher();

  // ---- the driver loops (MatchFinderLoops.h) ----

  inline void VerifyMatch(unsigned start, unsigned m, unsigned len) const;
  [[noreturn]] static void ThrowInvalidMatch(unsigned start, unsigned m, unsigned len);
  uint64_t EmitBlock(unsigned pos, bool last);
  template <bool kExtra, bool kNewest4 = false>
  __attribute__((noinline)) uint64_t DeflateGreedy();
  template <bool kExtra, unsigned kSet>
  __attribute__((noinline)) uint64_t DeflateLazy();

  TDeflateIO& io_;
  THuffmanBlock& block_;
  uint8_t* const window_;
  const TChains chains_;
  uint16_t* const head_;
  uint32_t* const bucket3_;
  uint16_t* const link_;
  uint16_t* const head4_;
  uint32_t* const chain4_;  // link in the low half, rank in the high half
  uint64_t* const newest4_;
  TLongChain<6> long6_;
  TLongChain<8> long8_;
  TLongChain<10> long10_;
  TLongChain<12> long12_;
  TLongChain<16> long16_;
  const Config cfg_;
  const bool extraChains_;  // the 4- and 8-byte chains of LongestMatch
  const unsigned chainSet_;  // and the other catch-up chains (kChainSet)
  const bool newest4Only_;  // level 1: Newest4Table instead of the chains
  const int level_;
  TDeflateDecisions& decisions_;

  unsigned longNext_ = 0;  // the first position not yet in the catch-up chains
  unsigned pos_ = 0;
  unsigned avail_ = 0;
  unsigned matchPos_ = 0;
  int32_t blockOrigin_ = 0;
  bool inputDone_ = false;
};

}  // namespace TAVELO_MATCHER_NS
