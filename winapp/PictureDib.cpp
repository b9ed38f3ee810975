#include "winapp/PictureDib.h"

namespace winapp {

namespace {

constexpr int kDibRowAlignment = 4;

}  // namespace

TDib DibOf(const TPicture& picture) {
  TDib dib{picture.width, picture.height, {}};
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + kDibRowAlignment - 1) / kDibRowAlignment *
                        kDibRowAlignment;
  dib.bgr.assign(stride * static_cast<size_t>(picture.height), 0);
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* from = &picture.rgb[static_cast<size_t>(y) * picture.width * TPicture::kBytesPerPixel];
    uint8_t* to = &dib.bgr[static_cast<size_t>(y) * stride];
    for (int x = 0; x < picture.width; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return dib;
}

void PaintDib(HDC dc, const TDib& dib, const TScreenRect& at) {
  if (dib.width <= 0 || dib.height <= 0 || at.Empty()) return;
  SetStretchBltMode(dc, HALFTONE);
  SetBrushOrgEx(dc, 0, 0, nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = dib.width;
  info.bmiHeader.biHeight = -dib.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  StretchDIBits(dc, at.left, at.top, at.width, at.height, 0, 0, dib.width, dib.height, dib.bgr.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace winapp
