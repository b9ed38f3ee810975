// Core's pictures as the Windows window paints them: copied once into a device-independent
// bitmap's layout (blue, green, red, rows padded to four bytes) and stretched or copied into
// a rectangle of a device context.
#pragma once

#include "platform/win32/WinApi.h"

#include <cstdint>
#include <vector>

#include "core/Picture.h"
#include "core/ScreenRect.h"

namespace winapp {

struct TDib {
  int width = 0, height = 0;
  std::vector<uint8_t> bgr;
};

TDib DibOf(const TPicture& picture);

// Paints dib into the rectangle at of dc, scaled to it with halftone where the sizes differ.
void PaintDib(HDC dc, const TDib& dib, const TScreenRect& at);

}  // namespace winapp
