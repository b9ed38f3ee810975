#include "artwork/PngWriter.h"

#include <cstring>
#include <memory>

#include "artwork/ZlibStream.h"
#include "deflate/Crc32.h"
#include "platform/Exception.h"

namespace artwork {
namespace {

constexpr uint32_t kCrcStart = 0xFFFFFFFF;
// What a chunk adds around its data: length, type and CRC.
constexpr size_t kChunkFrameBytes = 12;

void Append32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk: its length, type, data and the CRC-32 of type and data.
void AppendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t n) {
  Append32(out, static_cast<uint32_t>(n));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  if (n > 0) out.insert(out.end(), data, data + n);
  const uint32_t crc = update_crc(kCrcStart, &out[typeAt], 4 + n) ^ kCrcStart;
  Append32(out, crc);
}

std::vector<uint8_t> HeaderData(int width, int height, png::ColourType type) {
  std::vector<uint8_t> ihdr;
  Append32(ihdr, static_cast<uint32_t>(width));
  Append32(ihdr, static_cast<uint32_t>(height));
  ihdr.push_back(png::kBitDepth8);
  ihdr.push_back(static_cast<uint8_t>(type));
  ihdr.push_back(png::kCompressionDeflate);
  ihdr.push_back(png::kFilterMethodAdaptive);
  ihdr.push_back(png::kInterlaceNone);
  return ihdr;
}

// Every row unfiltered (filter None), each behind its filter byte. Board artwork is runs of
// equal bytes (flat fills, and anti-aliased edges a pixel or two wide between them), which
// Deflate matches a byte or a pixel back as they are; filtering each row Up turned the
// sloping edges into scattered differences, which made the data larger and slower to
// compress. Measured: the 80 one-layer pictures of the gerbv examples at 300 dpi 8% smaller
// in all (18 of them larger, by up to 40%), the 40 of files over 20 KB drawn with up to 3%
// fewer instructions (6 with up to 1% more); two KiCad board pictures 16 and 20% smaller.
std::unique_ptr<uint8_t[]> FilteredRows(int width, int height, int bytesPerPixel,
                                        const uint8_t* pixels) {
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
  // Every byte is written below: the buffer is not zeroed first.
  const size_t size = (rowBytes + 1) * height;
  std::unique_ptr<uint8_t[]> out = std::make_unique_for_overwrite<uint8_t[]>(size);
  uint8_t* dst = out.get();
  for (int y = 0; y < height; ++y) {
    *dst++ = png::kFilterNone;
    std::memcpy(dst, pixels + rowBytes * y, rowBytes);
    dst += rowBytes;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, png::ColourType type,
                               const uint8_t* pixels, int level) {
  if (width < 1 || height < 1) throw Exception("A PNG picture needs at least one pixel");
  std::vector<uint8_t> out(std::begin(png::kSignature), std::end(png::kSignature));
  const std::vector<uint8_t> ihdr = HeaderData(width, height, type);
  AppendChunk(out, png::kChunkHeader, ihdr.data(), ihdr.size());
  const int bytesPerPixel = png::BytesPerPixel(type);
  const size_t filteredSize = (static_cast<size_t>(width) * bytesPerPixel + 1) * height;
  std::vector<uint8_t> idat;
  {
    const std::unique_ptr<uint8_t[]> filtered = FilteredRows(width, height, bytesPerPixel, pixels);
    idat = ZlibCompress(filtered.get(), filteredSize, level);
  }
  out.reserve(out.size() + idat.size() + 2 * kChunkFrameBytes);
  AppendChunk(out, png::kChunkData, idat.data(), idat.size());
  AppendChunk(out, png::kChunkEnd, nullptr, 0);
  return out;
}

}  // namespace artwork
