// The numbers of the Deflate format (RFC 1951) that the engine writes by, named once: the
// block header, the alphabets and their extra bits, match lengths and distances, and the
// header of a dynamic block with the run-length codes of its code lengths.
#pragma once

#include <cstdint>

// A block opens with the last-block bit and then the block type in two bits.
inline constexpr unsigned kBlockHeaderBits = 3;
inline constexpr unsigned kBlockTypeStored = 0;
inline constexpr unsigned kBlockTypeFixed = 1;
inline constexpr unsigned kBlockTypeDynamic = 2;
// The 3 header bits of a block, as sent least significant first.
constexpr unsigned BlockHeader(unsigned type, bool last) { return (type << 1) | (last ? 1u : 0u); }
// A stored block's LEN and NLEN, after the header's byte boundary.
inline constexpr unsigned kStoredHeaderBytes = 4;

// A match repeats 3 to 258 bytes from 1 to 32768 bytes back.
inline constexpr unsigned kMinMatch = 3;
inline constexpr unsigned kMaxMatch = 258;
inline constexpr unsigned kMaxDistance = 32768;

// The literal/length alphabet: the bytes, the end of the block, then the length codes.
inline constexpr int kLiterals = 256;
inline constexpr int kEndBlock = 256;
inline constexpr int kFirstLengthSymbol = 257;
inline constexpr int kLengthCodes = 29;
inline constexpr int kLitLenSymbols = kFirstLengthSymbol + kLengthCodes;  // 286
// The fixed code also gives 286 and 287 codes, which never occur in the data.
inline constexpr int kFixedLitLenSymbols = 288;
inline constexpr int kDistCodes = 30;
// The code-length alphabet: lengths 0 to 15 and the run-length codes 16, 17 and 18.
inline constexpr int kBitLengthSymbols = 19;

// The longest code of a literal/length or distance code, and of the code-length code.
inline constexpr int kMaxCodeLength = 15;
inline constexpr int kMaxBitLengthCodeLength = 7;
// Every code of the fixed distance code is 5 bits long.
inline constexpr unsigned kFixedDistCodeLength = 5;

// A dynamic block's header: the counts of literal/length codes (HLIT), distance codes
// (HDIST) and code-length codes (HCLEN), each sent minus its least value, then 3 bits per
// code length of the code-length code, in kBitLengthOrder.
inline constexpr unsigned kHlitBits = 5;
inline constexpr unsigned kHdistBits = 5;
inline constexpr unsigned kHclenBits = 4;
inline constexpr int kMinLitLenCodes = 257;
inline constexpr int kMinDistCodes = 1;
inline constexpr int kMinBitLengthCodes = 4;
inline constexpr unsigned kBitLengthCodeBits = 3;

// The run-length codes of a code-length list: the previous length again 3 to 6 times, a
// zero 3 to 10 times, a zero 11 to 138 times; each count follows in its extra bits.
inline constexpr int kRepeatPrevious = 16;
inline constexpr int kRepeatZeros = 17;
inline constexpr int kRepeatZerosLong = 18;
inline constexpr int kMinRepeat = 3;
inline constexpr int kMaxRepeatPrevious = 6;
inline constexpr int kMaxRepeatZeros = 10;
inline constexpr int kMinRepeatZerosLong = 11;
inline constexpr int kMaxRepeatZerosLong = 138;

inline constexpr uint8_t kExtraLengthBits[kLengthCodes] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                                                            1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                                            4, 4, 4, 4, 5, 5, 5, 5, 0};
inline constexpr uint8_t kExtraDistBits[kDistCodes] = {0, 0, 0, 0, 1, 1, 2,  2,  3,  3,
                                                        4, 4, 5, 5, 6, 6, 7,  7,  8,  8,
                                                        9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
inline constexpr uint8_t kExtraBitLengthBits[kBitLengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                    0, 0, 0, 0, 0, 0, 2, 3, 7};
// The order in which the code lengths of the code-length code are sent.
inline constexpr uint8_t kBitLengthOrder[kBitLengthSymbols] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                11, 4,  12, 3, 13, 2, 14, 1, 15};
