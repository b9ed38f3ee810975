// The focus of this file is the PNG writer's bytes: an independent decoder (Python's zlib
// and a small unfilterer) reads back every colour type exactly, and the zlib framing holds.
#include "artwork/PngWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "artwork/ZlibStream.h"
#include "platform/testing/PythonPng.h"

namespace artwork {
namespace {

std::vector<uint8_t> Pattern(int width, int height, int channels, uint32_t seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * channels);
  // Flat areas, stripes and noise, so that runs, matches and literals all occur.
  for (size_t i = 0; i < pixels.size(); ++i) {
    seed = seed * 1103515245 + 12345;
    const size_t x = (i / channels) % width, y = (i / channels) / width;
    pixels[i] = y < static_cast<size_t>(height) / 3 ? 255
                : x % 7 < 3                         ? static_cast<uint8_t>(x * 13 + i % channels)
                                                    : static_cast<uint8_t>(seed >> 16);
  }
  return pixels;
}

TEST(PngWriter, IndependentDecoderReadsBackEveryColourType) {
  SKIP_WITHOUT_PYTHON();
  struct Case {
    png::ColourType type;
    int width, height, level;
  };
  const Case cases[] = {
      {png::ColourType::Grey, 1, 1, 1},      {png::ColourType::Grey, 301, 77, 1},
      {png::ColourType::Rgb, 64, 300, 1},    {png::ColourType::Rgba, 33, 17, 6},
      {png::ColourType::Grey, 300, 220, 9},  // image data of several Deflate blocks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.width << "x" << c.height);
    const int channels = png::BytesPerPixel(c.type);
    const std::vector<uint8_t> pixels = Pattern(c.width, c.height, channels, c.width);
    const std::vector<uint8_t> bytes = EncodePng(c.width, c.height, c.type, pixels.data(), c.level);
    const platform::testing::DecodedPng decoded = platform::testing::PythonDecodePng(bytes);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.colourType, static_cast<int>(c.type));
    EXPECT_TRUE(decoded.pixels == pixels);
  }
}

TEST(PngWriter, IncompressibleDataIsStillAZlibStream) {
  // Noise the engine cannot shrink comes back from it unframed; the stream must still be
  // Deflate (stored blocks) that zlib inflates.
  SKIP_WITHOUT_PYTHON();
  std::vector<uint8_t> noise(3 * 40 * 40);
  uint32_t seed = 7;
  for (uint8_t& b : noise) {
    seed = seed * 1664525 + 1013904223;
    b = static_cast<uint8_t>(seed >> 24);
  }
  const std::vector<uint8_t> bytes = EncodePng(40, 40, png::ColourType::Rgb, noise.data());
  const platform::testing::DecodedPng decoded = platform::testing::PythonDecodePng(bytes);
  ASSERT_TRUE(decoded.ok) << decoded.error;
  EXPECT_TRUE(decoded.pixels == noise);
}

TEST(PngWriter, InvertedSamplesAcrossManyWindowReads) {
  // Pictures larger than Deflate's window arrive in reads that end inside rows; inverted
  // samples come back as 255 minus each byte, flat ones coded and noise stored.
  SKIP_WITHOUT_PYTHON();
  struct Case {
    png::ColourType type;
    int width, height;
    bool noise;
  };
  const Case cases[] = {{png::ColourType::Grey, 1361, 150, false},
                        {png::ColourType::Grey, 997, 131, true},
                        {png::ColourType::Rgb, 301, 120, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.noise ? " noise" : ""));
    const int channels = png::BytesPerPixel(c.type);
    std::vector<uint8_t> pixels = Pattern(c.width, c.height, channels, 5);
    uint32_t seed = 3;
    if (c.noise) {
      for (uint8_t& b : pixels) {
        seed = seed * 1664525 + 1013904223;
        b = static_cast<uint8_t>(seed >> 24);
      }
    }
    const std::vector<uint8_t> bytes =
        EncodePng(c.width, c.height, c.type, pixels.data(), kPngDeflateLevel, PngSamples::Inverted);
    const platform::testing::DecodedPng decoded = platform::testing::PythonDecodePng(bytes);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    ASSERT_EQ(decoded.pixels.size(), pixels.size());
    for (uint8_t& b : pixels) b = static_cast<uint8_t>(255 - b);
    EXPECT_TRUE(decoded.pixels == pixels);
  }
}

TEST(ZlibStream, HeaderAndChecksum) {
  const std::string text = "Wikipedia";
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  EXPECT_EQ(Adler32(1, data, text.size()), 0x11E60398u);  // the worked example of RFC 1950's users
  // Long runs cross the checksum's modulus many times.
  const std::vector<uint8_t> ones(1 << 20, 0xFF);
  uint32_t a = 1, b = 0;
  for (size_t i = 0; i < ones.size(); ++i) {
    a = (a + 0xFF) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(Adler32(1, ones.data(), ones.size()), (b << 16) | a);

  // The checksum taken sixteen bytes at a time must agree with the definition at every
  // length around a step and a run of 5552 bytes, and when the data comes in two parts.
  std::vector<uint8_t> noise(3 * 5552 + 40);
  uint32_t seed = 99;
  for (uint8_t& byte : noise) {
    seed = seed * 1664525 + 1013904223;
    byte = static_cast<uint8_t>(seed >> 24 | 0xC0);  // high bytes press the lanes' bounds
  }
  const auto byDefinition = [&](size_t n) {
    uint32_t sa = 1, sb = 0;
    for (size_t i = 0; i < n; ++i) {
      sa = (sa + noise[i]) % 65521;
      sb = (sb + sa) % 65521;
    }
    return (sb << 16) | sa;
  };
  for (const size_t n : {size_t{0}, size_t{15}, size_t{16}, size_t{17}, size_t{5551}, size_t{5552},
                         size_t{5553}, size_t{5552 + 31}, noise.size()}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Adler32(1, noise.data(), n), byDefinition(n));
    EXPECT_EQ(Adler32(Adler32(1, noise.data(), n / 3), noise.data() + n / 3, n - n / 3),
              byDefinition(n));
  }

  const std::vector<uint8_t> z = ZlibCompress(data, text.size(), 6);
  ASSERT_GE(z.size(), 6u);
  EXPECT_EQ(z[0], 0x78);
  EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);
  EXPECT_EQ(z[z.size() - 4], 0x11);
  EXPECT_EQ(z[z.size() - 1], 0x98);
}

}  // namespace
}  // namespace artwork
