#include "artwork/ZlibStream.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "deflate/Deflate.h"
#include "deflate/DeflateBuffers.h"
#include "deflate/DeflateIO.h"
#include "platform/Exception.h"

namespace artwork {
namespace {

constexpr uint32_t kAdlerModulus = 65521;
// The most bytes whose sums cannot overflow 32 bits before the modulus is taken.
constexpr size_t kAdlerRun = 5552;
#if defined(__SSE2__)
constexpr size_t kAdlerStep = 16;  // the bytes of one SSE2 register

// The sum of the four 32-bit lanes.
uint64_t SumLanes(__m128i v) {
  alignas(16) uint32_t lanes[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), v);
  return uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
}
#endif

constexpr uint8_t kMethodDeflate32K = 0x78;  // CM 8 (Deflate), CINFO 7 (32 KiB window)
constexpr uint8_t kLevelFastest = 0, kLevelFast = 1, kLevelDefault = 2, kLevelMaximum = 3;
constexpr unsigned kHeaderCheckModulus = 31;

// Deflate's stored block: 3 header bits (final, type 00), byte aligned, then the length and
// its complement.
constexpr uint8_t kStoredBlockFinal = 1;
constexpr uint8_t kStoredBlockMore = 0;
constexpr size_t kStoredBlockMax = 65535;

// Feeds the source to the engine, checksumming each read while it is still in cache, and
// collects what the engine writes.
class SourceIO final : public TDeflateIO {
 public:
  SourceIO(ZlibSource& source, std::vector<uint8_t>& out) : source_(source), out_(out) {}

  unsigned ReadEntryData(uint8_t* buf, unsigned capacity) override {
    const size_t n = source_.Read(buf, capacity);
    adler_ = Adler32(adler_, buf, n);
    return static_cast<unsigned>(n);
  }
  unsigned WriteArchiveData(const uint8_t* buf, size_t size, size_t count) override {
    out_.insert(out_.end(), buf, buf + size * count);
    return static_cast<unsigned>(count);
  }
  uint32_t Adler() const { return adler_; }

 private:
  ZlibSource& source_;
  std::vector<uint8_t>& out_;
  uint32_t adler_ = 1;
};

// Bytes in memory as a source.
class MemorySource final : public ZlibSource {
 public:
  MemorySource(const uint8_t* data, size_t n) : data_(data), n_(n) {}
  size_t Read(uint8_t* buf, size_t capacity) override {
    const size_t n = std::min(capacity, n_ - at_);
    if (n > 0) std::memcpy(buf, data_ + at_, n);
    at_ += n;
    return n;
  }
  void Rewind() override { at_ = 0; }

 private:
  const uint8_t* data_;
  size_t n_, at_ = 0;
};

uint8_t LevelFlag(int level) {
  if (level <= 1) return kLevelFastest;
  if (level <= 5) return kLevelFast;
  if (level == 6) return kLevelDefault;
  return kLevelMaximum;
}

void AppendBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The source's bytes again as stored blocks, for when the engine found coding would not
// shrink them and handed them back as they are, without Deflate's framing.
void AppendStoredBlocks(std::vector<uint8_t>& out, ZlibSource& source, size_t n) {
  source.Rewind();
  do {
    const size_t len = std::min(n, kStoredBlockMax);
    out.push_back(len == n ? kStoredBlockFinal : kStoredBlockMore);
    out.push_back(static_cast<uint8_t>(len));
    out.push_back(static_cast<uint8_t>(len >> 8));
    out.push_back(static_cast<uint8_t>(~len));
    out.push_back(static_cast<uint8_t>(~len >> 8));
    const size_t at = out.size();
    out.resize(at + len);
    for (size_t got = 0; got < len;) {
      const size_t more = source.Read(out.data() + at + got, len - got);
      if (more == 0) throw Exception("A zlib source ended before its stated size");
      got += more;
    }
    n -= len;
  } while (n > 0);
}

}  // namespace

// A zlib stream of n bytes in stored blocks: header, blocks, checksum.
size_t MaxZlibStreamBytes(size_t n) {
  constexpr size_t kZlibFrameBytes = 2 + 4, kStoredBlockHeaderBytes = 5;
  return kZlibFrameBytes + n + (n / kStoredBlockMax + 1) * kStoredBlockHeaderBytes;
}

uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t n) {
  uint64_t a = adler & 0xFFFF, b = adler >> 16;
  while (n > 0) {
    const size_t run = std::min(n, kAdlerRun);
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step. Over a step b gains 16 times the a it started with plus the
    // bytes weighted 16 down to 1, and a gains their sum: the lanes keep the step's sums
    // (one SAD), the weighted sums (two multiply-adds) and the running total of the a
    // each step started with, and fold them into a and b once per run. A fifth of the
    // instructions of the byte loop, whose b += a chain took a cycle a byte.
    const __m128i zero = _mm_setzero_si128();
    const __m128i weightsHigh = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
    const __m128i weightsLow = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
    __m128i sums = zero, startSums = zero, weighted = zero;
    const size_t steps = run / kAdlerStep;
    for (size_t s = 0; s < steps; ++s, i += kAdlerStep) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      startSums = _mm_add_epi32(startSums, sums);
      sums = _mm_add_epi32(sums, _mm_sad_epu8(bytes, zero));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weightsHigh));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weightsLow));
    }
    // Within one run every lane stays under 2^32: the byte sums under 5552 * 255, their
    // running total under 347 steps of that, the weighted sums under 5552 * 255 * 16.
    const uint64_t stepSums = SumLanes(sums), started = SumLanes(startSums);
    b += i * a + kAdlerStep * started + SumLanes(weighted);
    a += stepSums;
#endif
    for (; i < run; ++i) {
      a += data[i];
      b += a;
    }
    a %= kAdlerModulus;
    b %= kAdlerModulus;
    data += run;
    n -= run;
  }
  return static_cast<uint32_t>((b << 16) | a);
}

void AppendZlibStream(std::vector<uint8_t>& out, ZlibSource& source, size_t n, int level) {
  const size_t start = out.size();
  const unsigned flags = LevelFlag(level) << 6;
  const unsigned check = kHeaderCheckModulus - (kMethodDeflate32K * 256u + flags) % kHeaderCheckModulus;
  out.push_back(kMethodDeflate32K);
  out.push_back(static_cast<uint8_t>(flags | (check % kHeaderCheckModulus)));

  TDeflater deflater;
  TDeflateBuffers buffers;
  TDeflateDecisions decisions;
  SourceIO io(source, out);
  deflater.Deflate(io, buffers, level, decisions);
  if (decisions.CompressionMethod == TDeflateDecisions::kMethodStored) {
    out.resize(start + 2);
    AppendStoredBlocks(out, source, n);
  }
  AppendBigEndian32(out, io.Adler());
}

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t n, int level) {
  // Room for the data stored whole, which coding rarely exceeds: the stream is not moved
  // as it grows, and the pages it does not fill are never touched.
  std::vector<uint8_t> out;
  out.reserve(MaxZlibStreamBytes(n));
  MemorySource source(data, n);
  AppendZlibStream(out, source, n, level);
  return out;
}

}  // namespace artwork
