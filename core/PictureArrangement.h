// Where the layer panel's picture part puts its pictures in the room it has: side by side or
// one above the other, whichever shows them larger, each under its caption, all at one scale
// with their proportions kept (never enlarged, which only blurs them) and centred in their
// share. Both windows place their pictures by it and only paint what it says.
#pragma once

#include <vector>

#include "core/Picture.h"
#include "core/ScreenRect.h"

// The space between two pictures' shares.
inline constexpr int kPictureGap = 8;

struct TPlacedPicture {
  TScreenRect caption;  // the line above the picture, as wide as its share
  TScreenRect picture;  // where the picture's pixels go, scaled
};

// One place per picture, in order; nothing for a room too small to show any of them.
std::vector<TPlacedPicture> ArrangePictures(const TScreenRect& room, const std::vector<const TPicture*>& pictures,
                                            int captionHeight);
