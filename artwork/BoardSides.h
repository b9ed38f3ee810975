// Both pictures of a board, the top and the bottom, drawn at the same time: the bottom on a
// thread of its own while the calling thread draws the top, so that on a machine of two or
// more cores the pair takes about as long as one picture.
#pragma once

#include <stop_token>

#include "artwork/BoardPicture.h"

namespace artwork {

struct BoardSidePictures {
  RgbPicture top, bottom;
};

// The same pictures as DrawBoard gives for each side. The layers are only read, by both
// threads at once. An exception of either side is raised here, after both have finished;
// a stop asked through stop ends both with DrawingStopped.
BoardSidePictures DrawBothSides(const BoardLayers& layers, int widthPixels,
                                const BoardColours& colours = ColoursOf(), const std::stop_token& stop = {});

}  // namespace artwork
