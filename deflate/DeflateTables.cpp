#include "deflate/DeflateTables.h"

#include "deflate/BitWriter.h"

void GenerateCodes(const uint8_t* len, int maxCode, const uint16_t* countPerLength,
                   uint16_t* codes) {
  uint16_t next[kMaxCodeLength + 1];
  uint16_t code = 0;
  for (int bits = 1; bits <= kMaxCodeLength; ++bits) {
    code = static_cast<uint16_t>((code + countPerLength[bits - 1]) << 1);
    next[bits] = code;
  }
  for (int n = 0; n <= maxCode; ++n) {
    const int l = len[n];
    if (l != 0) codes[n] = reverse_bits(next[l]++, l);
  }
}

TDeflateTables::TDeflateTables() {
  int length = 0;
  int code;
  for (code = 0; code < kLengthCodes - 1; ++code) {
    baseLength[code] = static_cast<uint16_t>(length);
    for (int n = 0; n < (1 << kExtraLengthBits[code]); ++n)
      lengthCode[length++] = static_cast<uint8_t>(code);
  }
  // Length 258 has a code of its own (285) rather than 284 with all extra bits set.
  baseLength[kLengthCodes - 1] = kMaxMatch - kMinMatch;
  lengthCode[kMaxMatch - kMinMatch] = kLengthCodes - 1;

  int dist = 0;
  for (code = 0; code < kNearDistCodes; ++code) {
    baseDist[code] = static_cast<uint16_t>(dist);
    for (int n = 0; n < (1 << kExtraDistBits[code]); ++n) distCode[dist++] = static_cast<uint8_t>(code);
  }
  dist >>= kFarDistShift;  // from here on the map is indexed by (distance - 1) >> kFarDistShift
  for (; code < kDistCodes; ++code) {
    baseDist[code] = static_cast<uint16_t>(dist << kFarDistShift);
    for (int n = 0; n < (1 << (kExtraDistBits[code] - kFarDistShift)); ++n)
      distCode[kNearDistances + dist++] = static_cast<uint8_t>(code);
  }

  // The fixed literal/length code: 8 bits for 0-143, 9 for 144-255, 7 for 256-279 and 8
  // for 280-287, as runs up to their last symbol.
  struct TRun {
    int last;
    uint8_t bits;
  };
  constexpr TRun kFixedLitLenRuns[] = {{143, 8}, {255, 9}, {279, 7}, {kFixedLitLenSymbols - 1, 8}};
  uint16_t count[kMaxCodeLength + 1] = {};
  int n = 0;
  for (const TRun& run : kFixedLitLenRuns) {
    while (n <= run.last) fixedLitLen[n++] = run.bits, count[run.bits]++;
  }
  GenerateCodes(fixedLitLen, kFixedLitLenSymbols - 1, count, fixedLitCode);
  for (n = 0; n < kDistCodes; ++n) {
    fixedDistLen[n] = kFixedDistCodeLength;
    fixedDistCode[n] = reverse_bits(static_cast<unsigned>(n), kFixedDistCodeLength);
  }
}
