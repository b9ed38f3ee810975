#include "artwork/PngWriter.h"

#include <algorithm>
#include <cstring>

#include "artwork/ZlibStream.h"
#include "deflate/Crc32.h"
#include "platform/Exception.h"

namespace artwork {
namespace {

constexpr uint32_t kCrcStart = 0xFFFFFFFF;
constexpr uint8_t kSampleMax = 255;  // an 8-bit sample at its fullest
// What a chunk adds around its data: length, type and CRC.
constexpr size_t kChunkFrameBytes = 12;
// What stands before a chunk's data: its length and type.
constexpr size_t kChunkLengthAndType = 8;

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
// The rows go straight into Deflate's window as it asks for them: no filtered copy of the
// whole picture is built first (1.4 MB and some 350 page faults for a 1361 x 1049 grey
// picture), and inverted samples are turned in the same pass.
class UnfilteredRows final : public ZlibSource {
 public:
  UnfilteredRows(int width, int height, int bytesPerPixel, const uint8_t* pixels,
                 PngSamples samples)
      : rowBytes_(static_cast<size_t>(width) * bytesPerPixel),
        height_(static_cast<size_t>(height)),
        pixels_(pixels),
        invert_(samples == PngSamples::Inverted) {}

  size_t Size() const { return (rowBytes_ + 1) * height_; }

  size_t Read(uint8_t* buf, size_t capacity) override {
    size_t written = 0;
    while (written < capacity && row_ < height_) {
      if (column_ == 0) {
        buf[written++] = png::kFilterNone;
        column_ = 1;
        continue;
      }
      // column_ counts the filter byte: the row's bytes from column_ - 1 on.
      const size_t n = std::min(capacity - written, rowBytes_ + 1 - column_);
      const uint8_t* src = pixels_ + rowBytes_ * row_ + (column_ - 1);
      if (invert_) {
        for (size_t i = 0; i < n; ++i) buf[written + i] = static_cast<uint8_t>(kSampleMax - src[i]);
      } else {
        std::memcpy(buf + written, src, n);
      }
      written += n;
      column_ += n;
      if (column_ == rowBytes_ + 1) {
        column_ = 0;
        ++row_;
      }
    }
    return written;
  }
  void Rewind() override { row_ = column_ = 0; }

 private:
  size_t rowBytes_, height_;
  const uint8_t* pixels_;
  bool invert_;
  size_t row_ = 0, column_ = 0;
};

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, png::ColourType type,
                               const uint8_t* pixels, int level, PngSamples samples) {
  if (width < 1 || height < 1) throw Exception("A PNG picture needs at least one pixel");
  std::vector<uint8_t> out(std::begin(png::kSignature), std::end(png::kSignature));
  const std::vector<uint8_t> ihdr = HeaderData(width, height, type);
  AppendChunk(out, png::kChunkHeader, ihdr.data(), ihdr.size());
  UnfilteredRows rows(width, height, png::BytesPerPixel(type), pixels, samples);
  // Room for the image data stored whole, which coding rarely exceeds: the file is not
  // moved as it grows, and the pages it does not fill are never touched. The image data
  // is compressed in place inside its chunk, not into a buffer of its own and then
  // copied.
  out.reserve(out.size() + MaxZlibStreamBytes(rows.Size()) + 2 * kChunkFrameBytes);
  const size_t lengthAt = out.size();
  Append32(out, 0);  // the length, known once the data is written
  out.insert(out.end(), png::kChunkData, png::kChunkData + 4);
  AppendZlibStream(out, rows, rows.Size(), level);
  const size_t dataBytes = out.size() - lengthAt - kChunkLengthAndType;
  std::vector<uint8_t> length;
  Append32(length, static_cast<uint32_t>(dataBytes));
  std::copy(length.begin(), length.end(), out.begin() + static_cast<std::ptrdiff_t>(lengthAt));
  Append32(out, update_crc(kCrcStart, &out[lengthAt + 4], 4 + dataBytes) ^ kCrcStart);
  AppendChunk(out, png::kChunkEnd, nullptr, 0);
  return out;
}

}  // namespace artwork
