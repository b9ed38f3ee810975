// The picture of one layer, black on white, framed by the layer's extent: the frame and
// pixel grid that gerbv's PNG export gives at the same resolution with no border
// (`gerbv -x png -D <dpi> -B 0`), so the two pictures can be laid over each other.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "artwork/Geometry.h"
#include "artwork/PixelTransform.h"
#include "artwork/Raster.h"

namespace artwork {

constexpr double kMillimetresPerInch = 25.4;

struct LayerFrame {
  int width = 1, height = 1;
  PixelTransform transform;
};

// The picture's size and placement for an extent at dpi pixels per inch.
LayerFrame FrameLayer(const Box& extent, double dpi);

// The layer's coverage in its frame; stop as for Raster::Draw.
Raster RenderLayer(const Artwork& artwork, double dpi, const std::stop_token& stop = {});

// The layer as a greyscale PNG: black where painted, white elsewhere.
std::vector<uint8_t> RenderLayerPng(const Artwork& artwork, double dpi);

}  // namespace artwork
