#include "core/FolderPixels.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "artwork/BoardSides.h"
#include "artwork/LayerPicture.h"
#include "core/FolderPictures.h"

namespace {

// The widest picture of an extent's proportions that box holds.
int FittedWidth(const artwork::Box& extent, TPictureBox box) {
  if (extent.Width() <= 0 || extent.Height() <= 0) return std::max(1, box.width);
  const double byHeight = box.height * extent.Width() / extent.Height();
  return std::clamp(static_cast<int>(std::floor(byHeight)), 1, std::max(1, box.width));
}

// The resolution at which the extent (in millimetres) just fills the box; one pixel an inch
// for an extent of no size.
double FittingDpi(const artwork::Box& extent, TPictureBox box) {
  double pixelsPerMillimetre = 0;
  if (extent.Width() > 0) pixelsPerMillimetre = std::max(1, box.width) / extent.Width();
  if (extent.Height() > 0) {
    const double byHeight = std::max(1, box.height) / extent.Height();
    pixelsPerMillimetre = pixelsPerMillimetre > 0 ? std::min(pixelsPerMillimetre, byHeight) : byHeight;
  }
  return pixelsPerMillimetre > 0 ? pixelsPerMillimetre * artwork::kMillimetresPerInch : 1;
}

TPicture PictureOf(artwork::RgbPicture drawn) {
  return TPicture{drawn.width, drawn.height, std::move(drawn.rgb)};
}

}  // namespace

TBoardSides DrawBoardSides(const TFolderLayerFiles& files, TPictureBox box, const std::stop_token& stop) {
  TBoardSides sides;
  const TFolderArtwork read(files, &sides.failures, stop);
  if (read.Empty()) return sides;
  const artwork::BoardLayers layers = read.Layers();
  const int width = FittedWidth(artwork::BoardExtent(layers), box);
  artwork::BoardSidePictures drawn = artwork::DrawBothSides(layers, width, artwork::ColoursOf(), stop);
  sides.top = PictureOf(std::move(drawn.top));
  sides.bottom = PictureOf(std::move(drawn.bottom));
  return sides;
}

TPicture DrawLayerAlone(const TFolderLayerFiles& files, const layers::RecognisedFile& file, TPictureBox box,
                        const std::stop_token& stop) {
  const artwork::Artwork layer = ReadFolderLayer(files, file, stop);
  // Fitted by the frame the layer is drawn in (its extent and gerbv's hair of border), so that
  // the picture stays within the box.
  const artwork::Box& framed = layer.frame.empty ? layer.extent : layer.frame;
  double dpi = FittingDpi(framed, box);
  const artwork::LayerFrame frame = artwork::FrameLayer(framed, dpi);
  const double over = std::max(static_cast<double>(frame.width) / std::max(1, box.width),
                               static_cast<double>(frame.height) / std::max(1, box.height));
  if (over > 1) dpi /= over;
  const artwork::Raster raster = artwork::RenderLayer(layer, dpi, stop);
  TPicture picture{raster.Width(), raster.Height(), {}};
  picture.rgb.reserve(raster.Pixels().size() * TPicture::kBytesPerPixel);
  for (uint8_t cover : raster.Pixels()) {
    const auto grey = static_cast<uint8_t>(artwork::Raster::kFull - cover);
    picture.rgb.insert(picture.rgb.end(), {grey, grey, grey});
  }
  return picture;
}
