// A zlib stream (RFC 1950) around the project's own Deflate: the two-byte header, the raw
// Deflate data and the Adler-32 checksum of what was compressed. PNG's image data is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artwork {

// Folds n bytes into an Adler-32 checksum; start from 1.
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t n);

// Where a zlib stream's bytes come from, read once in order; Rewind starts over, for when
// coding would not shrink them and they are stored as they are.
class ZlibSource {
 public:
  virtual ~ZlibSource() = default;
  // Writes the next bytes, up to capacity, to buf and returns how many; 0 at the end.
  virtual size_t Read(uint8_t* buf, size_t capacity) = 0;
  virtual void Rewind() = 0;
};

// Appends to out the zlib stream of the n bytes that source gives, compressed at Deflate
// level 1 to 9: a PNG's image data is written in place inside its chunk.
void AppendZlibStream(std::vector<uint8_t>& out, ZlibSource& source, size_t n, int level);
// The most bytes AppendZlibStream appends for n bytes (all of them stored).
size_t MaxZlibStreamBytes(size_t n);
// The same of n bytes in memory.
std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t n, int level);

}  // namespace artwork
