// Decodes PNG files with a small Python decoder that shares no code with the writer: it
// checks the signature and every chunk's CRC, inflates the image data with Python's zlib
// and undoes all five row filters. Used to read both our pictures and gerbv's.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/TempDir.h"

namespace platform::testing {

// python3 is a Linux program; the Windows build's tests, run under Wine, cannot start it.
#ifdef _WIN32
inline constexpr bool kHavePython = false;
#else
inline constexpr bool kHavePython = true;
#endif
#define SKIP_WITHOUT_PYTHON()                                                         \
  do {                                                                                \
    if (!platform::testing::kHavePython)                                               \
      GTEST_SKIP() << "Python is a Linux program, not run from the Windows tests";    \
  } while (0)

struct DecodedPng {
  bool ok = false;
  std::string error;
  int width = 0, height = 0, colourType = -1, channels = 0;
  std::vector<uint8_t> pixels;  // rows top first, `channels` bytes a pixel
};

// Writes "<w> <h> <colour type>\n" and the raw pixels to argv[2], or the error to argv[3].
inline const char* const kPngDecodeScript = R"PY(
import struct, sys, zlib
def main(path, out):
    d = open(path, 'rb').read()
    if d[:8] != b'\x89PNG\r\n\x1a\n': raise ValueError('bad signature')
    pos, idat, hdr, ended = 8, b'', None, False
    while pos < len(d):
        n, t = struct.unpack('>I4s', d[pos:pos + 8])
        body = d[pos + 8:pos + 8 + n]
        crc, = struct.unpack('>I', d[pos + 8 + n:pos + 12 + n])
        if zlib.crc32(t + body) != crc: raise ValueError('bad CRC in ' + t.decode())
        if t == b'IHDR': hdr = struct.unpack('>IIBBBBB', body)
        elif t == b'IDAT': idat += body
        elif t == b'IEND': ended = True
        pos += 12 + n
    if not ended: raise ValueError('no IEND')
    w, h, depth, ct, comp, filt, inter = hdr
    if depth != 8 or inter != 0: raise ValueError('unsupported')
    bpp = {0: 1, 2: 3, 4: 2, 6: 4}[ct]
    raw = zlib.decompress(idat)
    stride = w * bpp
    if len(raw) != h * (stride + 1): raise ValueError('wrong data size %d' % len(raw))
    prev, rows = bytearray(stride), []
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            elif f != 0: raise ValueError('bad filter %d' % f)
        rows.append(bytes(line))
        prev = line
    open(out, 'wb').write(b'%d %d %d\n' % (w, h, ct) + b''.join(rows))
try:
    main(sys.argv[1], sys.argv[2])
except Exception as e:
    open(sys.argv[3], 'w').write(str(e))
)PY";

inline DecodedPng PythonDecodePngFile(const std::string& pngPath) {
  platform::testing::TempDir dir;
  const std::string script = dir.Write("decode.py", kPngDecodeScript);
  const std::string out = dir / "pixels", err = dir / "error";
  const std::string command = "python3 '" + script + "' '" + pngPath + "' '" + out + "' '" + err + "'";
  DecodedPng result;
  if (std::system(command.c_str()) != 0) {
    result.error = "python3 failed";
    return result;
  }
  std::ifstream in(out, std::ios::binary);
  if (!in) {
    std::ifstream e(err);
    std::getline(e, result.error);
    return result;
  }
  in >> result.width >> result.height >> result.colourType;
  in.get();
  result.channels = result.colourType == 0 ? 1 : result.colourType == 2 ? 3 : result.colourType == 4 ? 2 : 4;
  result.pixels.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  result.ok = result.pixels.size() ==
              static_cast<size_t>(result.width) * result.height * result.channels;
  if (!result.ok) result.error = "short pixel data";
  return result;
}

inline DecodedPng PythonDecodePng(const std::vector<uint8_t>& png) {
  platform::testing::TempDir dir;
  const std::string path = dir.Write("picture.png", std::string(png.begin(), png.end()));
  return PythonDecodePngFile(path);
}

}  // namespace platform::testing
