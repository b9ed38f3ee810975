// The board as a maker would make it, seen from the top or from below: the substrate
// inside the outline, copper under the solder mask, the mask's openings showing the finish
// over copper and the bare laminate elsewhere, the silk screen on top and the holes
// through. The caller hands over each layer by its function, as recognition found them.
#pragma once

#include <cstdint>
#include <stop_token>
#include <vector>

#include "artwork/BoardColours.h"
#include "artwork/Geometry.h"

namespace artwork {

// The layers a picture is drawn from; any may be missing. Without an outline the board
// is the box around its copper; without a mask layer the whole side is open.
struct BoardLayers {
  const Artwork* outline = nullptr;
  const Artwork* topCopper = nullptr;
  const Artwork* bottomCopper = nullptr;
  const Artwork* topMask = nullptr;  // dark where the mask is opened
  const Artwork* bottomMask = nullptr;
  const Artwork* topSilk = nullptr;
  const Artwork* bottomSilk = nullptr;
  std::vector<const Artwork*> drills;
};

enum class BoardSide : uint8_t { Top, Bottom };

// Rows of RGB pixels, top row first.
struct RgbPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// The part of the drawing the picture shows: the outline's extent, else the copper's,
// else everything's.
Box BoardExtent(const BoardLayers& layers);

// The side as seen from that side (the bottom mirrored left to right), widthPixels wide
// and as high as the board's proportions make it. Once stop is requested, raises
// DrawingStopped (DrawingStop.h) before the next shape or layer.
RgbPicture DrawBoard(const BoardLayers& layers, BoardSide side, int widthPixels,
                     const BoardColours& colours = ColoursOf(), const std::stop_token& stop = {});

std::vector<uint8_t> RenderBoardPng(const BoardLayers& layers, BoardSide side, int widthPixels,
                                    const BoardColours& colours = ColoursOf());

}  // namespace artwork
