#include "core/PictureArrangement.h"

#include <algorithm>
#include <cmath>

namespace {

// The shares of the room for count pictures, side by side or one above the other.
std::vector<TScreenRect> Shares(const TScreenRect& room, int count, bool sideBySide) {
  std::vector<TScreenRect> shares;
  const int across = sideBySide ? room.width : room.height;
  const int each = (across - kPictureGap * (count - 1)) / count;
  for (int i = 0; i < count; ++i) {
    const int start = i * (each + kPictureGap);
    shares.push_back(sideBySide ? TScreenRect{room.left + start, room.top, each, room.height}
                                : TScreenRect{room.left, room.top + start, room.width, each});
  }
  return shares;
}

// The one scale at which every picture fits under its caption in its share; at most 1.
double FittingScale(const std::vector<TScreenRect>& shares, const std::vector<const TPicture*>& pictures,
                    int captionHeight) {
  double scale = 1;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const TPicture& p = *pictures[i];
    if (p.Empty()) continue;
    const int width = shares[i].width, height = shares[i].height - captionHeight;
    if (width <= 0 || height <= 0) return 0;
    scale = std::min({scale, static_cast<double>(width) / p.width, static_cast<double>(height) / p.height});
  }
  return scale;
}

}  // namespace

std::vector<TPlacedPicture> ArrangePictures(const TScreenRect& room, const std::vector<const TPicture*>& pictures,
                                            int captionHeight) {
  if (pictures.empty() || room.Empty()) return {};
  const int count = static_cast<int>(pictures.size());
  const std::vector<TScreenRect> across = Shares(room, count, true), down = Shares(room, count, false);
  const double acrossScale = FittingScale(across, pictures, captionHeight);
  const double downScale = FittingScale(down, pictures, captionHeight);
  const bool sideBySide = acrossScale >= downScale;
  const double scale = std::max(acrossScale, downScale);
  if (scale <= 0) return {};
  const std::vector<TScreenRect>& shares = sideBySide ? across : down;
  std::vector<TPlacedPicture> placed;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const TScreenRect& share = shares[i];
    const int width = std::max(1, static_cast<int>(std::lround(pictures[i]->width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(pictures[i]->height * scale)));
    placed.push_back({{share.left, share.top, share.width, captionHeight},
                      {share.left + (share.width - width) / 2, share.top + captionHeight, width, height}});
  }
  return placed;
}
