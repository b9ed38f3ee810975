#include "artwork/LayerPicture.h"

#include <algorithm>
#include <cmath>

#include "artwork/PngWriter.h"

namespace artwork {
namespace {

constexpr double kGerbvFramePadInch = 0.001;
constexpr double kRoundingHair = 1e-6;  // pixels

}  // namespace

LayerFrame FrameLayer(const Box& extent, double dpi) {
  LayerFrame frame;
  if (extent.empty) return frame;
  const double scale = dpi / kMillimetresPerInch;
  // gerbv makes the picture a thousandth of an inch larger than the extent and cuts it to
  // whole pixels; the extent's bottom left corner is the picture's, so what is cut or
  // added lies at the top and on the right.
  // The sizes are cut after a hair more, so that one a whole number of pixels wide in the
  // file's inches does not lose a pixel to the rounding of millimetres.
  const double pad = kGerbvFramePadInch * dpi + kRoundingHair;
  frame.width = std::max(1, static_cast<int>(extent.Width() * scale + pad));
  frame.height = std::max(1, static_cast<int>(extent.Height() * scale + pad));
  frame.transform.scale = scale;
  frame.transform.originX = -extent.minX * scale;
  frame.transform.originY = frame.height + extent.minY * scale;
  return frame;
}

Raster RenderLayer(const Artwork& artwork, double dpi, const std::stop_token& stop) {
  const LayerFrame frame = FrameLayer(artwork.frame.empty ? artwork.extent : artwork.frame, dpi);
  Raster raster(frame.width, frame.height);
  raster.Draw(artwork, frame.transform, stop);
  return raster;
}

std::vector<uint8_t> RenderLayerPng(const Artwork& artwork, double dpi) {
  Raster raster = RenderLayer(artwork, dpi);
  const int width = raster.Width(), height = raster.Height();
  // Coverage written as grey, black ink on white paper, as the rows are compressed.
  return EncodePng(width, height, png::ColourType::Grey, raster.Pixels().data(),
                   kPngDeflateLevel, PngSamples::Inverted);
}

}  // namespace artwork
