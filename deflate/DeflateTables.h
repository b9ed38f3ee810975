// The per-writer tables of the Deflate engine: the fixed Huffman codes of RFC 1951 and the
// maps from match lengths and distances to their codes, built once by the first entry a
// writer compresses and then only read.
#pragma once

#include <cstdint>

#include "deflate/DeflateFormat.h"

struct TDeflateTables {
  TDeflateTables();

  // Fixed literal/length codes (bit-reversed for output) and their lengths.
  uint16_t fixedLitCode[kFixedLitLenSymbols];
  uint8_t fixedLitLen[kFixedLitLenSymbols];
  // Fixed distance codes: all 5 bits long.
  uint16_t fixedDistCode[kDistCodes];
  uint8_t fixedDistLen[kDistCodes];
  // Match length - 3 -> length code 0..28; base (length - 3) of each length code.
  uint8_t lengthCode[kMaxMatch - kMinMatch + 1];
  uint16_t baseLength[kLengthCodes];
  // Distance - 1 -> distance code, through DistCode(); base (distance - 1) of each code.
  // The first kNearDistCodes codes cover the distances - 1 below kNearDistances, one entry
  // each; the codes after them have at least kFarDistShift extra bits, so one entry per
  // 2^kFarDistShift distances serves them.
  static constexpr int kNearDistCodes = 16;
  static constexpr unsigned kNearDistances = 256;
  static constexpr unsigned kFarDistShift = 7;
  uint8_t distCode[kNearDistances + (kMaxDistance >> kFarDistShift)];
  uint16_t baseDist[kDistCodes];

  int DistCode(unsigned d) const {
    return d < kNearDistances ? distCode[d] : distCode[kNearDistances + (d >> kFarDistShift)];
  }
};

// Canonical codes for the lengths len[0..maxCode] given the count of codes per length;
// each code is stored bit-reversed, ready for least-significant-first output.
void GenerateCodes(const uint8_t* len, int maxCode, const uint16_t* countPerLength,
                   uint16_t* codes);
