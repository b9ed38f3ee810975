// Encodes an 8-bit greyscale, RGB or RGBA image as a PNG file's bytes, compressed with
// the project's own Deflate and checked with its own CRC-32.
#pragma once

#include <cstdint>
#include <vector>

#include "artwork/PngFormat.h"
#include "artwork/ZlibStream.h"

namespace artwork {

// How pictures are compressed: the rows filtered Up are mostly runs of zeros, which the
// run parse finds with a word compare each; on a dense 300 dpi layer its Deflate took three
// quarters of level 1's instructions, for a file 4% smaller. A level 1 to 9 may be given.
inline constexpr int kPngDeflateLevel = kRunParse;

// pixels holds height rows of width pixels, each of BytesPerPixel(type) bytes, top row
// first. REQUIRES: width and height at least 1.
std::vector<uint8_t> EncodePng(int width, int height, png::ColourType type,
                               const uint8_t* pixels, int level = kPngDeflateLevel);

}  // namespace artwork
