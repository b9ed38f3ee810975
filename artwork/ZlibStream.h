// A zlib stream (RFC 1950) around the project's own Deflate: the two-byte header, the raw
// Deflate data and the Adler-32 checksum of what was compressed. PNG's image data is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

// Folds n bytes into an Adler-32 checksum; start from 1.
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t n);

// The zlib stream of data, compressed at Deflate level 1 to 9.
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t n, int level);

}  // namespace artwork
