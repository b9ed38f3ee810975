// The numbers of the PNG format (ISO/IEC 15948) that the writer uses: the signature, chunk
// types, colour types, and the compression, filter and interlace methods.
#pragma once

#include <cstdint>

namespace artwork::png {

inline constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

inline constexpr char kChunkHeader[] = "IHDR";
inline constexpr char kChunkData[] = "IDAT";
inline constexpr char kChunkEnd[] = "IEND";

// IHDR's colour type: greyscale, truecolour (RGB), truecolour with alpha (RGBA).
enum class ColourType : uint8_t { Grey = 0, Rgb = 2, Rgba = 6 };
inline constexpr uint8_t kBitDepth8 = 8;
inline constexpr uint8_t kCompressionDeflate = 0;
inline constexpr uint8_t kFilterMethodAdaptive = 0;
inline constexpr uint8_t kInterlaceNone = 0;

// The filter type byte that starts each row of the image data.
inline constexpr uint8_t kFilterNone = 0;
inline constexpr uint8_t kFilterSub = 1;
inline constexpr uint8_t kFilterUp = 2;

inline constexpr int BytesPerPixel(ColourType type) {
  return type == ColourType::Grey ? 1 : type == ColourType::Rgb ? 3 : 4;
}

}  // namespace artwork::png
