// Encodes an 8-bit greyscale, RGB or RGBA image as a PNG file's bytes, compressed with
// the project's own Deflate and checked with its own CRC-32.
#pragma once

#include <cstdint>
#include <vector>

#include "artwork/PngFormat.h"

namespace artwork {

// The Deflate level of pictures: flat areas and runs compress almost as well at level 1
// as at 9, many times faster.
inline constexpr int kPngDeflateLevel = 1;

// How the samples are written: as they are, or each as 255 minus it (a coverage picture
// drawn as ink on white paper, without a second copy of it).
enum class PngSamples : uint8_t { AsIs, Inverted };

// pixels holds height rows of width pixels, each of BytesPerPixel(type) bytes, top row
// first. REQUIRES: width and height at least 1.
std::vector<uint8_t> EncodePng(int width, int height, png::ColourType type,
                               const uint8_t* pixels, int level = kPngDeflateLevel,
                               PngSamples samples = PngSamples::AsIs);

}  // namespace artwork
