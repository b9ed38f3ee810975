// A zlib stream (RFC 1950) around the project's own Deflate: the two-byte header, the raw
// Deflate data and the Adler-32 checksum of what was compressed. PNG's image data is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

// Folds n bytes into an Adler-32 checksum; start from 1.
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t n);

// In place of a Deflate level: matches one byte back only, that is runs of a repeated
// byte (TDeflater::DeflateRuns), a fraction of level 1's time on filtered picture rows.
inline constexpr int kRunParse = 0;

// The zlib stream of data, compressed with the run parse or at Deflate level 1 to 9.
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t n, int level);

}  // namespace artwork
