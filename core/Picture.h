// A picture as the windows receive it from core: rows of RGB pixels, top row first, three
// bytes a pixel and no padding between rows. Each window only copies these bytes into its
// toolkit's image; what the pixels show is decided below the windows.
#pragma once

#include <cstdint>
#include <vector>

struct TPicture {
  static constexpr int kBytesPerPixel = 3;
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // width * height * kBytesPerPixel bytes

  bool Empty() const { return width <= 0 || height <= 0; }
};
